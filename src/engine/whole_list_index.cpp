#include "engine/whole_list_index.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>
#include <numeric>
#include <tuple>
#include <utility>

#include "engine/address_source.h"
#include "engine/exclusion_list.h"
#include "engine/worker_pool.h"

namespace {

// An address with more common words than this is not listed under their pairs.
constexpr long kMostCommonWords = 40;

// The least count of slots of the table of pairs' least needs.
constexpr std::size_t kLeastPairSlots = std::size_t{1} << 20;

}  // namespace

WholeListIndex::WholeListIndex(const ExclusionList* excluded, std::uint32_t rareMost)
    : store(excluded), rareMost(rareMost) {}

// Each word is numbered as the source reads it and kept once for its address.
bool WholeListIndex::Fetch(AddressSource& source, std::int32_t index, int& wordCount) {
  if (!source.FetchWords(index, store, wordCount)) return false;
  store.EndAddress();
  return true;
}

// A counting sort by the number of addresses that have the word.
void WholeListIndex::RankWords() {
  store.EndReading();
  const std::uint32_t wordCount = store.numbers.Count();
  const std::uint32_t most =
      store.frequency.empty() ? 0
                              : *std::max_element(store.frequency.begin(), store.frequency.end());
  std::vector<std::uint32_t> firstOfFrequency(static_cast<std::size_t>(most) + 2, 0);
  for (std::uint32_t word = 0; word < wordCount; ++word)
    ++firstOfFrequency[store.frequency[word] + 1];
  for (std::size_t f = 1; f < firstOfFrequency.size(); ++f) {
    firstOfFrequency[f] += firstOfFrequency[f - 1];
  }
  commonFrom =
      firstOfFrequency[std::min<std::size_t>(std::size_t{rareMost} + 1, std::size_t{most} + 1)];
  rankOf.assign(wordCount, 0);
  wordOfRank.assign(wordCount, 0);
  for (std::uint32_t word = 0; word < wordCount; ++word) {
    rankOf[word] = firstOfFrequency[store.frequency[word]]++;
    wordOfRank[rankOf[word]] = word;
  }
  // Set for each address as it is ordered, on the worker that orders it.
  placeOf.resize(store.words.size());
  store.frequency = std::vector<std::uint32_t>();
  neededOf.resize(static_cast<std::size_t>(AddressCount()));
  firstCommonAt.resize(static_cast<std::size_t>(AddressCount()));
  leastOwnNeedOfRare.assign(rankOf.size(), kNoReader);
  leastOwnNeedOfPair.assign(
      std::bit_ceil(std::max<std::size_t>(kLeastPairSlots, 2 * neededOf.size())), kNoReader);
}

