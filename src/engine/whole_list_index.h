#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/address_words.h"
#include "engine/background_release.h"
#include "engine/packed_lists.h"
#include "engine/pair_numbers.h"
#include "engine/pair_shards.h"
#include "engine/unfilled_vector.h"
#include "engine/word_numbers.h"

class AddressSource;
class ExclusionList;
class WorkerPool;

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
// Every address enters the index, in order, once the words are ranked and before any row is
// searched (EnterStretch); a row then reads only the entries of the addresses before it, so that
// rows can be searched on several threads at once, each through a RowReader of its own. An
// entry carries its address's words after the key. Under the key of a pair's first shared word
// (or first two) the key's words are shared and every other shared word comes after the key in
// both, so the entry tells the pair's count exactly, against the words of the row's address,
// without a look elsewhere; under a later key it tells fewer, and the pair passes under its
// first.
class WholeListIndex {
 public:
  // `excluded` may be null: then no word is excluded. A word in more than `rareMost` addresses
  // is common.
  WholeListIndex(const ExclusionList* excluded, std::uint32_t rareMost);

  // Reads the address `index`, the next one in order, through the source and keeps its
  // distinct words. As AddressSource::FetchWords.
  bool Fetch(AddressSource& source, std::int32_t index, int& wordCount);
  std::int32_t AddressCount() const { return store.AddressCount(); }
  // The words as read, for the matching rules to change before they are ranked.
  AddressWords& Words() { return store; }

  // Ranks the words rarest first (ties in the order they were first met).
  void RankWords();
  // Puts the words of addresses `first` up to `end` (not included) in rank order, on the
  // pool's workers; needed(index) is the count of shared words an address asks of a partner
  // with as many words or more. Notes their keys unless `withKeys` is false (every pair
  // matches: no index is needed).
  using Needed = std::function<int(std::int32_t)>;
  void OrderAddresses(std::int32_t first, std::int32_t end, const Needed& needed, bool withKeys,
                      WorkerPool& pool);

  // Every address enters the index under its keys once all are ordered, in passes over the
  // addresses: the pairs of common words are numbered, then the entries counted, then entered.
  // Each pass starts, takes the addresses in stretches in order (on the pool's workers, so that
  // the caller may serve its drains between them), and ends.
  enum class EnterPass { kNumberPairs, kCount, kEnter };
  static constexpr EnterPass kEnterPasses[] = {EnterPass::kNumberPairs, EnterPass::kCount,
                                               EnterPass::kEnter};
  void StartPass(EnterPass pass, WorkerPool& pool);
  void EnterStretch(EnterPass pass, std::int32_t first, std::int32_t end, WorkerPool& pool);
  void EndPass(EnterPass pass);

  // A walk over the earlier addresses that may reach the threshold with a row's address, one
  // row after another; readers of one index may walk on several threads at once.
  class RowReader;

  // The words the two addresses share; once fewer than `needed` can be reached, the count so
  // far (below `needed`).
  int SharedWords(std::int32_t a, std::int32_t b, int needed) const;
  // The words the two share, spelled, in the order of their first appearance in the one with
  // fewer words (b when both have as many), appended to `shared`. False for an address of
  // more words than the order is kept for.
  bool SharedWordsInOrder(std::int32_t a, std::int32_t b,
                          std::vector<std::string_view>& shared) const;
  // Frees the lists once the search is over, on a thread of its own while the caller goes on;
  // the words stay.
  void FreeLists();

 private:
  // An entry of a list: the address's number; in one word the shared words it needs beyond
  // the key's (NeededBeyond) in the top byte and the count of words that follow below; then a
  // 16-bit hash of each of those words (WordHash), two to a word, in rank order. A row reads
  // entries by the hundred million, and its filter only has to let every pair that may reach
  // the threshold through to the exact count (SharedWords): a word the row has makes the same
  // hash, so the entry's hashes that the row's words make are at least the words they share.
  // A need beyond kMostNeed is noted as kMostNeed: the need only keeps entries from the count,
  // and a lesser one lets more through to it.
  struct EntryLayout {
    static constexpr std::uint32_t kMostNeed = 0xFF;
    static constexpr std::uint32_t kMostAfter = 0xFFFFFF;
    static constexpr std::uint32_t kHeaderWords = 2;
    static std::uint32_t Number(const std::uint32_t* at) { return at[0]; }
    static std::uint32_t NeededBeyondKey(const std::uint32_t* at) { return at[1] >> 24; }
    static std::uint32_t WordsAfterKey(const std::uint32_t* at) { return at[1] & kMostAfter; }
    static std::uint32_t NeedAndAfter(std::uint32_t need, std::uint32_t after) {
      return std::min(need, kMostNeed) << 24 | after;
    }
    static std::size_t Size(std::uint32_t after) {
      return kHeaderWords + (std::size_t{after} + 1) / 2;
    }
    // The hashes are read and written as bytes: the entry's words are 32-bit ones.
    static const unsigned char* Hashes(const std::uint32_t* at) {
      return reinterpret_cast<const unsigned char*>(at + kHeaderWords);
    }
    static std::uint16_t HashAt(const unsigned char* hashes, std::size_t k) {
      std::uint16_t hash = 0;
      std::memcpy(&hash, hashes + 2 * k, sizeof hash);
      return hash;
    }
    static void PutHash(std::uint32_t* at, std::size_t k, std::uint16_t hash) {
      std::memcpy(reinterpret_cast<unsigned char*>(at + kHeaderWords) + 2 * k, &hash, sizeof hash);
    }
    static const std::uint32_t* After(const std::uint32_t* at) {
      return at + Size(WordsAfterKey(at));
    }
    static constexpr std::size_t kHashes = std::size_t{1} << 16;
    // The hash of a word's rank: its top bits, spread by a multiplication.
    static std::uint16_t WordHash(std::uint32_t rank) {
      return static_cast<std::uint16_t>((rank * 0x9E3779B97F4A7C15ull) >> 48);
    }
  };

