#include "engine/block_word_rules.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <unordered_set>

#include "engine/address_dir.h"
#include "engine/address_words.h"
#include "engine/spelling_slips.h"
#include "engine/worker_pool.h"

namespace {

// Keeps, of the words of the addresses [from, to), whose words start at `first`, those `keep`
// says yes to, with what stands beside them, at the front of those words; the addresses' starts
// follow. Gives the words kept.
template <typename Keep>
std::uint32_t KeepInShare(AddressWords& words, std::size_t from, std::size_t to,
                          std::uint32_t first, Keep& keep) {
  const bool spelled = !words.spelledAs.empty();
  std::uint32_t* const kept = words.words.data();
  std::uint32_t at = first;
  std::uint32_t wordFrom = first;
  for (std::size_t address = from; address < to; ++address) {
    const std::uint32_t addressFirst = at;
    const std::uint32_t wordTo = words.starts[address + 1];
    for (std::uint32_t k = wordFrom; k < wordTo; ++k) {
      if (!keep(words.words[k], kept + addressFirst, kept + at)) continue;
      words.words[at] = words.words[k];
      if (spelled) words.spelledAs[at] = words.spelledAs[k];
      ++at;
    }
    wordFrom = wordTo;
    words.starts[address + 1] = at;
  }
  return at - first;
}

// The words each share kept move down behind those of the shares before it, in order (each to
// lower places, so one array holds them throughout), and the shares' starts follow.
void MoveSharesDown(AddressWords& words, WorkerPool& pool, const std::vector<std::uint32_t>& first,
                    const std::vector<std::uint32_t>& kept) {
  std::vector<std::uint32_t> down(first.size(), 0);
  std::uint32_t end = 0;
  for (std::size_t share = 0; share < first.size(); ++share) {
    down[share] = first[share] - end;
    if (down[share] != 0) {
      const auto move = [&](UnfilledVector<std::uint32_t>& array) {
        std::copy_n(array.begin() + first[share], kept[share], array.begin() + end);
      };
      move(words.words);
      if (!words.spelledAs.empty()) move(words.spelledAs);
    }
    end += kept[share];
  }
  words.words.resize(end);
  if (!words.spelledAs.empty()) words.spelledAs.resize(end);
  pool.RunOnShares(static_cast<std::size_t>(words.AddressCount()),
                   [&](int worker, std::size_t from, std::size_t to) {
                     const std::uint32_t by = down[static_cast<std::size_t>(worker)];
                     for (std::size_t address = from; address < to; ++address) {
                       words.starts[address + 1] -= by;
                     }
                   });
}

// Keeps, of every address's words, those keeps[worker] says yes to on the worker that takes
// the address (given the word and the words of its address kept so far), with what stands
// beside them; the addresses' starts follow. Each worker keeps the words of its share of the
// addresses at the front of the share's words, and the shares then move down in order.
template <typename Keep>
void KeepWords(AddressWords& words, WorkerPool& pool, std::vector<Keep>& keeps) {
  const auto addresses = static_cast<std::size_t>(words.AddressCount());
  const auto shares = static_cast<std::size_t>(pool.Size());
  std::vector<std::uint32_t> first(shares);
  std::vector<std::uint32_t> kept(shares);
  // Read before the workers start: each share's first start is written by the share before.
  for (std::size_t share = 0; share < shares; ++share) {
    first[share] = words.starts[pool.ShareStart(addresses, static_cast<int>(share))];
  }
  pool.RunOnShares(addresses, [&](int worker, std::size_t from, std::size_t to) {
    const auto share = static_cast<std::size_t>(worker);
    kept[share] = KeepInShare(words, from, to, first[share], keeps[share]);
  });
  MoveSharesDown(words, pool, first, kept);
}

// An address's word that is not among its words kept before it: looked for among them while
// they are few, and in a set of them past that, so that a long address costs no square of its
// words. Notes each word it turns down.
class FirstOfAddress {
 public:
  bool operator()(std::uint32_t word, const std::uint32_t* keptFirst,
                  const std::uint32_t* keptEnd) {
    const bool first = keptEnd - keptFirst < kFew ? std::find(keptFirst, keptEnd, word) == keptEnd
                                                  : NotSeen(word, keptFirst, keptEnd);
    if (!first) turnedDown.push_back(word);
    return first;
  }

