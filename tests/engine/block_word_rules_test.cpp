// The rules that look at a block's words as a whole: what they make of a generated block with
// slips, common words and numbers, and that any number of workers makes the same of it.

#include "engine/block_word_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/address_dir.h"
#include "engine/address_words.h"
#include "engine/spelling_slips.h"
#include "engine/worker_pool.h"

namespace {

using Block = std::vector<std::vector<std::string>>;

// Streets and towns with slips of them, a word in most addresses, house numbers; a few
// addresses with two spellings of one street, and one long address whose many words are
// slips of one another after more than a few numbers.
Block GeneratedBlock() {
  const std::vector<std::string> streets = {"WILLOWBROOK", "WILOWBROOK", "WILLOWBRROK",
                                            "HAWTHORNE",   "HAWTHRONE",  "HAWTHORN",
                                            "KINGSWAY",    "KINGSWAT",   "MÜHLENWEG",
                                            "MÜHLENWG",    "ÅKERSGATAN", "ÅKERSGATA"};
  const std::vector<std::string> towns = {"LEEDS", "BRISTOL", "BRISTLO", "CARDIFF", "OXFORD"};
  const std::vector<std::string> numbers = {"12", "7", "350", "12A", "0042", "8"};
  std::uint32_t random = 4242;
  const auto next = [&random](std::size_t below) {
    random = random * 1103515245u + 12345u;
    return (random >> 16) % below;
  };
  Block block;
  for (int k = 0; k < 700; ++k) {
    std::vector<std::string> address;
    if (next(5) != 0) address.push_back(numbers[next(numbers.size())]);
    address.push_back(streets[next(streets.size())]);
    if (next(8) == 0) address.push_back(streets[next(streets.size())]);
    if (next(10) < 6) address.push_back("ROAD");
    address.push_back(towns[next(towns.size())]);
    if (next(6) == 0) address.push_back(numbers[next(numbers.size())]);
    block.push_back(address);
  }
  std::vector<std::string>& longOne = block[350];
  for (int k = 0; k < 40; ++k) longOne.push_back(std::to_string(1000 + k));
  for (char c = 'A'; c <= 'T'; ++c) longOne.push_back(std::string("FIELDS") + c);
  return block;
}

AddressWords Read(const Block& block) {
  AddressWords words(nullptr);
  for (std::size_t address = 0; address < block.size(); ++address) {
    for (const std::string& word : block[address]) words.Add(word, static_cast<int>(address));
    words.EndAddress();
  }
  words.EndReading();
  return words;
}

// Everything the rules leave for the search.
struct Ruled {
  std::vector<std::uint32_t> words, spelledAs, starts, frequency;
  std::vector<std::string> common;
  std::vector<int> wordCounts;
  std::vector<bool> numbersAgree;  // of every pair
};

void ExpectSame(const Ruled& ruled, const Ruled& expected) {
  EXPECT_EQ(ruled.words, expected.words);
  EXPECT_EQ(ruled.spelledAs, expected.spelledAs);
  EXPECT_EQ(ruled.starts, expected.starts);
  EXPECT_EQ(ruled.frequency, expected.frequency);
  EXPECT_EQ(ruled.common, expected.common);
  EXPECT_EQ(ruled.wordCounts, expected.wordCounts);
  EXPECT_TRUE(ruled.numbersAgree == expected.numbersAgree);
}

// The rules applied on `workers` workers; 0 for the call without a pool.
Ruled Apply(const Block& block, const MatchingRules& rules, int workers) {
  AddressWords words = Read(block);
  AddressDirNodeDynaArray directory;
  directory.Grow(block.size() - 1);
  BlockWordRules wordRules(rules);
  if (workers == 0) {
    wordRules.ApplyTo(words, directory);
  } else {
    WorkerPool pool(workers);
    wordRules.ApplyTo(words, directory, pool);
  }
  const auto copy = [](const UnfilledVector<std::uint32_t>& from) {
    return std::vector<std::uint32_t>(from.begin(), from.end());
  };
  Ruled ruled{copy(words.words),
              copy(words.spelledAs),
              copy(words.starts),
              words.frequency,
              wordRules.CommonWords(),
              {},
              {}};
  const auto n = static_cast<std::int32_t>(block.size());
  for (std::int32_t a = 0; a < n; ++a) {
    ruled.wordCounts.push_back(directory[static_cast<std::size_t>(a)].wordCount);
    for (std::int32_t b = 0; b < n; ++b) ruled.numbersAgree.push_back(wordRules.NumbersAgree(a, b));
  }
  return ruled;
}

MatchingRules Rules(bool slips, int commonPercent, bool numbers) {
  MatchingRules rules;
  rules.spellingSlips = slips;
  rules.commonWordsPercent = commonPercent;
  rules.numbersAgree = numbers;
  return rules;
}

TEST(BlockWordRulesTest, AnyNumberOfWorkersLeavesTheSameWords) {
  const Block block = GeneratedBlock();
  const MatchingRules cases[] = {Rules(true, 0, false), Rules(false, 20, false),
                                 Rules(false, 0, true), Rules(true, 20, true)};
  for (const MatchingRules& rules : cases) {
    SCOPED_TRACE(testing::Message()
                 << "slips " << rules.spellingSlips << " common " << rules.commonWordsPercent
                 << " numbers " << rules.numbersAgree);
    const Ruled alone = Apply(block, rules, 0);
    for (const int workers : {1, 2, 3, 15}) {
      SCOPED_TRACE(testing::Message() << workers << " workers");
      ExpectSame(Apply(block, rules, workers), alone);
    }
  }
}

// Against the rules followed address by address: each word becomes its representative, kept
// where it first came with the word written there; the representatives in more than 20 % of
// the addresses go, the most frequent first; each word's frequency is the addresses that keep
// it; the numbers agree when either address has none or they share one.
TEST(BlockWordRulesTest, TheWordsAreTheRepresentativesFirstMetLessTheCommonOnes) {
  const Block block = GeneratedBlock();
  const AddressWords read = Read(block);
  const std::vector<std::uint32_t> representative =
      SlipRepresentatives(read.numbers, read.frequency);
  std::vector<std::vector<std::uint32_t>> kept(block.size()), spelled(block.size());
  std::vector<std::uint32_t> frequency(read.numbers.Count(), 0);
  for (std::size_t address = 0; address < block.size(); ++address) {
    for (std::uint32_t k = read.starts[address]; k < read.starts[address + 1]; ++k) {
      const std::uint32_t word = representative[read.words[k]];
      if (std::find(kept[address].begin(), kept[address].end(), word) != kept[address].end()) {
        continue;
      }
      kept[address].push_back(word);
      spelled[address].push_back(read.words[k]);
      ++frequency[word];
    }
  }
  std::vector<std::uint32_t> common;
  for (std::uint32_t word = 0; word < frequency.size(); ++word) {
    if (frequency[word] * 100 > 20 * block.size()) common.push_back(word);
  }
  std::stable_sort(common.begin(), common.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return frequency[a] > frequency[b]; });
  ASSERT_GE(common.size(), 2u);  // ROAD, and a town or a street
  Ruled expected{{}, {}, {0}, frequency, {}, {}, {}};
  for (const std::uint32_t word : common) {
    expected.common.emplace_back(read.numbers.WordOf(word));
    expected.frequency[word] = 0;
  }
  std::vector<std::set<std::string>> numbers(block.size());
  for (std::size_t address = 0; address < block.size(); ++address) {
    for (std::size_t k = 0; k < kept[address].size(); ++k) {
      if (std::find(common.begin(), common.end(), kept[address][k]) != common.end()) continue;
      expected.words.push_back(kept[address][k]);
      expected.spelledAs.push_back(spelled[address][k]);
      const std::string word(read.numbers.WordOf(kept[address][k]));
      if (IsNumberWord(word)) numbers[address].insert(word);
    }
    expected.starts.push_back(static_cast<std::uint32_t>(expected.words.size()));
    expected.wordCounts.push_back(
        static_cast<int>(expected.starts[address + 1] - expected.starts[address]));
  }
  for (const std::set<std::string>& a : numbers) {
    for (const std::set<std::string>& b : numbers) {
      const bool shared =
          std::any_of(a.begin(), a.end(), [&](const std::string& n) { return b.count(n) != 0; });
      expected.numbersAgree.push_back(a.empty() || b.empty() || shared);
    }
  }
  EXPECT_GT(kept[350].size(), 41u);
  EXPECT_LT(kept[350].size(), block[350].size());  // the long address's slips are one word
  ExpectSame(Apply(block, Rules(true, 20, true), 3), expected);
}

}  // namespace
