#include "engine/whole_list_index.h"

#include <bit>

#include "engine/address_source.h"
#include "engine/exclusion_list.h"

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
  placeOf.assign(store.words.size(), 0);
  store.frequency = std::vector<std::uint32_t>();
  neededOf.assign(static_cast<std::size_t>(AddressCount()), 0);
  rowWords.assign((rankOf.size() + 63) / 64, 0);
  leastOwnNeedOfRare.assign(rankOf.size(), kNoReader);
  leastOwnNeedOfPair.assign(
      std::bit_ceil(std::max<std::size_t>(kLeastPairSlots, 2 * neededOf.size())), kNoReader);
}

const std::uint32_t* WholeListIndex::FirstCommon(std::int32_t index) const {
  return std::lower_bound(store.words.data() + store.starts[index],
                          store.words.data() + store.starts[index + 1], commonFrom);
}

bool WholeListIndex::ListedUnderAllWords(std::int32_t index) const {
  const std::uint32_t* end = store.words.data() + store.starts[index + 1];
  return neededOf[index] <= 1 || end - FirstCommon(index) > kMostCommonWords;
}

void WholeListIndex::OrderAddress(std::int32_t index, int needed, bool withKeys) {
  std::uint32_t* first = store.words.data() + store.starts[index];
  std::uint32_t* last = store.words.data() + store.starts[index + 1];
  SortByRank(first, last, placeOf.data() + store.starts[index]);
  neededOf[index] = static_cast<std::uint32_t>(std::max(needed, 0));
  anyListedUnderAll = anyListedUnderAll || ListedUnderAllWords(index);
  if (withKeys) NoteOwnKeys(index);
}

// A key's entries of the rest are read only by rows whose own key it is, and only those with
// as many words after the key as such a row needs beyond it: the least that any address whose
// own key it is needs beyond it is kept, so that entries no row can use are never entered.
void WholeListIndex::NoteOwnKeys(std::int32_t index) {
  ForEachKey(index, Keys::kOwn, [this, index](SplitLists& lists, const KeyPlace& place) {
    if (place.own) NoteOwnNeed(lists, place, NeededBeyond(neededOf[index], place.keyWords));
  });
}

