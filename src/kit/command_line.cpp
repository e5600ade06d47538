/*
 * Scans the line once, byte by byte, and pushes the word built so far at each blank outside quotes
 * and at the end. Quoted and bare pieces that touch join into one word, so a'b c'd gives the
 * single word ab cd.
 */
#include "kit/command_line.h"

#include <cstring>

namespace kit {

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  size_t i = 0;
  auto next = [&]() -> char { return i < line.size() ? line[i++] : '\0'; };
  while (i < line.size()) {
    char c = next();
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    // Set even for an opening quote, so that '' yields an empty word rather than none.
    inWord = true;
    if (c == '\'') {
      while (i < line.size() && line[i] != '\'') word += line[i++];
      next();
    } else if (c == '"') {
      while (i < line.size() && line[i] != '"') {
        char d = next();
        if (d == '\\' && i < line.size() && std::strchr("$`\"\\\n", line[i])) d = next();
        word += d;
      }
      next();
    } else if (c == '\\' && i < line.size()) {
      word += next();
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace kit
