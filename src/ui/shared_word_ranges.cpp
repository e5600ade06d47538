/*
 * Walks the text once, left to right, cutting it into runs of word bytes and looking each up in a
 * set, so the ranges come out in text order and never overlap.
 */
#include "ui/shared_word_ranges.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool IsWordByte(unsigned char c, bool utf8) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (utf8 && c >= 0x80);
}

std::string UpperCase(std::string_view word) {
  std::string upper(word);
  // Only a to z change; bytes of 128 and up pass through, so UTF-8 sequences stay intact.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  });
  return upper;
}

}  // namespace

std::vector<kit::MarkedRange> SharedWordRanges(std::string_view text,
                                               const std::vector<std::string>& words, bool utf8) {
  const std::unordered_set<std::string> shared(words.begin(), words.end());
  std::vector<kit::MarkedRange> ranges;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsWordByte(static_cast<unsigned char>(text[at]), utf8)) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end]), utf8)) ++end;
    // With OAK shared, "12 Oak St" yields {3, 3}: byte offset, then length.
    if (shared.count(UpperCase(text.substr(at, end - at)))) ranges.push_back({at, end - at});
    at = end;
  }
  return ranges;
}
