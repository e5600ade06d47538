#pragma once

#include <cstdint>
#include <vector>

#include "engine/block_word_index.h"
#include "engine/word_numbers.h"

class AddressSource;
class ExclusionList;

// The words of every address of a whole list, for a search of the list as one block without
// the hit matrix. Each address keeps its distinct words as numbers; once all are read, the
// words are ranked rarest first over the whole list and every address's words put in that
// order. A pair can reach the threshold only if it shares enough words, and then the address
// with fewer words shares one of its first few (its prefix: all but the shared words it needs,
// plus one). So the index lists, for each word, the addresses that have it in their prefix and,
// apart, those that have it further on; a later address finds its possible partners among the
// earlier ones by looking up its prefix words in both lists and its other words in the prefix
// lists only. Common words thus come up only where an address has little else.
//
// Addresses enter the index one by one, after their own search, and only while kept: an
// address removed later is dropped from the lists the next time they are read.
class WholeListIndex {
 public:
  // `excluded` may be null: then no word is excluded.
  explicit WholeListIndex(const ExclusionList* excluded);

  // Reads the address `index`, the next one in order, through the source and keeps its
  // distinct words. As AddressSource::FetchWords.
  bool Fetch(AddressSource& source, std::int32_t index, int& wordCount);
  std::int32_t AddressCount() const { return static_cast<std::int32_t>(wordStarts.size() - 1); }
  std::int32_t WordsOf(std::int32_t index) const {
    return static_cast<std::int32_t>(wordStarts[index + 1] - wordStarts[index]);
  }

  // Ranks the words rarest first (ties in the order they were first met).
  void RankWords();
  // Puts the address's words in rank order and takes its first `prefixLength` as its prefix.
  void OrderAddress(std::int32_t index, std::int32_t prefixLength);
  // Makes room in the lists for every address ordered; none has entered yet.
  void MakeLists();

  // The earlier addresses in the index that may reach the threshold with address `index`, each
  // once, in no particular order; `isKept` drops from the lists the addresses removed since.
  template <typename IsKept>
  void Gather(std::int32_t index, IsKept isKept, std::vector<std::int32_t>& candidates);
  // Enters the address under its words, after every address entered before it.
  void Enter(std::int32_t index);

  // The words the two addresses share; once fewer than `needed` can be reached, the count so
  // far (below `needed`).
  int SharedWords(std::int32_t a, std::int32_t b, int needed) const;

 private:
  // The entries of one word's list from `first`, `used` of them: those still kept are moved up
  // over the dropped ones and gathered if not yet seen for `index`.
  template <typename IsKept>
  void GatherList(std::uint32_t first, std::uint32_t& used, std::int32_t index, IsKept& isKept,
                  std::vector<std::int32_t>& candidates);
  void KeepWordsOf(const RbTreeNode* root);

  BlockWordIndex scratch;  // one address's words while it is read
  std::vector<const RbTreeNode*> walk;
  WordNumbers numbers;
  std::vector<std::uint32_t> frequency;     // by word number: the addresses that have it
  std::vector<std::uint32_t> rankOf;        // by word number
  std::vector<std::uint32_t> words;         // every address's words, one address after the other
  std::vector<std::uint32_t> wordStarts;    // where each address's words start, and one past
  std::vector<std::uint32_t> prefixLength;  // by address

  // The lists, by rank: a word's prefix list, then its list of the others, in one array.
  std::vector<std::int32_t> postings;
  std::vector<std::uint32_t> listStart;   // one past the last as well
  std::vector<std::uint32_t> prefixRoom;  // the prefix list's share of the word's room
  std::vector<std::uint32_t> prefixUsed;
  std::vector<std::uint32_t> restUsed;  // counts the room of the others until MakeLists
  std::vector<std::uint32_t> seenFor;   // by address: 1 + the last address it was gathered for
};

template <typename IsKept>
void WholeListIndex::GatherList(std::uint32_t first, std::uint32_t& used, std::int32_t index,
                                IsKept& isKept, std::vector<std::int32_t>& candidates) {
  std::int32_t* list = postings.data() + first;
  const auto mark = static_cast<std::uint32_t>(index) + 1;
  std::uint32_t kept = 0;
  for (std::uint32_t e = 0; e < used; ++e) {
    const std::int32_t other = list[e];
    if (!isKept(other)) continue;
    list[kept++] = other;
    if (seenFor[other] == mark) continue;
    seenFor[other] = mark;
    candidates.push_back(other);
  }
  used = kept;
}

template <typename IsKept>
void WholeListIndex::Gather(std::int32_t index, IsKept isKept,
                            std::vector<std::int32_t>& candidates) {
  const std::uint32_t start = wordStarts[index];
  const std::uint32_t end = wordStarts[index + 1];
  const std::uint32_t prefixEnd = start + prefixLength[index];
  for (std::uint32_t k = start; k < end; ++k) {
    const std::uint32_t word = words[k];
    GatherList(listStart[word], prefixUsed[word], index, isKept, candidates);
    if (k < prefixEnd) {
      GatherList(listStart[word] + prefixRoom[word], restUsed[word], index, isKept, candidates);
    }
  }
}
