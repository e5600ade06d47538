#include "settings/matching_settings.h"

bool SameSettings(const MatchingSettings& a, const MatchingSettings& b) {
  return a.rules.alphabet == b.rules.alphabet && a.rules.spellingSlips == b.rules.spellingSlips &&
         a.rules.commonWordsPercent == b.rules.commonWordsPercent &&
         a.rules.numbersAgree == b.rules.numbersAgree && a.wholeList == b.wholeList;
}

// Every rule on, chosen with bench/quality and a realistic generated list (docs/ARCHITECTURE.md,
// "Choices we made"): words of every script, spelling slips, the words of more than 5 % of the
// addresses left out, and numbers that must agree. Of the shares tried for common words
// (1, 2, 5 %), 5 % leaves out the city, state and street words that make false pairs and
// drops the fewest words a true pair needs.
MatchingRules DefaultMatchingRules() {
  MatchingRules rules;
  rules.alphabet = WordAlphabet::kUnicode;
  rules.spellingSlips = true;
  rules.commonWordsPercent = 5;
  rules.numbersAgree = true;
  return rules;
}

int DefaultThreshold(const MatchingRules& rules) { return rules.IsClassic() ? 50 : 70; }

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
