#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/unfilled_vector.h"
#include "engine/word_collector.h"
#include "engine/word_numbers.h"

class ExclusionList;

// Every address's distinct words as numbers, in the order they first appear in it, as a block
// is read: the store of the whole-list search, and of the hit matrix's search under matching
// rules that look at the block's words as a whole (matching_rules.h). Each word is numbered as
// it comes (WordNumbers) and counted once for each address that has it.
class AddressWords : public WordCollector {
 public:
  // `excluded` may be null: then no word is excluded.
  explicit AddressWords(const ExclusionList* excluded) : excluded(excluded) {}

  int Add(std::string_view word, int address) override;
  // The address whose words were added last is complete.
  void EndAddress() { starts.push_back(static_cast<std::uint32_t>(words.size())); }
  std::int32_t AddressCount() const { return static_cast<std::int32_t>(starts.size() - 1); }
  // Frees what only the reading needs.
  void EndReading() { lastAddressOf = std::vector<std::uint32_t>(); }

  WordNumbers numbers;
  // Grown without being set: every word and start is written where the store is filled.
  UnfilledVector<std::uint32_t> words;      // every address's words, one address after the other
  UnfilledVector<std::uint32_t> starts{0};  // where each address's words start, and one past
  std::vector<std::uint32_t> frequency;     // by word number: the addresses that have it
  // Beside `words`, when the matching rules compare a word by another one (its representative
  // among the spelling slips): the word each address wrote there. Empty otherwise.
  UnfilledVector<std::uint32_t> spelledAs;

 private:
  const ExclusionList* excluded;
  std::vector<std::uint32_t> lastAddressOf;  // by word number: 1 + the last address that had it
};
