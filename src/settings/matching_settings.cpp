#include "settings/matching_settings.h"

bool SameSettings(const MatchingSettings& a, const MatchingSettings& b) {
  return a.rules.alphabet == b.rules.alphabet && a.rules.spellingSlips == b.rules.spellingSlips &&
         a.rules.commonWordsPercent == b.rules.commonWordsPercent &&
         a.rules.numbersAgree == b.rules.numbersAgree && a.wholeList == b.wholeList;
}

// The classic rules until the quality benchmark (bench/quality) has shown which rules do best
// on every kind of list; whatever is chosen then is set here, for the window and the batch.
MatchingRules DefaultMatchingRules() { return MatchingRules::Classic(); }

MatchingSettings DefaultMatchingSettings() { return {DefaultMatchingRules(), true}; }

MatchingSettings ClassicMatchingSettings() { return {MatchingRules::Classic(), false}; }

const char* AlphabetName(WordAlphabet alphabet) {
  return alphabet == WordAlphabet::kUnicode ? "unicode" : "ascii";
}

std::optional<WordAlphabet> AlphabetNamed(std::string_view name) {
  if (name == "ascii") return WordAlphabet::kAscii;
  if (name == "unicode") return WordAlphabet::kUnicode;
  return std::nullopt;
}