// The words become their ranks, in rank order; beside each its place among the address's words
// as they came, where the address has few enough words for a byte to hold it.
void WholeListIndex::SortByRank(std::uint32_t* first, std::uint32_t* last, std::uint8_t* places) {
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
std::uint8_t* WholeListIndex::OwnNeedSlot(const SplitLists& lists, const KeyPlace& place) {
  if (&lists != &byPair) return &leastOwnNeedOfRare[*place.first];
  std::uint64_t mixed =
      (std::uint64_t{*place.first} << 32 | *(place.next - 1)) * 0x9E3779B97F4A7C15ULL;
  mixed ^= mixed >> 29;
  return &leastOwnNeedOfPair[mixed & (leastOwnNeedOfPair.size() - 1)];
}

void WholeListIndex::NoteOwnNeed(const SplitLists& lists, const KeyPlace& place,
                                 std::uint32_t need) {
  std::uint8_t* slot = OwnNeedSlot(lists, place);
  *slot = static_cast<std::uint8_t>(std::min<std::uint32_t>({*slot, need, kNeedMost}));
}

bool WholeListIndex::AnyRowReads(const SplitLists& lists, const KeyPlace& place,
                                 std::uint32_t wordsAfterKey) {
  return *OwnNeedSlot(lists, place) <= wordsAfterKey;
}

void WholeListIndex::MakeEntry(std::int32_t index, std::uint32_t keyWords,
                               const std::uint32_t* next) {
  const std::uint32_t* end = store.words.data() + store.starts[index + 1];
  entry.assign({static_cast<std::uint32_t>(index), NeededBeyond(neededOf[index], keyWords),
                static_cast<std::uint32_t>(end - next)});
  entry.insert(entry.end(), next, end);
}

void WholeListIndex::Enter(std::int32_t index) {
  const std::uint32_t* end = store.words.data() + store.starts[index + 1];
  ForEachKey(index, Keys::kAll, [this, index, end](SplitLists& lists, const KeyPlace& place) {
    const auto after = static_cast<std::uint32_t>(end - place.next);
    if (!place.own && !AnyRowReads(lists, place, after)) return;
    MakeEntry(index, place.keyWords, place.next);
    lists.Enter(place.key, place.own, after, entry);
  });
  const bool underAll = ListedUnderAllWords(index);
  if (!underAll && !anyListedUnderAll) return;
  for (std::uint32_t k = store.starts[index]; k < store.starts[index + 1]; ++k) {
    MakeEntry(index, 1, store.words.data() + k + 1);
    if (underAll) fewNeeded.Enter(store.words[k], true, 0, entry);
    if (anyListedUnderAll) everyone.Enter(store.words[k], true, 0, entry);
  }
}

// The row's lists are merged as they are read, and entries whose words cannot hold as many
// shared words as the pair needs are passed over.
void WholeListIndex::StartRow(std::int32_t index) {
  if (row >= 0) {
    for (std::uint32_t k = store.starts[row]; k < store.starts[row + 1]; ++k) {
      rowWords[store.words[k] / 64] = 0;
    }
  }
  row = index;
  for (std::uint32_t k = store.starts[index]; k < store.starts[index + 1]; ++k) {
    rowWords[store.words[k] / 64] |= std::uint64_t{1} << (store.words[k] % 64);
  }
  neededOfRow = neededOf[index];
  merge.Clear();
  // The keys are found first and their lists asked for all at once, so that their loads
  // overlap instead of following one another.
  rowKeys.clear();
  ForEachKey(index, Keys::kEntered, [this](SplitLists& lists, const KeyPlace& place) {
    lists.Prefetch(place.key);
    rowKeys.push_back({&lists, place});
  });
  for (const RowKey& key : rowKeys) {
    // Of the rest, the row needs only entries with as many words after the key as it needs
    // shared beyond it.
    const KeyPlace& place = key.place;
    key.lists->Parts(place.key, place.own, NeededBeyond(neededOfRow, place.keyWords),
                     RowRuns(place.keyWords, place.next));
  }
  const bool readsEveryone = ListedUnderAllWords(index);
  for (std::uint32_t k = store.starts[index]; k < store.starts[index + 1]; ++k) {
    fewNeeded.Parts(store.words[k], false, 0, RowRuns(1, store.words.data() + k + 1));
    if (readsEveryone)
      everyone.Parts(store.words[k], false, 0, RowRuns(1, store.words.data() + k + 1));
  }
  merge.Start(static_cast<std::uint32_t>(index));
  window.clear();
  nextInWindow = 0;
}

// The row's runs under a key of `keyWords` words followed by `next`, each tagged with what the
// row needs and holds beyond the key.
WholeListIndex::RunAdder WholeListIndex::RowRuns(std::uint32_t keyWords,
                                                 const std::uint32_t* next) {
  const auto after = static_cast<std::uint32_t>(store.words.data() + store.starts[row + 1] - next);
  return {&merge, {NeededBeyond(neededOfRow, keyWords), after}};
}

std::int32_t WholeListIndex::NextCandidate() {
  while (nextInWindow == window.size()) {
    if (!FillWindow()) return -1;
  }
  return static_cast<std::int32_t>(window[nextInWindow++]);
}

bool WholeListIndex::FillWindow() {
  nextInWindow = 0;
  auto sharesEnough = [this](const std::uint32_t* at, const RowBeyondKey& row) {
    return SharesEnough(at, row);
  };
  return merge.NextWindow(sharesEnough, window);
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
  const std::vector<std::uint32_t>& spelledAs = store.spelledAs;
  for (std::size_t k = 0; k < count; ++k) {
    const auto place = static_cast<std::uint32_t>(found[k] >> 32);
    const std::uint32_t word = spelledAs.empty() ? wordOfRank[static_cast<std::uint32_t>(found[k])]
                                                 : spelledAs[store.starts[outer] + place];
    shared.push_back(store.numbers.WordOf(word));
  }
  return true;
}

void WholeListIndex::FreeLists() {
  merge = AscendingMerge<EntryLayout, RowBeyondKey>();
  window = std::vector<std::uint32_t>();
  entry = std::vector<std::uint32_t>();
  rowKeys = std::vector<RowKey>();
  pairs = PairNumbers();
  byRareWord = SplitLists();
  byPair = SplitLists();
  fewNeeded = SplitLists();
  everyone = SplitLists();
  rowWords = std::vector<std::uint64_t>();
  row = -1;
  leastOwnNeedOfRare = std::vector<std::uint8_t>();
  leastOwnNeedOfPair = std::vector<std::uint8_t>();
  rankOf = std::vector<std::uint32_t>();
}
