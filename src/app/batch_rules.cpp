/*
 * Builds a run's matching settings in layers: the rules file over the defaults, then the command
 * line over that result or over the classic rules.
 */
#include "app/batch_rules.h"

#include <string>
#include <vector>

#include "app/batch_messages.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/rules_file.h"

MatchingSettings ReadBatchRulesFile(std::FILE* err) {
  MatchingSettings settings = DefaultMatchingSettings();
  std::vector<std::string> problems;
  ReadRulesFile(kRulesFileName, settings, &problems);
  // Problems do not stop the run: they are told together, and the settings are returned as the
  // reading left them.
  if (!problems.empty()) {
    const std::string line = MessageLine(res::String(res::kStrCaptionWarning),
                                         RulesFileWarning(kRulesFileName, problems));
    std::fprintf(err, "%s\n", line.c_str());
  }
  return settings;
}

MatchingSettings ChosenMatching(const BatchOptions& options, const MatchingSettings& stored) {
  const BatchRuleChoices& given = options.rules;
  MatchingSettings chosen = given.classic ? ClassicMatchingSettings() : stored;
  MatchingRules& rules = chosen.rules;
  // An option that was not given keeps the value of the layer below.
  rules.alphabet = given.words.value_or(rules.alphabet);
  rules.spellingSlips = given.spellingSlips.value_or(rules.spellingSlips);
  rules.commonWordsPercent = given.commonWordsPercent.value_or(rules.commonWordsPercent);
  rules.numbersAgree = given.numbersAgree.value_or(rules.numbersAgree);
  if (options.wholeList) chosen.wholeList = true;
  // Tested last, so a block size wins even when the whole list was asked for too.
  if (options.blockSize) chosen.wholeList = false;
  return chosen;
}