void WholeListIndex::NoteFirstCommon(std::int32_t index) {
  firstCommonAt[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(
      std::lower_bound(FirstWord(index), EndOfWords(index), commonFrom) - FirstWord(index));
}

bool WholeListIndex::ListedUnderAllWords(std::int32_t index) const {
  return neededOf[index] <= 1 || EndOfWords(index) - FirstCommon(index) > kMostCommonWords;
}

// Each worker orders a share of the addresses and notes their keys' least needs.
void WholeListIndex::OrderAddresses(std::int32_t first, std::int32_t end, const Needed& needed,
                                    bool withKeys, WorkerPool& pool) {
  const int workers = pool.Size();
  std::vector<std::uint8_t> underAll(static_cast<std::size_t>(workers), 0);
  pool.RunOnShares(static_cast<std::size_t>(end - first), [&](int worker, std::size_t from,
                                                              std::size_t to) {
    std::vector<std::uint64_t> ranked;
    const auto last = static_cast<std::int32_t>(first + to);
    for (auto index = static_cast<std::int32_t>(first + from); index < last; ++index) {
      SortByRank(index, ranked);
      NoteFirstCommon(index);
      neededOf[index] = static_cast<std::uint32_t>(std::max(needed(index), 0));
      if (ListedUnderAllWords(index)) underAll[static_cast<std::size_t>(worker)] = 1;
      if (withKeys) NoteOwnKeys(index);
    }
  });
  anyListedUnderAll =
      anyListedUnderAll || std::find(underAll.begin(), underAll.end(), 1) != underAll.end();
}

// A key's entries of the rest are read only by rows whose own key it is, and only those with
// as many words after the key as such a row needs beyond it: the least that any address whose
// own key it is needs beyond it is kept, so that entries no row can use are never entered.
// Workers lower a slot at once; the least of all comes out whatever their order.
void WholeListIndex::NoteOwnKeys(std::int32_t index) {
  const auto unnumbered = [](std::uint32_t, std::uint32_t) { return std::uint32_t{0}; };
  ForEachKey(index, true, unnumbered, [this, index](const KeyPlace& place) {
    if (!place.own) return;
    const auto need = static_cast<std::uint8_t>(
        std::min<std::uint32_t>(NeededBeyond(neededOf[index], place.keyWords), kNeedMost));
    std::atomic_ref<std::uint8_t> slot(*OwnNeedSlot(place));
    std::uint8_t held = slot.load(std::memory_order_relaxed);
    while (need < held && !slot.compare_exchange_weak(held, need, std::memory_order_relaxed)) {
    }
  });
}

// The words become their ranks, in rank order; beside each its place among the address's words
// as they came, where the address has few enough words for a byte to hold it.
void WholeListIndex::SortByRank(std::int32_t index, std::vector<std::uint64_t>& ranked) {
  std::uint32_t* first = store.words.data() + store.starts[index];
  std::uint32_t* last = store.words.data() + store.starts[index + 1];
  std::uint8_t* places = placeOf.data() + store.starts[index];
  const auto count = static_cast<std::size_t>(last - first);
  if (count > kOrderKeptUpTo) {
    for (std::uint32_t* word = first; word != last; ++word) *word = rankOf[*word];
    std::sort(first, last);
    return;
  }
  ranked.resize(count);
  for (std::size_t k = 0; k < count; ++k) ranked[k] = std::uint64_t{rankOf[first[k]]} << 8 | k;
  std::sort(ranked.begin(), ranked.end());
  for (std::size_t k = 0; k < count; ++k) {
    first[k] = static_cast<std::uint32_t>(ranked[k] >> 8);
    places[k] = static_cast<std::uint8_t>(ranked[k] & 0xFF);
  }
}

// A rare word's least need is kept by its rank. A pair's is kept in a table of a few million
// slots by a hash of its two words, without numbering the pair: pairs that share a slot keep
// the least of their needs, which only lets more entries in, and the table's size stays fixed
// however many pairs the list has.
const std::uint8_t* WholeListIndex::OwnNeedSlot(const KeyPlace& place) const {
  if (place.keyWords == 1) return &leastOwnNeedOfRare[*place.first];
  std::uint64_t mixed =
      (std::uint64_t{*place.first} << 32 | *(place.next - 1)) * 0x9E3779B97F4A7C15ULL;
  mixed ^= mixed >> 29;
  return &leastOwnNeedOfPair[mixed & (leastOwnNeedOfPair.size() - 1)];
}

std::uint8_t* WholeListIndex::OwnNeedSlot(const KeyPlace& place) {
  return const_cast<std::uint8_t*>(std::as_const(*this).OwnNeedSlot(place));
}

bool WholeListIndex::AnyRowReads(const KeyPlace& place, std::uint32_t wordsAfterKey) const {
  return *OwnNeedSlot(place) <= wordsAfterKey;
}

// The pairs are numbered first and each address's pair numbers kept in the order its keys
// come; then the entries are counted, the room made, and the entries entered. Every pass runs
// on all the pool's workers, each taking the pairs of its own shard, or the keys of its own
// (KeyOwner), so that no two workers write one table or list, and the stretches of a pass come
// in address order, so that every list takes its entries in that order. In every pass each
// worker first sorts the pairs or entries of its share of the stretch's addresses by their
// shard or their key's owner (SortThenTake); each then takes its own share by share, so that an
// address's keys are walked once and every shard meets its pairs in address order.
void WholeListIndex::StartPass(EnterPass pass, WorkerPool& pool) {
  if (pass != EnterPass::kNumberPairs) return;
  pairs = PairShards(pool.Size());
  NotePairsStarts(pool);
  // Every pair is numbered in the first pass.
  pairsOfAddress.resize(pairsStart.back());
}

// Each worker counts the pairs of its share of the addresses, then notes where each address's
// start behind the shares before it.
void WholeListIndex::NotePairsStarts(WorkerPool& pool) {
  const auto addresses = static_cast<std::size_t>(AddressCount());
  pairsStart.resize(addresses + 1);
  pairsStart[0] = 0;
  std::vector<std::size_t> shareEnds(static_cast<std::size_t>(pool.Size()) + 1, 0);
  pool.RunOnShares(addresses, [&](int worker, std::size_t from, std::size_t to) {
    std::size_t end = 0;
    for (std::size_t index = from; index < to; ++index) {
      end += PairsOf(static_cast<std::int32_t>(index));
      pairsStart[index + 1] = end;
    }
    shareEnds[static_cast<std::size_t>(worker) + 1] = end;
  });
  std::partial_sum(shareEnds.begin(), shareEnds.end(), shareEnds.begin());
  pool.RunOnShares(addresses, [&](int worker, std::size_t from, std::size_t to) {
    const std::size_t before = shareEnds[static_cast<std::size_t>(worker)];
    for (std::size_t index = from; index < to; ++index) pairsStart[index + 1] += before;
  });
}

void WholeListIndex::EnterStretch(EnterPass pass, std::int32_t first, std::int32_t end,
                                  WorkerPool& pool) {
  const int workers = pool.Size();
  if (pass == EnterPass::kNumberPairs) {
    const auto sort = [this](std::int32_t index, std::vector<PairToNumber>* byShard) {
      SortPairs(index, byShard);
    };
    const auto number = [this](int shard, const PairToNumber& pair) {
      pairsOfAddress[pair.at] = pairs.NumberOf(shard, pair.first, pair.second);
    };
    SortThenTake(first, end, pool, stretchPairs, sort, number);
    return;
  }
  const auto sort = [this, workers](std::int32_t index, std::vector<KeyedEntry>* byOwner) {
    SortEntries(index, byOwner, workers);
  };
  const bool counting = pass == EnterPass::kCount;
  const auto enter = [this, counting](int, const KeyedEntry& entry) {
    EnterKeyed(entry, counting);
  };
  SortThenTake(first, end, pool, stretchEntries, sort, enter);
}

template <typename Item, typename Sort, typename Take>
void WholeListIndex::SortThenTake(std::int32_t first, std::int32_t end, WorkerPool& pool,
                                  std::vector<std::vector<Item>>& byTaker, Sort sort, Take take) {
  const auto n = static_cast<std::size_t>(pool.Size());
  byTaker.resize(n * n);
  pool.RunOnShares(static_cast<std::size_t>(end - first), [&](int sorter, std::size_t from,
                                                              std::size_t to) {
    std::vector<Item>* lists = byTaker.data() + static_cast<std::size_t>(sorter) * n;
    for (std::size_t taker = 0; taker < n; ++taker) lists[taker].clear();
    const auto last = static_cast<std::int32_t>(first + to);
    for (auto index = static_cast<std::int32_t>(first + from); index < last; ++index) {
      sort(index, lists);
    }
  });
  pool.RunOnAll([&](int taker) {
    for (std::size_t sorter = 0; sorter < n; ++sorter) {
      for (const Item& item : byTaker[sorter * n + static_cast<std::size_t>(taker)]) {
        take(taker, item);
      }
    }
  });
}

void WholeListIndex::EndPass(EnterPass pass) {
  PackedLists* const all[] = {&byRareWord, &byPair, &fewNeeded, &everyone};
  if (pass == EnterPass::kNumberPairs) {
    stretchPairs = std::vector<std::vector<PairToNumber>>();
    const auto words = static_cast<std::uint32_t>(wordOfRank.size());
    byRareWord.MakeKeys(words);
    byPair.MakeKeys(pairs.Count());
    fewNeeded.MakeKeys(anyListedUnderAll ? words : 0);
    everyone.MakeKeys(anyListedUnderAll ? words : 0);
  }
  for (PackedLists* lists : all) {
    if (pass == EnterPass::kCount) lists->LayOut();
    if (pass == EnterPass::kEnter) lists->EndEntering();
  }
  if (pass == EnterPass::kEnter) {
    pairs = PairShards();
    stretchEntries = std::vector<std::vector<KeyedEntry>>();
  }
}

// An address listed under the pairs of its common words has one for each two of them.
std::size_t WholeListIndex::PairsOf(std::int32_t index) const {
  if (ListedUnderAllWords(index)) return 0;
  const auto common = static_cast<std::size_t>(EndOfWords(index) - FirstCommon(index));
  return common * (common - (common > 0 ? 1 : 0)) / 2;
}

void WholeListIndex::SortPairs(std::int32_t index, std::vector<PairToNumber>* byShard) const {
  std::size_t at = pairsStart[static_cast<std::size_t>(index)];
  const auto sort = [this, byShard, &at](std::uint32_t u, std::uint32_t v) {
    byShard[pairs.ShardOf(u, v)].push_back({at++, u, v});
    return PairNumbers::kNone;
  };
  ForEachKey(index, false, sort, [](const KeyPlace&) {});
}

// Runs of keys go to the workers in turn: a run's starts lie together, away from another
// worker's.
int WholeListIndex::KeyOwner(std::uint32_t key, int workers) {
  return static_cast<int>((key / 64) % static_cast<std::uint32_t>(workers));
}

void WholeListIndex::SortEntries(std::int32_t index, std::vector<KeyedEntry>* byOwner,
                                 int workers) const {
  const std::uint32_t* words = FirstWord(index);
  const auto put = [&](ListKind list, std::uint32_t key, bool own, const std::uint32_t* next) {
    byOwner[KeyOwner(key, workers)].push_back(
        {index, key, static_cast<std::uint32_t>(next - words), list, own});
  };
  const auto visit = [this, index, &put](const KeyPlace& place) {
    const auto after = static_cast<std::uint32_t>(EndOfWords(index) - place.next);
    if (!place.own && !AnyRowReads(place, after)) return;
    put(place.keyWords == 1 ? ListKind::kRareWord : ListKind::kPair, place.key, place.own,
        place.next);
  };
  ForEachKey(index, false, NumberedPairs(index), visit);
  const bool underAll = ListedUnderAllWords(index);
  if (!underAll && !anyListedUnderAll) return;
  for (const std::uint32_t* word = words; word != EndOfWords(index); ++word) {
    if (underAll) put(ListKind::kFewNeeded, *word, true, word + 1);
    if (anyListedUnderAll) put(ListKind::kEveryone, *word, true, word + 1);
  }
}

// Entries under all of an address's words take no count of words after the key in their place.
void WholeListIndex::EnterKeyed(const KeyedEntry& entry, bool counting) {
  const std::uint32_t* next = FirstWord(entry.index) + entry.next;
  const auto after = static_cast<std::uint32_t>(EndOfWords(entry.index) - next);
  switch (entry.list) {
    case ListKind::kRareWord:
      EnterOne(byRareWord, {entry.key, entry.own, after}, entry.index, 1, next, counting);
      break;
    case ListKind::kPair:
      EnterOne(byPair, {entry.key, entry.own, after}, entry.index, 2, next, counting);
      break;
    case ListKind::kFewNeeded:
      EnterOne(fewNeeded, {entry.key, true, 0}, entry.index, 1, next, counting);
      break;
    case ListKind::kEveryone:
      EnterOne(everyone, {entry.key, true, 0}, entry.index, 1, next, counting);
      break;
  }
}

void WholeListIndex::EnterOne(PackedLists& lists, const PackedLists::Place& place,
                              std::int32_t index, std::uint32_t keyWords, const std::uint32_t* next,
                              bool counting) {
  const auto after = static_cast<std::uint32_t>(EndOfWords(index) - next);
  if (counting) {
    // An address of so many words would take more memory under its keys than any machine has
    // long before: it is told as memory that runs out.
    if (after > EntryLayout::kMostAfter) throw std::bad_alloc();
    lists.Count(place, EntryLayout::Size(after));
    return;
  }
  std::uint32_t* at = lists.Claim(place, EntryLayout::Size(after));
  at[0] = static_cast<std::uint32_t>(index);
  at[1] = EntryLayout::NeedAndAfter(NeededBeyond(neededOf[index], keyWords), after);
  std::size_t k = 0;
  for (const std::uint32_t* word = next; word != EndOfWords(index); ++word) {
    EntryLayout::PutHash(at, k++, EntryLayout::WordHash(*word));
  }
  if (after % 2) EntryLayout::PutHash(at, after, 0);  // the rest of the entry's last word
}
// Both word lists are in rank order: one merge, given up once the words left cannot bring the
// count to `needed`.
int WholeListIndex::SharedWords(std::int32_t a, std::int32_t b, int needed) const {
  const std::uint32_t* x = store.words.data() + store.starts[a];
  const std::uint32_t* xEnd = store.words.data() + store.starts[a + 1];
  const std::uint32_t* y = store.words.data() + store.starts[b];
  const std::uint32_t* yEnd = store.words.data() + store.starts[b + 1];
  int shared = 0;
  while (x != xEnd && y != yEnd) {
    if (shared + std::min(xEnd - x, yEnd - y) < needed) return shared;
    if (*x < *y) {
      ++x;
    } else if (*y < *x) {
      ++y;
    } else {
      ++shared;
      ++x;
      ++y;
    }
  }
  return shared;
}

bool WholeListIndex::SharedWordsInOrder(std::int32_t a, std::int32_t b,
                                        std::vector<std::string_view>& shared) const {
  const std::uint32_t countA = store.starts[a + 1] - store.starts[a];
  const std::uint32_t countB = store.starts[b + 1] - store.starts[b];
  const std::int32_t outer = countA < countB ? a : b;
  if (std::max(countA, countB) > kOrderKeptUpTo) return false;
  const std::int32_t inner = outer == a ? b : a;
  const std::uint32_t* x = store.words.data() + store.starts[outer];
  const std::uint32_t* xEnd = store.words.data() + store.starts[outer + 1];
  const std::uint32_t* y = store.words.data() + store.starts[inner];
  const std::uint32_t* yEnd = store.words.data() + store.starts[inner + 1];
  const std::uint8_t* places = placeOf.data() + store.starts[outer];
  // Each shared word as its place in the outer address, above its rank, so that sorting them
  // puts them in the order they appeared.
  std::uint64_t found[kOrderKeptUpTo];
  std::size_t count = 0;
  while (x != xEnd && y != yEnd) {
    if (*x < *y) {
      ++x;
    } else if (*y < *x) {
      ++y;
    } else {
      found[count++] =
          std::uint64_t{places[x - store.words.data() - store.starts[outer]]} << 32 | *x;
      ++x;
      ++y;
    }
  }
  std::sort(found, found + count);
  // Under the spelling slips a word is spelled as the outer address wrote it.
  const UnfilledVector<std::uint32_t>& spelledAs = store.spelledAs;
  for (std::size_t k = 0; k < count; ++k) {
    const auto place = static_cast<std::uint32_t>(found[k] >> 32);
    const std::uint32_t word = spelledAs.empty() ? wordOfRank[static_cast<std::uint32_t>(found[k])]
                                                 : spelledAs[store.starts[outer] + place];
    shared.push_back(store.numbers.WordOf(word));
  }
  return true;
}

// The lists take most of the run's memory: they go while the run goes on to its results, which
// read none of them.
void WholeListIndex::FreeLists() {
  lists.Release(std::make_tuple(std::exchange(pairsOfAddress, {}), std::exchange(pairsStart, {}),
                                std::exchange(byRareWord, {}), std::exchange(byPair, {}),
                                std::exchange(fewNeeded, {}), std::exchange(everyone, {}),
                                std::exchange(leastOwnNeedOfRare, {}),
                                std::exchange(leastOwnNeedOfPair, {}), std::exchange(rankOf, {})));
}
