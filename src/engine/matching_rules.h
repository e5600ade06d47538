#pragma once

// How two addresses' words are compared, beyond the exclusion words and the threshold. Every
// rule off, with ASCII words, is the classic comparison: a word is an upper-cased run of ASCII
// letters and digits, and two addresses share a word only when it is spelled the same.

// Which characters make words. kUnicode reads a list whose bytes are valid UTF-8 as UTF-8: a
// letter or digit of any script is a word character, and words are folded (case, accents and
// compatibility forms) before they are compared. A list that is not valid UTF-8 keeps the
// ASCII rule either way.
enum class WordAlphabet { kAscii, kUnicode };

struct MatchingRules {
  WordAlphabet alphabet = WordAlphabet::kAscii;
  // Two words of at least five letters, neither a number, that are one edit apart (a letter
  // inserted, deleted or replaced, or two neighbours swapped) count as one shared word.
  bool spellingSlips = false;
  // Words found in more than this share of the addresses (percent) are left out of the
  // comparison as excluded words are; 0 leaves none out.
  int commonWordsPercent = 0;
  // A pair whose addresses both have words made only of digits, and share none of them, is no
  // duplicate.
  bool numbersAgree = false;

  static MatchingRules Classic() { return {}; }
  bool IsClassic() const {
    return alphabet == WordAlphabet::kAscii && !spellingSlips && commonWordsPercent == 0 &&
           !numbersAgree;
  }
};
