// The spelling slips of a block's words: which words are one edit apart, and the
// representative each word is compared by, chains included.

#include "engine/spelling_slips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/word_numbers.h"
#include "engine/worker_pool.h"

namespace {

TEST(SpellingSlipsTest, OneEditApartIsOneLetterInsertedDeletedReplacedOrTwoSwapped) {
  struct Case {
    const char* a;
    const char* b;
    bool apart;
  };
  const Case cases[] = {
      {"SMITH", "SMYTH", true},   {"SMITH", "SMITHS", true},  {"SMITH", "SMIT", true},
      {"SMITH", "SMTIH", true},   {"SMITH", "MSITH", true},   {"SMITH", "SMITH", false},
      {"SMITH", "SMYTJ", false},  {"SMITH", "SIMTHS", false}, {"ABCDE", "ACDBE", false},
      {"MÜLLER", "MÖLLER", true}, {"ΑΘΗΝΑ", "ΑΘΙΝΑ", true},   {"SMITH", "SMITHSS", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OneEditApart(c.a, c.b), c.apart) << c.a << " " << c.b;
    EXPECT_EQ(OneEditApart(c.b, c.a), c.apart) << c.b << " " << c.a;
  }
  EXPECT_TRUE(MaySlip("SMITH"));
  EXPECT_TRUE(MaySlip("ΑΘΗΝΑ"));  // five letters, ten bytes
  EXPECT_FALSE(MaySlip("LUND"));
  EXPECT_FALSE(MaySlip("ΑΘΗΝ"));  // four letters, eight bytes
  EXPECT_FALSE(MaySlip("12345"));
  EXPECT_TRUE(MaySlip("12345A"));
}

TEST(SpellingSlipsTest, AWordIsComparedByTheMostFrequentWordOfItsChain) {
  WordNumbers numbers;
  std::vector<std::uint32_t> frequency;
  const auto add = [&](const char* word, std::uint32_t count) {
    numbers.NumberOf(word);
    frequency.push_back(count);
  };
  add("SMYTH", 2);     // 0 -> SMITH
  add("SMITH", 40);    // 1 -> SMITHS, its more frequent neighbour
  add("SMITHS", 50);   // 2
  add("JONATHON", 1);  // 3: as frequent as JONATHAN and met first
  add("JONATHAN", 1);  // 4 -> JONATHON
  add("LUND", 9);      // 5, too short
  add("LUNT", 1);      // 6
  add("12345", 9);     // 7, a number
  add("12346", 1);     // 8
  const std::vector<std::uint32_t> representative = SlipRepresentatives(numbers, frequency);
  const std::vector<std::uint32_t> expected = {2, 2, 2, 3, 3, 5, 6, 7, 8};
  EXPECT_EQ(representative, expected);
}

// Words over three letters, so that most have neighbours one edit away and the forms of many
// words share their hashes' high bits, against every pair compared one by one: each word's
// best neighbour (the most frequent, the first of equals), followed to the end of its chain.
TEST(SpellingSlipsTest, TheRepresentativesAreThoseOfEveryPairComparedOneByOne) {
  WordNumbers numbers;
  std::vector<std::uint32_t> frequency;
  std::uint32_t random = 12345;
  const auto next = [&random] { return random = random * 1103515245u + 12345u; };
  for (int k = 0; k < 3000; ++k) {
    std::string word;
    const std::size_t length = 4 + (next() >> 16) % 4;
    for (std::size_t c = 0; c < length; ++c) word += "ABC"[(next() >> 16) % 3];
    if (numbers.NumberOf(word) + 1 > frequency.size()) frequency.push_back((next() >> 16) % 5);
  }
  const std::uint32_t count = numbers.Count();
  const auto better = [&frequency](std::uint32_t a, std::uint32_t b) {
    return frequency[a] > frequency[b] || (frequency[a] == frequency[b] && a < b);
  };
  std::vector<std::uint32_t> expected(count);
  for (std::uint32_t a = 0; a < count; ++a) {
    expected[a] = a;
    if (frequency[a] == 0 || !MaySlip(numbers.WordOf(a))) continue;
    for (std::uint32_t b = 0; b < count; ++b) {
      if (frequency[b] == 0 || !MaySlip(numbers.WordOf(b))) continue;
      if (OneEditApart(numbers.WordOf(a), numbers.WordOf(b)) && better(b, expected[a])) {
        expected[a] = b;
      }
    }
  }
  for (std::uint32_t& word : expected) {
    while (expected[word] != word) word = expected[word];
  }
  ASSERT_GT(count, 1000u);
  EXPECT_EQ(SlipRepresentatives(numbers, frequency), expected);
}

// Words of ASCII and two-byte letters, most with slips among them, shared by any number of
// workers: the buckets of forms and the pairs found fall differently, the representatives not.
TEST(SpellingSlipsTest, AnyNumberOfWorkersGivesTheSameRepresentatives) {
  WordNumbers numbers;
  std::vector<std::uint32_t> frequency;
  std::uint32_t random = 777;
  const auto next = [&random] { return (random = random * 1103515245u + 12345u) >> 16; };
  const char* const letters[] = {"A", "B", "C", "Ä", "É"};
  for (int k = 0; k < 6000; ++k) {
    std::string word;
    const std::size_t length = 5 + next() % 4;
    for (std::size_t c = 0; c < length; ++c) word += letters[next() % 5];
    if (numbers.NumberOf(word) + 1 > frequency.size()) frequency.push_back(next() % 6);
  }
  const std::vector<std::uint32_t> alone = SlipRepresentatives(numbers, frequency);
  std::size_t standing = 0;
  for (std::uint32_t word = 0; word < alone.size(); ++word) standing += alone[word] != word;
  ASSERT_GT(standing, alone.size() / 4);
  for (const int workers : {1, 2, 3, 15}) {
    WorkerPool pool(workers);
    EXPECT_EQ(SlipRepresentatives(numbers, frequency, pool), alone) << workers << " workers";
  }
}

}  // namespace
