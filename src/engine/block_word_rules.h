#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/matching_rules.h"

class AddressDirNodeDynaArray;
class AddressWords;
class WorkerPool;

// The matching rules that look at a block's words as a whole, applied to the words of the
// block once it is read (AddressWords), the same for the hit matrix's search and the
// whole-list search, so that the whole list as one block finds the same pairs either way:
//   - spelling slips: each word is compared by its representative (spelling_slips.h), and an
//     address that has two words of one representative has it once;
//   - common words: a word in more than the given share of the block's addresses is left out,
//     as an excluded word is (its address's word count drops);
//   - numbers must agree: a pair whose addresses both have words made only of digits and share
//     none of them is no duplicate (NumbersAgree).
// Under the whole list the block is the whole list, so the representatives and the common
// words are the list's.
class BlockWordRules {
 public:
  explicit BlockWordRules(const MatchingRules& rules) : rules(rules) {}

  // Whether any rule needs the block's words as a whole: the classic rules do not.
  static bool Apply(const MatchingRules& rules) {
    return rules.spellingSlips || rules.commonWordsPercent > 0 || rules.numbersAgree;
  }

  // Changes the block's words by the rules and sets every address's word count in the
  // directory to its words as compared, the work shared by the pool's workers: the same on any
  // number of them.
  void ApplyTo(AddressWords& words, AddressDirNodeDynaArray& directory, WorkerPool& pool);
  // On this thread alone.
  void ApplyTo(AddressWords& words, AddressDirNodeDynaArray& directory);

  // Whether the pair may be a duplicate by its numbers.
  bool NumbersAgree(std::int32_t a, std::int32_t b) const;
  // The common words left out, the most frequent first, as the block's words spell them.
  const std::vector<std::string>& CommonWords() const { return commonWords; }
  void Clear();

 private:
  void CompareBySlips(AddressWords& words, WorkerPool& pool);
  void LeaveOutCommonWords(AddressWords& words, WorkerPool& pool);
  void NoteNumbers(const AddressWords& words, WorkerPool& pool);

  MatchingRules rules;
  std::vector<std::string> commonWords;
  std::vector<std::uint32_t> numbers;       // every address's number words, ascending
  std::vector<std::uint32_t> numberStarts;  // where each address's start, and one past
};

// The words two addresses of the block share, as the search compares them, in the order of
// their first appearance in the one with fewer words (b when both have as many), spelled as it
// spells them, appended to `shared`. The words are in the order they were read.
void SharedWordsAsRead(const AddressWords& words, std::int32_t a, std::int32_t b,
                       std::vector<std::string_view>& shared);
