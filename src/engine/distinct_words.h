#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Tells whether a word of an address is left out of its word list (the exclusion list's test).
class WordFilter {
 public:
  virtual ~WordFilter() = default;
  virtual bool Excludes(std::string_view word) const = 0;
};

// The distinct words of one address text in the order of their first appearance, upper-cased,
// without the excluded ones, as the word rule of words.h cuts them. Punctuation at the very first
// or last byte of the text is dropped rather than taken as a separator, and bytes after the last
// separator form no word.
// The words are views into bytes the list owns, valid until the next Take: one list taken again
// and again allocates only when a text is longer than any before.
class DistinctWords {
 public:
  // Replaces the list with the words of `text`; a null filter excludes nothing. With `utf8` the
  // text is cut and its words folded as a list read as UTF-8 is (unicode_words.h).
  void Take(std::string_view text, const WordFilter* filter, bool utf8 = false);

  const std::vector<std::string_view>& Words() const { return words; }
  // Whether this list holds the i-th word of `other`.
  bool HoldsWordOf(const DistinctWords& other, std::size_t i) const;

 private:
  // An address has a few words, which a search from the front finds sooner than a hash would;
  // past this many the words are also kept in a hash set, so that an address of very many words
  // costs no more than its length.
  static constexpr std::size_t kLinearSearchLimit = 16;

  // Keeps the word that ends at `end` and began at `start` in `bytes`, unless it is excluded or
  // already listed; returns where the next word begins.
  char* Finish(char* start, char* end, const WordFilter* filter);
  // The same for a word that holds characters of 128 and up, folded first.
  char* FinishFolded(char* start, char* end, const WordFilter* filter);
  bool Find(std::string_view word, std::uint64_t key) const;

  // The upper-cased words one after another, at least as long as the text (as long as its
  // longest folding, for a text read as UTF-8).
  std::string bytes;
  std::string folded;
  std::vector<std::string_view> words;
  std::vector<std::uint64_t> keys;  // KeyOf each word, searched before the words themselves
  std::unordered_set<std::string_view> index;  // every word once there are more than the limit
};