  // Where a key stands in an address: its words are `first` and, for a pair, the one before
  // `next`, the address's first word after the key.
  struct KeyPlace {
    std::uint32_t key;  // a rank, or a pair's number
    bool own;
    std::uint32_t keyWords;  // 1 for a word, 2 for a pair
    const std::uint32_t* first;
    const std::uint32_t* next;
  };
  // Hands every key of the address to visit(place): its rare words, then the pairs of its
  // common words (unless it has too many of them), each pair numbered by pairKey(u, v), and
  // passed over when that gives PairNumbers::kNone. With `ownOnly`, only the address's own.
  template <typename PairKey, typename Visit>
  void ForEachKey(std::int32_t index, bool ownOnly, PairKey pairKey, Visit visit) const;
  // The numbers of the address's pairs, in the order ForEachKey meets them.
  auto NumberedPairs(std::int32_t index) const {
    return [this, at = pairsStart[static_cast<std::size_t>(index)]](
               std::uint32_t, std::uint32_t) mutable { return pairsOfAddress[at++]; };
  }
  // Every key under which addresses entered, its pairs numbered as they were when it entered.
  template <typename Visit>
  void ForEachEnteredKey(std::int32_t index, Visit visit) const {
    ForEachKey(index, false, NumberedPairs(index), visit);
  }
  PackedLists& ListsOf(const KeyPlace& place) { return place.keyWords == 1 ? byRareWord : byPair; }
  const PackedLists& ListsOf(const KeyPlace& place) const {
    return place.keyWords == 1 ? byRareWord : byPair;
  }
  const std::uint32_t* FirstWord(std::int32_t index) const {
    return store.words.data() + store.starts[index];
  }
  const std::uint32_t* EndOfWords(std::int32_t index) const {
    return store.words.data() + store.starts[index + 1];
  }
  // The address's first common word, or its end: noted once its words are in rank order, since
  // every worker of every pass over the keys asks for it.
  const std::uint32_t* FirstCommon(std::int32_t index) const {
    return FirstWord(index) + firstCommonAt[static_cast<std::size_t>(index)];
  }
  void NoteFirstCommon(std::int32_t index);
  // An address that needs one shared word only, or whose common words are too many to pair:
  // it is listed under all its words for every later address, and reads every earlier one's.
  bool ListedUnderAllWords(std::int32_t index) const;
  // Puts the address's words in rank order, with `ranked` to sort in.
  void SortByRank(std::int32_t index, std::vector<std::uint64_t>& ranked);
  // Lowers the least needs under the address's own keys to its own, on any worker.
  void NoteOwnKeys(std::int32_t index);
  std::uint8_t* OwnNeedSlot(const KeyPlace& place);
  const std::uint8_t* OwnNeedSlot(const KeyPlace& place) const;
  // Whether a row whose own key it is may use an entry of the rest with so many words after it.
  bool AnyRowReads(const KeyPlace& place, std::uint32_t wordsAfterKey) const;
  static std::uint32_t NeededBeyond(std::uint32_t needed, std::uint32_t keyWords) {
    return needed > keyWords ? needed - keyWords : 0;
  }
  // A pair of common words of an address to number: its two words, and its place in
  // pairsOfAddress.
  struct PairToNumber {
    std::size_t at;
    std::uint32_t first, second;
  };
  // The pairs of common words the address is listed under, each put with those of its shard:
  // `byShard` holds a list of pairs for each.
  void SortPairs(std::int32_t index, std::vector<PairToNumber>* byShard) const;
  std::size_t PairsOf(std::int32_t index) const;
  void NotePairsStarts(WorkerPool& pool);
  // Each worker sorts the items of its share of the addresses `first` to `end` into
  // `byTaker`, with sort(index, its lists, one for each worker); then each worker takes the
  // items put for it, with take(worker, item), share after share, so in address order.
  template <typename Item, typename Sort, typename Take>
  static void SortThenTake(std::int32_t first, std::int32_t end, WorkerPool& pool,
                           std::vector<std::vector<Item>>& byTaker, Sort sort, Take take);
  // The worker whose lists the key's are to count and enter.
  static int KeyOwner(std::uint32_t key, int workers);
  // An entry of an address to count or enter: its list (by ListKind), its key, and where its
  // words after the key start among the address's words.
  enum class ListKind : std::uint8_t { kRareWord, kPair, kFewNeeded, kEveryone };
  struct KeyedEntry {
    std::int32_t index;
    std::uint32_t key;
    std::uint32_t next;
    ListKind list;
    bool own;
  };
  // The address's entries, each put with those of its key's owner: `byOwner` holds a list of
  // entries for each worker. An entry of the rest that no row whose own key it is can use is
  // left out.
  void SortEntries(std::int32_t index, std::vector<KeyedEntry>* byOwner, int workers) const;
  // Counts the entry (`counting`), or makes it and enters it.
  void EnterKeyed(const KeyedEntry& entry, bool counting);
  // Counts the address's entry under a key of `keyWords` words that `next` follows, or makes
  // it and enters it.
  void EnterOne(PackedLists& lists, const PackedLists::Place& place, std::int32_t index,
                std::uint32_t keyWords, const std::uint32_t* next, bool counting);

