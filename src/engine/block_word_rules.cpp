#include "engine/block_word_rules.h"

#include <algorithm>

#include "engine/address_dir.h"
#include "engine/address_words.h"
#include "engine/spelling_slips.h"

namespace {

// Keeps, of every address's words, those `keep` says yes to, with what stands beside them;
// the addresses' starts follow.
template <typename Keep>
void KeepWords(AddressWords& words, Keep keep) {
  const bool spelled = !words.spelledAs.empty();
  std::uint32_t kept = 0;
  std::uint32_t from = 0;
  for (std::size_t address = 0; address + 1 < words.starts.size(); ++address) {
    const std::uint32_t to = words.starts[address + 1];
    for (std::uint32_t k = from; k < to; ++k) {
      if (!keep(static_cast<std::uint32_t>(address), k)) continue;
      words.words[kept] = words.words[k];
      if (spelled) words.spelledAs[kept] = words.spelledAs[k];
      ++kept;
    }
    from = to;
    words.starts[address + 1] = kept;
  }
  words.words.resize(kept);
  if (spelled) words.spelledAs.resize(kept);
}

void CountFrequencies(AddressWords& words) {
  std::fill(words.frequency.begin(), words.frequency.end(), 0);
  for (const std::uint32_t word : words.words) ++words.frequency[word];
}

}  // namespace

void BlockWordRules::ApplyTo(AddressWords& words, AddressDirNodeDynaArray& directory) {
  Clear();
  if (rules.spellingSlips) CompareBySlips(words);
  if (rules.commonWordsPercent > 0) LeaveOutCommonWords(words);
  if (rules.numbersAgree) NoteNumbers(words);
  for (std::int32_t address = 0; address < words.AddressCount(); ++address) {
    directory[static_cast<std::size_t>(address)].wordCount =
        static_cast<std::int32_t>(words.starts[address + 1] - words.starts[address]);
  }
}

// Each word becomes its representative, kept once for its address (where it first came), with
// the word the address wrote beside it.
void BlockWordRules::CompareBySlips(AddressWords& words) {
  const std::vector<std::uint32_t> representative =
      SlipRepresentatives(words.numbers, words.frequency);
  words.spelledAs = words.words;
  for (std::uint32_t& word : words.words) word = representative[word];
  std::vector<std::uint32_t> lastAddressOf(words.numbers.Count(), 0);
  KeepWords(words, [&](std::uint32_t address, std::uint32_t k) {
    std::uint32_t& last = lastAddressOf[words.words[k]];
    if (last == address + 1) return false;
    last = address + 1;
    return true;
  });
  CountFrequencies(words);
}

// More than P % of n addresses: 100 * frequency > P * n, in whole numbers.
void BlockWordRules::LeaveOutCommonWords(AddressWords& words) {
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
  KeepWords(words, [&](std::uint32_t, std::uint32_t k) { return !isCommon[words.words[k]]; });
  CountFrequencies(words);
}

void BlockWordRules::NoteNumbers(const AddressWords& words) {
  numberStarts.assign(1, 0);
  for (std::int32_t address = 0; address < words.AddressCount(); ++address) {
    const std::size_t first = numbers.size();
    for (std::uint32_t k = words.starts[address]; k < words.starts[address + 1]; ++k) {
      if (IsNumberWord(words.numbers.WordOf(words.words[k]))) numbers.push_back(words.words[k]);
    }
    std::sort(numbers.begin() + static_cast<long>(first), numbers.end());
    numberStarts.push_back(static_cast<std::uint32_t>(numbers.size()));
  }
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
