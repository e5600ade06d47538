#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Numbers the distinct words of a whole list 0, 1, 2, ... in the order they are first met. The
// words are kept compactly, their bytes one after the other, and found again through an
// open-addressing table of numbers, so that a list of millions of addresses needs a few bytes
// per distinct word rather than a string and a tree node each.
class WordNumbers {
 public:
  // The word's number; a word not met before gets the next one.
  std::uint32_t NumberOf(std::string_view word);
  std::uint32_t Count() const { return static_cast<std::uint32_t>(starts.size() - 1); }
  std::string_view WordOf(std::uint32_t number) const;

  // For numbers put together from others that have hashed their words already: makes room for
  // `words` words of `bytes` bytes in all, then numbers each word, known to be new, by its Hash.
  void Reserve(std::uint32_t words, std::size_t bytes);
  void AddNew(std::string_view word, std::uint64_t hash);
  static std::uint64_t Hash(std::string_view word);

 private:
  // Makes the table at least `least` slots long (a power of two) and hashes every word into it.
  void Grow(std::size_t least);

  std::string bytes;                     // every word's bytes, one after the other
  std::vector<std::uint32_t> starts{0};  // where each word's bytes start, and one past the last
  std::vector<std::uint32_t> slots;      // number + 1 of the word hashed there, 0 when free
};