  AddressWords store;
  std::vector<std::uint32_t> rankOf;      // by word number
  std::vector<std::uint32_t> wordOfRank;  // by rank: the word's number
  std::uint32_t rareMost;
  std::uint32_t commonFrom = 0;  // the first rank of a common word
  // Beside each word of `words` once in rank order: its place among the address's words in the
  // order they first appeared, for addresses of at most kOrderKeptUpTo words.
  static constexpr std::uint32_t kOrderKeptUpTo = 256;
  UnfilledVector<std::uint8_t> placeOf;
  UnfilledVector<std::uint32_t> neededOf;       // by address
  UnfilledVector<std::uint32_t> firstCommonAt;  // by address: where its common words start
  // The numbers of every address's pairs, in the order its keys come, and where each
  // address's start: kept from their numbering to the end of the search, so that a row finds
  // its pairs' lists without the tables that numbered them, which go once every address has
  // entered.
  UnfilledVector<std::uint32_t> pairsOfAddress;
  UnfilledVector<std::size_t> pairsStart;

  // While a stretch enters: its addresses' entries, by the worker that took the address and
  // the worker that owns the key (taker * workers + owner), so that each address's keys are
  // walked once and each list still takes its entries in address order.
  std::vector<std::vector<KeyedEntry>> stretchEntries;
  std::vector<std::vector<PairToNumber>> stretchPairs;  // so, by the pair's shard

  PairShards pairs;
  PackedLists byRareWord;  // by rank
  PackedLists byPair;      // by pair number
  PackedLists fewNeeded;   // by word: the addresses listed under all their words
  PackedLists everyone;    // by word: every address, for those listed under all their words
  bool anyListedUnderAll = false;
  // By rank, and by a hash of a pair (OwnNeedSlot): the least shared words beyond the key that
  // an address whose own key it is needs, at most kNeedMost; kNoReader for a key that is no
  // address's own.
  static constexpr std::uint8_t kNeedMost = 254;
  static constexpr std::uint8_t kNoReader = 255;
  std::vector<std::uint8_t> leastOwnNeedOfRare;
  std::vector<std::uint8_t> leastOwnNeedOfPair;
  BackgroundRelease lists;  // frees them once the search is over
};

template <typename PairKey, typename Visit>
void WholeListIndex::ForEachKey(std::int32_t index, bool ownOnly, PairKey pairKey,
                                Visit visit) const {
  const std::uint32_t* first = FirstWord(index);
  const std::uint32_t* end = EndOfWords(index);
  const std::uint32_t* common = FirstCommon(index);
  const auto count = static_cast<long>(end - first);
  const long needed = neededOf[index];
  // A key at position k is the address's own when the words from k to the end can hold all
  // the shared words it needs (from its second word on for a pair: one shared word before).
  for (const std::uint32_t* word = first; word != common; ++word) {
    visit(KeyPlace{*word, count - (word - first) >= needed, 1, word, word + 1});
  }
  if (ListedUnderAllWords(index)) return;
  for (const std::uint32_t* u = common; u != end; ++u) {
    for (const std::uint32_t* v = u + 1; v != end; ++v) {
      const bool own = count - (v - first) + 1 >= needed;
      if (ownOnly && !own) break;  // so are the pairs of u with later words
      const std::uint32_t pair = pairKey(*u, *v);
      if (pair != PairNumbers::kNone) visit(KeyPlace{pair, own, 2, u, v + 1});
    }
  }
}
