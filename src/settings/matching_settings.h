#pragma once

// The matching rules as the front ends choose them, with the choice of the whole list as one
// block: what the Matching Rules dialog edits, what the batch's rule options set and what the
// rules file (KORMIDEX.INI) stores. The defaults both front ends start from are chosen here,
// and only here.

#include <optional>
#include <string>
#include <string_view>

#include "engine/matching_rules.h"

struct MatchingSettings {
  MatchingRules rules;
  bool wholeList = true;
};

bool SameSettings(const MatchingSettings& a, const MatchingSettings& b);

// The rules a run takes when neither the rules file nor the command line chooses others.
MatchingRules DefaultMatchingRules();
// The threshold (percent) a run under `rules` takes when neither the options file nor the
// command line gives one: the classic rules keep their 50; any other rules take 70, where the
// default rules keep their precision on a list with many shared city, state and ZIP words.
int DefaultThreshold(const MatchingRules& rules);
// The default rules over the whole list.
MatchingSettings DefaultMatchingSettings();
// The classic comparison in blocks: ASCII words, no slips, no common words, no number rule.
MatchingSettings ClassicMatchingSettings();

// The largest share of the addresses (percent) the common-words rule takes; 0 turns it off.
inline constexpr int kMostCommonWordsPercent = 100;

// The names of the alphabets in the rules file and on the command line: ascii, unicode.
const char* AlphabetName(WordAlphabet alphabet);
std::optional<WordAlphabet> AlphabetNamed(std::string_view name);
