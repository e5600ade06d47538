/*
 * Numbers distinct words through an open-addressing table whose slots hold number + 1, with the
 * words cut out of one string by their start offsets. NumberOf finds a word or enters it; AddNew
 * and PutNew add words in bulk without the table, which the next NumberOf rebuilds from the stored
 * bytes. So the PutNew calls must be over before NumberOf runs.
 */
#include "engine/word_numbers.h"

#include <utility>

namespace {

constexpr std::size_t kFirstSlots = 1024;  // a power of two, as every size of the table

}  // namespace

// The view points into `bytes`, so it holds only until words are added.
std::string_view WordNumbers::WordOf(std::uint32_t number) const {
  return std::string_view(bytes).substr(starts[number], starts[number + 1] - starts[number]);
}

// FNV-1a, then mixed so that the low bits, which pick the slot, depend on every byte.
std::uint64_t WordNumbers::Hash(std::string_view word) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : word) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9ULL;
  return hash ^ (hash >> 32);
}

std::uint32_t WordNumbers::NumberOf(std::string_view word) {
  // An emptied table makes Grow below run in full, which hashes in the words of AddNew too.
  if (slotsMissWords) {
    slots.clear();
    slotsMissWords = false;
  }
  // At most half the slots are taken, so every search ends at a free one.
  if (2 * (std::size_t{Count()} + 1) > slots.size()) Grow(2 * (std::size_t{Count()} + 1));
  const std::size_t mask = slots.size() - 1;
  for (std::size_t slot = Hash(word) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t taken = slots[slot];
    if (taken == 0) {
      const std::uint32_t number = Count();
      bytes.append(word);
      starts.push_back(static_cast<std::uint32_t>(bytes.size()));
      slots[slot] = number + 1;
      return number;
    }
    if (WordOf(taken - 1) == word) return taken - 1;
  }
}

void WordNumbers::AddNew(const std::vector<std::uint32_t>& sizes) {
  std::size_t end = bytes.size();
  starts.reserve(starts.size() + sizes.size());
  for (const std::uint32_t size : sizes) {
    end += size;
    starts.push_back(static_cast<std::uint32_t>(end));
  }
  bytes.resize(end);
  slotsMissWords = true;
}

// Nothing is resized here, so threads may fill different words at once.
void WordNumbers::PutNew(std::uint32_t number, std::string_view word) {
  word.copy(bytes.data() + starts[number], starts[number + 1] - starts[number]);
}

// NumberOf asks for twice the count after the new word: 1024 slots do for 512 words, and the 513th
// doubles them.
void WordNumbers::Grow(std::size_t least) {
  std::size_t size = kFirstSlots;
  while (size < least) size *= 2;
  if (size <= slots.size()) return;
  std::vector<std::uint32_t> grown(size, 0);
  const std::size_t mask = grown.size() - 1;
  for (std::uint32_t number = 0; number < Count(); ++number) {
    std::size_t slot = Hash(WordOf(number)) & mask;
    while (grown[slot] != 0) slot = (slot + 1) & mask;
    grown[slot] = number + 1;
  }
  slots = std::move(grown);
}