  std::vector<std::uint32_t> turnedDown;

 private:
  static constexpr std::ptrdiff_t kFew = 32;

  // A store's words are stored one address after the other, so where an address's kept words
  // start tells it from the other addresses past the few.
  bool NotSeen(std::uint32_t word, const std::uint32_t* keptFirst, const std::uint32_t* keptEnd) {
    if (seenOf != keptFirst) {
      seen.clear();
      seen.insert(keptFirst, keptEnd);
      seenOf = keptFirst;
    }
    return seen.insert(word).second;
  }

  std::unordered_set<std::uint32_t> seen;
  const std::uint32_t* seenOf = nullptr;
};

// A word that is not common.
struct NotCommon {
  bool operator()(std::uint32_t word, const std::uint32_t*, const std::uint32_t*) const {
    return !(*isCommon)[word];
  }
  const std::vector<bool>* isCommon;
};

// Each address had its words once and `frequency` counted them, so a representative is in the
// addresses that had a word it stands for, less those that had two (each turned down once).
void CountByRepresentatives(AddressWords& words, const std::vector<std::uint32_t>& representative,
                            const std::vector<FirstOfAddress>& keeps) {
  for (std::uint32_t word = 0; word < words.numbers.Count(); ++word) {
    const std::uint32_t stands = representative[word];
    if (stands == word) continue;
    words.frequency[stands] += words.frequency[word];
    words.frequency[word] = 0;
  }
  for (const FirstOfAddress& keep : keeps) {
    for (const std::uint32_t word : keep.turnedDown) --words.frequency[word];
  }
}

}  // namespace

void BlockWordRules::ApplyTo(AddressWords& words, AddressDirNodeDynaArray& directory) {
  WorkerPool one(1);
  ApplyTo(words, directory, one);
}

void BlockWordRules::ApplyTo(AddressWords& words, AddressDirNodeDynaArray& directory,
                             WorkerPool& pool) {
  Clear();
  if (rules.spellingSlips) CompareBySlips(words, pool);
  if (rules.commonWordsPercent > 0) LeaveOutCommonWords(words, pool);
  if (rules.numbersAgree) NoteNumbers(words, pool);
  pool.RunOnShares(static_cast<std::size_t>(words.AddressCount()), [&](int, std::size_t from,
                                                                       std::size_t to) {
    for (std::size_t address = from; address < to; ++address) {
      directory[address].wordCount =
          static_cast<std::int32_t>(words.starts[address + 1] - words.starts[address]);
    }
  });
}

// Each word becomes its representative, kept once for its address (where it first came), with
// the word the address wrote beside it.
void BlockWordRules::CompareBySlips(AddressWords& words, WorkerPool& pool) {
  const std::vector<std::uint32_t> representative =
      SlipRepresentatives(words.numbers, words.frequency, pool);
  words.spelledAs.resize(words.words.size());
  pool.RunOnShares(words.words.size(), [&](int, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      words.spelledAs[k] = words.words[k];
      words.words[k] = representative[words.words[k]];
    }
  });
  std::vector<FirstOfAddress> keeps(static_cast<std::size_t>(pool.Size()));
  KeepWords(words, pool, keeps);
  CountByRepresentatives(words, representative, keeps);
}

// More than P % of n addresses: 100 * frequency > P * n, in whole numbers. Leaving them out
// leaves the other words in as many addresses as before.
void BlockWordRules::LeaveOutCommonWords(AddressWords& words, WorkerPool& pool) {
  const auto addresses = static_cast<std::uint64_t>(words.AddressCount());
  const auto percent = static_cast<std::uint64_t>(rules.commonWordsPercent);
  std::vector<std::uint32_t> common;
  for (std::uint32_t word = 0; word < words.numbers.Count(); ++word) {
    if (std::uint64_t{words.frequency[word]} * 100 > percent * addresses) common.push_back(word);
  }
  if (common.empty()) return;
  std::stable_sort(common.begin(), common.end(), [&words](std::uint32_t a, std::uint32_t b) {
    return words.frequency[a] > words.frequency[b];
  });
  std::vector<bool> isCommon(words.numbers.Count(), false);
  for (const std::uint32_t word : common) {
    isCommon[word] = true;
    commonWords.emplace_back(words.numbers.WordOf(word));
  }
  std::vector<NotCommon> keeps(static_cast<std::size_t>(pool.Size()), NotCommon{&isCommon});
  KeepWords(words, pool, keeps);
  for (const std::uint32_t word : common) words.frequency[word] = 0;
}

