#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/ascending_merge.h"
#include "engine/block_word_index.h"
#include "engine/pair_numbers.h"
#include "engine/split_lists.h"
#include "engine/word_numbers.h"

class AddressSource;
class ExclusionList;

// The words of every address of a whole list, for a search of the list as one block without
// the hit matrix, and an index that finds, for each address, the earlier ones that may reach
// the threshold with it.
//
// Each address keeps its distinct words as numbers; once all are read, the words are ranked
// rarest first over the whole list and every address's words put in that order. A pair that
// shares at least o words (o: what the threshold asks of the address with fewer words) has a
// first shared word u, with at least o - 1 shared words after it in both addresses, and, when
// o > 1, a second one v, with o - 2 after it. So the pair meets
//   - under u, when u is rare: every address is listed under each of its rare words;
//   - under the pair (u, v), when u is common (and so v): every address is listed under each
//     pair of its common words;
//   - under u in the lists of addresses that need only one shared word (o = 1).
// A key of an address is its own when the address, as the one with fewer words, needs no more
// shared words than stand from it to the end: its prefix. The other keys serve only partners
// with fewer words, which need fewer shared words. A later address therefore reads the own
// part of every list of its keys, and the rest of a list only under a key of its own. Common
// words thus come up in pairs, or only where an address has few words. An address whose common
// words are too many to pair, or that needs a single shared word, is listed under all its words
// in lists that every later address reads, and reads itself the lists of all addresses.
//
// Addresses enter the index one by one, after their own search, and only while kept (one
// removed later is passed over by the search). Each entry carries a sieve of its address's
// words, so that most pairs that cannot share enough words are passed over before they are
// counted; the sieve never holds back a pair that can.
class WholeListIndex {
 public:
  // `excluded` may be null: then no word is excluded. A word in more than `rareMost` addresses
  // is common.
  WholeListIndex(const ExclusionList* excluded, std::uint32_t rareMost);

  // Reads the address `index`, the next one in order, through the source and keeps its
  // distinct words. As AddressSource::FetchWords.
  bool Fetch(AddressSource& source, std::int32_t index, int& wordCount);
  std::int32_t AddressCount() const { return static_cast<std::int32_t>(wordStarts.size() - 1); }

  // Ranks the words rarest first (ties in the order they were first met).
  void RankWords();
  // Puts the address's words in rank order; `needed` is the count of shared words it asks of
  // a partner with as many words or more. Counts the room of its keys unless `withKeys` is
  // false (every pair matches: no index is needed).
  void OrderAddress(std::int32_t index, int needed, bool withKeys);
  // Makes room in the lists for every address ordered; none has entered yet.
  void MakeLists();

  // Starts the walk over the earlier addresses in the index that may reach the threshold with
  // address `index`; NextCandidate then hands each of them once, in ascending order (removed
  // ones among them), and -1 at the end. A walk may be given up at any point.
  void StartRow(std::int32_t index);
  std::int32_t NextCandidate();
  // The entries read since the row's start, each a pair looked at.
  std::size_t ReadInRow() const { return merge.Read(); }
  // Enters the address under its keys, after every address entered before it.
  void Enter(std::int32_t index);

  // The words the two addresses share; once fewer than `needed` can be reached, the count so
  // far (below `needed`).
  int SharedWords(std::int32_t a, std::int32_t b, int needed) const;

 private:
  // Hands every key of the address to visit(key, own): its rare words, then the pairs of its
  // common words (unless it has too many of them). `numberPairs` numbers its pairs and keeps
  // their numbers, once, in address order; later walks take the numbers kept.
  template <typename Visit>
  void ForEachKey(std::int32_t index, bool numberPairs, Visit visit);
  const std::uint32_t* FirstCommon(std::int32_t index) const;
  // An address that needs one shared word only, or whose common words are too many to pair:
  // it is listed under all its words for every later address, and reads every earlier one's.
  bool ListedUnderAllWords(std::int32_t index) const;
  void KeepWordsOf(const RbTreeNode* root);

  BlockWordIndex scratch;  // one address's words while it is read
  std::vector<const RbTreeNode*> walk;
  WordNumbers numbers;
  std::vector<std::uint32_t> frequency;  // by word number: the addresses that have it
  std::vector<std::uint32_t> rankOf;     // by word number
  std::uint32_t rareMost;
  std::uint32_t commonFrom = 0;           // the first rank of a common word
  std::vector<std::uint32_t> words;       // every address's words, one address after the other
  std::vector<std::uint32_t> wordStarts;  // where each address's words start, and one past
  std::vector<std::uint32_t> neededOf;    // by address
  // By address: one of 24 bits for each of its words, and above them its needed shared words
  // (at most 255). It goes into the address's entries of the lists beside its number, so that
  // a pair can be sifted without a look elsewhere.
  std::vector<std::uint32_t> sieveOf;
  // By address: one of 64 bits for each of its words, a finer sieve for the pairs the first
  // lets through.
  std::vector<std::uint64_t> fineSieveOf;
  // The bits of the words of the address being searched, in layers: a bit that k of its words
  // share is in the first k layers, so that the words of it an earlier address's sieve may
  // hold are counted with one popcount a layer.
  std::vector<std::uint32_t> rowLayers;
  std::vector<std::uint64_t> rowFineLayers;
  std::uint32_t neededOfRow = 0;
  AscendingMerge merge;  // the row's lists

  PairNumbers pairs;
  std::vector<std::uint32_t> pairsOf;     // every address's pair numbers, one after the other
  std::vector<std::uint32_t> pairStarts;  // where each address's pair numbers start
  SplitLists keyed;      // by rank of a rare word, then by rank count + number of a pair
  SplitLists fewNeeded;  // by word: the addresses listed under all their words
  SplitLists everyone;   // by word: every address, for those listed under all their words
  bool anyListedUnderAll = false;
};

template <typename Visit>
void WholeListIndex::ForEachKey(std::int32_t index, bool numberPairs, Visit visit) {
  const std::uint32_t* first = words.data() + wordStarts[index];
  const std::uint32_t* end = words.data() + wordStarts[index + 1];
  const std::uint32_t* common = FirstCommon(index);
  const auto count = static_cast<long>(end - first);
  const long needed = neededOf[index];
  // A key at position k is the address's own when the words from k to the end can hold all
  // the shared words it needs (from its second word on for a pair: one shared word before).
  for (const std::uint32_t* word = first; word != common; ++word) {
    visit(*word, count - (word - first) >= needed);
  }
  if (ListedUnderAllWords(index)) return;
  const auto rankCount = static_cast<std::uint32_t>(rankOf.size());
  const std::uint32_t* kept = pairsOf.data() + (numberPairs ? 0 : pairStarts[index]);
  for (const std::uint32_t* u = common; u != end; ++u) {
    for (const std::uint32_t* v = u + 1; v != end; ++v) {
      std::uint32_t pair = 0;
      if (numberPairs) {
        pair = pairs.NumberOf(*u, *v);
        pairsOf.push_back(pair);
      } else {
        pair = *kept++;
      }
      visit(rankCount + pair, count - (v - first) + 1 >= needed);
    }
  }
}
