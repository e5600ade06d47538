#include "engine/distinct_words.h"

#include <algorithm>

#include "engine/unicode_words.h"
#include "engine/words.h"

namespace {

constexpr std::size_t kKeyedBytes = 7;
// A character folds into at most 18 characters of at most as many bytes as itself.
constexpr std::size_t kLongestFolding = 18;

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

void DistinctWords::Take(std::string_view text, const WordFilter* filter, bool utf8) {
  words.clear();
  keys.clear();
  index.clear();
  // No word is longer than the text (or its folding), so the views into the bytes stay valid
  // while they grow.
  const std::size_t room = utf8 ? text.size() * kLongestFolding : text.size();
  if (bytes.size() < room) bytes.resize(room);
  std::size_t end = text.size();
  if (end > 0 && IsPunct(text[end - 1])) --end;
  const WordBytes& table = WordBytesTable();
  const auto* stored = reinterpret_cast<const unsigned char*>(text.data());
  char* start = bytes.data();
  char* next = start;
  bool toFold = false;
  for (std::size_t i = 0; i < end; ++i) {
    char inWord = table.of[stored[i]];
    if (utf8 && stored[i] >= 0x80) {
      const unicode_words::CharAt character = unicode_words::CharAtOf(stored + i, stored + end);
      if (character.sort == unicode_words::CharSort::kWord) {
        for (int k = 0; k < character.length; ++k) *next++ = static_cast<char>(stored[i + k]);
        toFold = true;
      }
      i += static_cast<std::size_t>(character.length) - 1;
      if (character.sort == unicode_words::CharSort::kWord) continue;
      inWord = '\0';
    }
    if (inWord != '\0') {
      *next++ = inWord;
    } else if (next != start) {
      start = next = toFold ? FinishFolded(start, next, filter) : Finish(start, next, filter);
      toFold = false;
    }
  }
}

char* DistinctWords::FinishFolded(char* start, char* end, const WordFilter* filter) {
  folded.clear();
  unicode_words::AppendFolded(std::string_view(start, static_cast<std::size_t>(end - start)),
                              folded);
  if (folded.empty()) return start;
  folded.copy(start, folded.size());
  return Finish(start, start + folded.size(), filter);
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