// Each worker counts the number words of its share of the addresses, then notes them at its
// place, each address's ascending.
void BlockWordRules::NoteNumbers(const AddressWords& words, WorkerPool& pool) {
  std::vector<std::uint8_t> isNumber(words.numbers.Count());
  pool.RunOnShares(isNumber.size(), [&](int, std::size_t from, std::size_t to) {
    for (std::size_t word = from; word < to; ++word) {
      isNumber[word] = IsNumberWord(words.numbers.WordOf(static_cast<std::uint32_t>(word))) ? 1 : 0;
    }
  });
  const auto addresses = static_cast<std::size_t>(words.AddressCount());
  std::vector<std::uint32_t> shareFirst(static_cast<std::size_t>(pool.Size()) + 1, 0);
  pool.RunOnShares(addresses, [&](int worker, std::size_t from, std::size_t to) {
    std::uint32_t count = 0;
    for (std::uint32_t k = words.starts[from]; k < words.starts[to]; ++k) {
      count += isNumber[words.words[k]];
    }
    shareFirst[static_cast<std::size_t>(worker) + 1] = count;
  });
  std::partial_sum(shareFirst.begin(), shareFirst.end(), shareFirst.begin());
  numbers.resize(shareFirst.back());
  numberStarts.assign(addresses + 1, 0);
  pool.RunOnShares(addresses, [&](int worker, std::size_t from, std::size_t to) {
    std::uint32_t at = shareFirst[static_cast<std::size_t>(worker)];
    for (std::size_t address = from; address < to; ++address) {
      const std::uint32_t first = at;
      for (std::uint32_t k = words.starts[address]; k < words.starts[address + 1]; ++k) {
        if (isNumber[words.words[k]] != 0) numbers[at++] = words.words[k];
      }
      std::sort(numbers.begin() + first, numbers.begin() + at);
      numberStarts[address + 1] = at;
    }
  });
}

bool BlockWordRules::NumbersAgree(std::int32_t a, std::int32_t b) const {
  if (!rules.numbersAgree) return true;
  const std::uint32_t* x = numbers.data() + numberStarts[a];
  const std::uint32_t* xEnd = numbers.data() + numberStarts[a + 1];
  const std::uint32_t* y = numbers.data() + numberStarts[b];
  const std::uint32_t* yEnd = numbers.data() + numberStarts[b + 1];
  if (x == xEnd || y == yEnd) return true;
  while (x != xEnd && y != yEnd) {
    if (*x == *y) return true;
    if (*x < *y) {
      ++x;
    } else {
      ++y;
    }
  }
  return false;
}

void BlockWordRules::Clear() {
  commonWords.clear();
  numbers.clear();
  numberStarts.clear();
}

void SharedWordsAsRead(const AddressWords& words, std::int32_t a, std::int32_t b,
                       std::vector<std::string_view>& shared) {
  const std::uint32_t countA = words.starts[a + 1] - words.starts[a];
  const std::uint32_t countB = words.starts[b + 1] - words.starts[b];
  const std::int32_t outer = countA < countB ? a : b;
  const std::int32_t inner = outer == a ? b : a;
  const auto begin = words.words.begin();
  const auto innerFirst = begin + words.starts[inner];
  const auto innerLast = begin + words.starts[inner + 1];
  for (std::uint32_t k = words.starts[outer]; k < words.starts[outer + 1]; ++k) {
    if (std::find(innerFirst, innerLast, words.words[k]) == innerLast) continue;
    const std::uint32_t spelled = words.spelledAs.empty() ? words.words[k] : words.spelledAs[k];
    shared.push_back(words.numbers.WordOf(spelled));
  }
}
