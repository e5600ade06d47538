#pragma once

// Ids of the Matching Rules dialog (template 260): how words are compared, and whether the
// whole list is searched as one block.
namespace matching_rules_ids {

inline constexpr int kTemplate = 260;
inline constexpr int kUnicodeBox = 261;        // words of every script in a UTF-8 list
inline constexpr int kSpellingSlipsBox = 262;  // words one typing slip apart are one word
inline constexpr int kCommonWordsField = 263;  // the share of the addresses, percent
inline constexpr int kNumbersAgreeBox = 264;   // addresses with numbers must share one
inline constexpr int kWholeListBox = 265;      // the whole list as one block
inline constexpr int kClassicButton = 266;     // every choice to the classic rules
inline constexpr int kCloseButton = 267;

}  // namespace matching_rules_ids
