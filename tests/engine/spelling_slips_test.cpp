// The spelling slips of a block's words: which words are one edit apart, and the
// representative each word is compared by, chains included.

#include "engine/spelling_slips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/word_numbers.h"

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

}  // namespace
