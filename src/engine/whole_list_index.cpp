#include "engine/whole_list_index.h"

#include <bit>

#include "engine/address_source.h"

namespace {

// The bit that stands for a word in an address's sieve.
std::uint32_t BitOf(std::uint32_t rank) {
  return std::uint32_t{1} << (((rank * 0x9E3779B97F4A7C15ULL) >> 32) % 24);
}

std::uint64_t FineBitOf(std::uint32_t rank) {
  return std::uint64_t{1} << ((rank * 0xD6E8FEB86659FD93ULL) >> 58);
}

// Adds a word's bit to the layers of a row.
template <typename Bits>
void AddToLayers(std::vector<Bits>& layers, Bits bit) {
  for (Bits& layer : layers) {
    if ((layer & bit) == 0) {
      layer |= bit;
      return;
    }
  }
  layers.push_back(bit);
}

// How many of the row's words have their bit in the sieve: at least the words the two share.
template <typename Bits>
std::uint32_t WordsIn(const std::vector<Bits>& layers, Bits sieve) {
  std::uint32_t most = 0;
  for (const Bits layer : layers) most += static_cast<std::uint32_t>(std::popcount(sieve & layer));
  return most;
}

constexpr int kNeededShift = 24;
constexpr std::uint32_t kNeededMost = 255;

// An address with more common words than this is not listed under their pairs.
constexpr long kMostCommonWords = 40;

}  // namespace

WholeListIndex::WholeListIndex(const ExclusionList* excluded, std::uint32_t rareMost)
    : scratch(excluded), rareMost(rareMost), wordStarts{0} {}

bool WholeListIndex::Fetch(AddressSource& source, std::int32_t index, int& wordCount) {
  scratch.Free();
  if (!source.FetchWords(index, scratch, wordCount)) return false;
  KeepWordsOf(scratch.Root());
  wordStarts.push_back(static_cast<std::uint32_t>(words.size()));
  return true;
}

// The words of one address's index, each of them once.
void WholeListIndex::KeepWordsOf(const RbTreeNode* root) {
  walk.clear();
  if (root) walk.push_back(root);
  while (!walk.empty()) {
    const RbTreeNode* node = walk.back();
    walk.pop_back();
    const std::uint32_t number = numbers.NumberOf(node->Word());
    if (number >= frequency.size()) frequency.resize(number + 1, 0);
    ++frequency[number];
    words.push_back(number);
    if (node->GetLeft()) walk.push_back(node->GetLeft());
    if (node->GetRight()) walk.push_back(node->GetRight());
  }
}

// A counting sort by the number of addresses that have the word.
void WholeListIndex::RankWords() {
  scratch.Free();
  const std::uint32_t wordCount = numbers.Count();
  const std::uint32_t most =
      frequency.empty() ? 0 : *std::max_element(frequency.begin(), frequency.end());
  std::vector<std::uint32_t> firstOfFrequency(static_cast<std::size_t>(most) + 2, 0);
  for (std::uint32_t word = 0; word < wordCount; ++word) ++firstOfFrequency[frequency[word] + 1];
  for (std::size_t f = 1; f < firstOfFrequency.size(); ++f) {
    firstOfFrequency[f] += firstOfFrequency[f - 1];
  }
  commonFrom =
      firstOfFrequency[std::min<std::size_t>(std::size_t{rareMost} + 1, std::size_t{most} + 1)];
  rankOf.assign(wordCount, 0);
  for (std::uint32_t word = 0; word < wordCount; ++word) {
    rankOf[word] = firstOfFrequency[frequency[word]]++;
  }
  frequency = std::vector<std::uint32_t>();
  neededOf.assign(static_cast<std::size_t>(AddressCount()), 0);
  sieveOf.assign(static_cast<std::size_t>(AddressCount()), 0);
  fineSieveOf.assign(static_cast<std::size_t>(AddressCount()), 0);
}

const std::uint32_t* WholeListIndex::FirstCommon(std::int32_t index) const {
  return std::lower_bound(words.data() + wordStarts[index], words.data() + wordStarts[index + 1],
                          commonFrom);
}

bool WholeListIndex::ListedUnderAllWords(std::int32_t index) const {
  const std::uint32_t* end = words.data() + wordStarts[index + 1];
  return neededOf[index] <= 1 || end - FirstCommon(index) > kMostCommonWords;
}

