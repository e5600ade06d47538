#pragma once

// Small helpers that build address lists for the program tests.

#include <string>
#include <vector>

namespace address_lists {

// A word made of letters only that no other number gives: 0 -> "QA", 1 -> "QB", 26 -> "QBA".
inline std::string UniqueWord(long number, const std::string& prefix = "Q") {
  std::string letters;
  do {
    letters.insert(letters.begin(), static_cast<char>('A' + number % 26));
    number /= 26;
  } while (number > 0);
  return prefix + letters;
}

// `count` words unique to the address `owner`.
inline std::string OwnWords(long owner, int count) {
  std::string words;
  for (int i = 0; i < count; ++i) {
    if (i) words += ' ';
    words += UniqueWord(owner * 100 + i, "Z");
  }
  return words;
}

// Addresses of one line each separated by a blank line, the file ending with a line end.
inline std::string BlankLineList(const std::vector<std::string>& addresses) {
  std::string list;
  for (size_t i = 0; i < addresses.size(); ++i) {
    if (i) list += "\n";
    list += addresses[i] + "\n";
  }
  return list;
}

}  // namespace address_lists
