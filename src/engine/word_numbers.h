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

  // For numbers put together from others, on several threads: numbers new words, known to be
  // new, of these sizes in number order; each worker then puts the bytes of its own (PutNew),
  // each word once. The table that finds a word again is made only once one is looked up.
  void AddNew(const std::vector<std::uint32_t>& sizes);
  void PutNew(std::uint32_t number, std::string_view word);
  static std::uint64_t Hash(std::string_view word);

 private:
  // Makes the table at least `least` slots long (a power of two) and hashes every word into it.
  void Grow(std::size_t least);

  std::string bytes;                     // every word's bytes, one after the other
  std::vector<std::uint32_t> starts{0};  // where each word's bytes start, and one past the last
  std::vector<std::uint32_t> slots;      // number + 1 of the word hashed there, 0 when free
  bool slotsMissWords = false;           // words were numbered without the table
};