void WholeListIndex::OrderAddress(std::int32_t index, int needed, bool withKeys) {
  std::uint32_t* first = words.data() + wordStarts[index];
  std::uint32_t* last = words.data() + wordStarts[index + 1];
  for (std::uint32_t* word = first; word != last; ++word) *word = rankOf[*word];
  std::sort(first, last);
  neededOf[index] = static_cast<std::uint32_t>(std::max(needed, 0));
  std::uint32_t sieve = std::min(neededOf[index], kNeededMost) << kNeededShift;
  for (std::uint32_t* word = first; word != last; ++word) {
    sieve |= BitOf(*word);
    fineSieveOf[index] |= FineBitOf(*word);
  }
  sieveOf[index] = sieve;
  if (!withKeys) return;
  pairStarts.push_back(static_cast<std::uint32_t>(pairsOf.size()));
  ForEachKey(index, true, [this](std::uint32_t key, bool own) { keyed.Count(key, own); });
  const bool underAll = ListedUnderAllWords(index);
  anyListedUnderAll = anyListedUnderAll || underAll;
  for (std::uint32_t* word = first; word != last; ++word) {
    if (underAll) fewNeeded.Count(*word, true);
    everyone.Count(*word, true);
  }
}

// The pairs' numbers are kept by address from here on: their table goes.
void WholeListIndex::MakeLists() {
  pairs = PairNumbers();
  keyed.Make();
  fewNeeded.Make();
  everyone.Make(anyListedUnderAll);
}

// Each entry is the address's number with its sieve above it.
void WholeListIndex::Enter(std::int32_t index) {
  const std::uint64_t entry =
      (std::uint64_t{sieveOf[index]} << 32) | static_cast<std::uint32_t>(index);
  ForEachKey(index, false,
             [this, entry](std::uint32_t key, bool own) { keyed.Enter(key, own, entry); });
  const bool underAll = ListedUnderAllWords(index);
  for (std::uint32_t k = wordStarts[index]; k < wordStarts[index + 1]; ++k) {
    if (underAll) fewNeeded.Enter(words[k], true, entry);
    everyone.Enter(words[k], true, entry);
  }
}

// The row's lists are merged as they are read, and entries whose sieve shows too few of the
// address's words for the pair's needed shared words (each shared word sets its bit on both
// sides) are passed over.
void WholeListIndex::StartRow(std::int32_t index) {
  rowLayers.clear();
  rowFineLayers.clear();
  for (std::uint32_t k = wordStarts[index]; k < wordStarts[index + 1]; ++k) {
    AddToLayers(rowLayers, BitOf(words[k]));
    AddToLayers(rowFineLayers, FineBitOf(words[k]));
  }
  neededOfRow = std::min(neededOf[index], kNeededMost);
  merge.Clear();
  auto add = [this](const std::uint64_t* first, const std::uint64_t* end) {
    merge.Add(first, end);
  };
  ForEachKey(index, false, [&](std::uint32_t key, bool own) { keyed.Parts(key, own, add); });
  const bool readsEveryone = ListedUnderAllWords(index);
  for (std::uint32_t k = wordStarts[index]; k < wordStarts[index + 1]; ++k) {
    fewNeeded.Parts(words[k], false, add);
    if (readsEveryone) everyone.Parts(words[k], false, add);
  }
  merge.Start();
}

std::int32_t WholeListIndex::NextCandidate() {
  std::uint64_t entry = 0;
  while (merge.Next(entry)) {
    const auto sieve = static_cast<std::uint32_t>(entry >> 32);
    const std::uint32_t needed = std::min(neededOfRow, sieve >> kNeededShift);
    if (WordsIn(rowLayers, sieve) < needed) continue;
    const auto other = static_cast<std::int32_t>(entry & 0xFFFFFFFFu);
    if (WordsIn(rowFineLayers, fineSieveOf[other]) < needed) continue;
    return other;
  }
  return -1;
}

// Both word lists are in rank order: one merge, given up once the words left cannot bring the
// count to `needed`.
int WholeListIndex::SharedWords(std::int32_t a, std::int32_t b, int needed) const {
  const std::uint32_t* x = words.data() + wordStarts[a];
  const std::uint32_t* xEnd = words.data() + wordStarts[a + 1];
  const std::uint32_t* y = words.data() + wordStarts[b];
  const std::uint32_t* yEnd = words.data() + wordStarts[b + 1];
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
