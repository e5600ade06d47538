#include "engine/distinct_words.h"

#include <algorithm>

#include "engine/words.h"

namespace {

constexpr std::size_t kKeyedBytes = 7;

// A word's length (up to 255) and its first seven bytes in one number: words of up to seven
// bytes are equal exactly when their keys are, and a longer word is compared byte by byte only
// when the keys agree.
std::uint64_t KeyOf(std::string_view word) {
  const std::size_t keyed = std::min(word.size(), kKeyedBytes);
  std::uint64_t key = std::min<std::size_t>(word.size(), 255);
  for (std::size_t i = 0; i < keyed; ++i) {
    key |= std::uint64_t{static_cast<unsigned char>(word[i])} << (8 * (i + 1));
  }
  return key;
}

}  // namespace

void DistinctWords::Take(std::string_view text, const WordFilter* filter) {
  words.clear();
  keys.clear();
  index.clear();
  // No word is longer than the text, so the views into the bytes stay valid while they grow.
  if (bytes.size() < text.size()) bytes.resize(text.size());
  std::size_t end = text.size();
  if (end > 0 && IsPunct(text[end - 1])) --end;
  const WordBytes& table = WordBytesTable();
  char* start = bytes.data();
  char* next = start;
  for (std::size_t i = 0; i < end; ++i) {
    const char inWord = table.of[static_cast<unsigned char>(text[i])];
    if (inWord != '\0') {
      *next++ = inWord;
    } else if (next != start) {
      start = next = Finish(start, next, filter);
    }
  }
}

bool DistinctWords::HoldsWordOf(const DistinctWords& other, std::size_t i) const {
  return Find(other.words[i], other.keys[i]);
}

bool DistinctWords::Find(std::string_view word, std::uint64_t key) const {
  if (!index.empty()) return index.count(word) != 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key && (word.size() <= kKeyedBytes || words[i] == word)) return true;
  }
  return false;
}

char* DistinctWords::Finish(char* start, char* end, const WordFilter* filter) {
  const std::string_view word(start, static_cast<std::size_t>(end - start));
  if (filter && filter->Excludes(word)) return start;
  const std::uint64_t key = KeyOf(word);
  if (Find(word, key)) return start;
  words.push_back(word);
  keys.push_back(key);
  if (!index.empty()) {
    index.insert(word);
  } else if (words.size() > kLinearSearchLimit) {
    index.insert(words.begin(), words.end());
  }
  return end;
}
