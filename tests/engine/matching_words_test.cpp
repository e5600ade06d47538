/*
 * Holds StrToList and MatchingWords to a slow reference that applies the same rule with string
 * sets. Each pair of texts goes through both, and the word lists, the shared words with their
 * order, and the ratio must be equal. The pairs come from a table of edge cases, from seeded
 * random texts and from several threads at once. The reference itself uses WordSplitter,
 * RemovePunct and ExclusionList, so a change in those moves the expected answers too.
 */
#include "engine/matching_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/exclusion_list.h"
#include "engine/words.h"

namespace {

using Words = std::vector<std::string>;

// The word list as it was first written: the whole text without its punctuation, cut by the
// splitter, each word looked up in a set of strings. Slow, but plainly the rule.
Words ReferenceList(const std::string& text, const ExclusionList* excluded) {
  Words words;
  std::unordered_set<std::string> seen;
  WordSplitter splitter([&](const std::string& word) {
    if (excluded && excluded->Contains(word)) return;
    // insert reports true only for a word not met before, so the list keeps first occurrences in
    // text order.
    if (seen.insert(word).second) words.push_back(word);
  });
  splitter.Take(RemovePunct(text));
  return words;
}

struct Shared {
  Words words;
  // Stays 0 when the shorter list is empty, since nothing is divided then.
  float ratio = 0;
};

Shared ReferenceShared(const std::string& text1, const std::string& text2,
                       const ExclusionList* excluded) {
  const Words list1 = ReferenceList(text1, excluded);
  const Words list2 = ReferenceList(text2, excluded);
  // The shorter list is walked and sets the order of the shared words. On equal lengths it is the
  // second text's: "A B C" against "C B A" gives C, B, A.
  const Words& outer = list1.size() < list2.size() ? list1 : list2;
  const Words& inner = list1.size() < list2.size() ? list2 : list1;
  const std::unordered_set<std::string> innerWords(inner.begin(), inner.end());
  Shared shared;
  for (const std::string& word : outer) {
    if (innerWords.count(word)) shared.words.push_back(word);
  }
  // The share is taken of the shorter list: of W120, W7, W300 and W3 against W0 to W149 three are
  // found, which gives 0.75.
  if (!outer.empty()) shared.ratio = static_cast<float>(shared.words.size()) / outer.size();
  return shared;
}

Shared Computed(const std::string& text1, const std::string& text2, const ExclusionList* excluded) {
  Shared shared;
  MatchingWords(&text1, &text2, &shared.words, &shared.ratio, excluded);
  return shared;
}

// Both lists and the shared words agree with the reference, to the bit of the ratio.
void ExpectAsReference(const std::string& text1, const std::string& text2,
                       const ExclusionList* excluded) {
  SCOPED_TRACE(testing::PrintToString(text1) + " | " + testing::PrintToString(text2));
  EXPECT_EQ(StrToList(text1, excluded), ReferenceList(text1, excluded));
  EXPECT_EQ(StrToList(text2, excluded), ReferenceList(text2, excluded));
  const Shared expected = ReferenceShared(text1, text2, excluded);
  const Shared computed = Computed(text1, text2, excluded);
  EXPECT_EQ(computed.words, expected.words);
  // An exact comparison of floats, which holds only while both sides divide the same counts in the
  // same precision.
  EXPECT_EQ(computed.ratio, expected.ratio);
}

ExclusionList ExcludingSome() {
  ExclusionList excluded;
  // Exclusion counts case, so b1 leaves B1 in. AB and b1 can also be spelled from the letters
  // RandomText uses, so random texts meet the exclusions.
  for (const char* word : {"THE", "AB", "b1", "ST"}) excluded.Add(word);
  return excluded;
}

// `count` distinct words W0, W1, ..., each followed by a blank.
std::string NumberedWords(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i) text += "W" + std::to_string(i) + " ";
  return text;
}

TEST(MatchingWordsAsReference, TrickyTexts) {
  const std::string longWord(60, 'q');
  // 48 bytes that differ from 48 times Q only in the last one, so neither the length nor the
  // leading bytes tell the two words apart.
  const std::string nearlyLong = std::string(47, 'Q') + "X";
  // The repeats at the end must be recognised among 150 words already listed.
  const std::string many = NumberedWords(0, 150) + "W3 W149 w7\n";
  struct Case {
    const char* name;
    std::string text1;
    std::string text2;
  };
  // clang-format off
  const Case cases[] = {
      {"punctuation at both ends", "-ABC DEF-", "ABC DEF\n"},
      {"a word ended only by the last byte", "ABC DEF.", "ABC DEF "},
      {"punctuation at the last byte after a blank", "ABC DEF .", ".ABC DEF"},
      {"a single punctuation byte", ".", "-"},
      {"two punctuation bytes", "A.", ".A."},
      {"runs of punctuation", "A..B--C,,D\n", "D;;C::B\n"},
      {"non-text bytes separate", "AB\x01" "CD\x7F" "EF\xE9GH\t", "CD EF GH AB\n"},
      {"NUL separates", std::string("AB\0CD\0", 6), "CD AB\n"},
      {"NUL at the ends", std::string("\0AB CD \0", 8), std::string("AB\0", 3)},
      {"repeated words", "A A B A B C\n", "C C B\n"},
      {"case", "smith Jones sMiTh\n", "SMITH JONES\n"},
      {"excluded words", "THE ST AB B1 KEEP\n", "the st ab b1 keep\n"},
      {"equal lengths", "A B C\n", "C B A\n"},
      {"first shorter", "C A\n", "A B C\n"},
      {"both empty", "", ""},
      {"one empty", "", "ABC\n"},
      {"no separator at all", "ABC", "ABC"},
      {"only separators", " \r\n\t.,", "\n\n"},
      {"line ends", "ONE\rTWO\r\nTHREE\n", "THREE\r\nTWO\rONE\n"},
      {"more than a hundred distinct words", many, NumberedWords(100, 80) + "\n"},
      {"many words against a few", "W120 W7 W300 W3\n", many},
      {"a word longer than 48 bytes", longWord + " " + longWord + "Z " + longWord + "\n",
       longWord + "Z " + longWord + "\n"},
      {"words alike in their first bytes", "ABCDEFGH ABCDEFGI ABCDEFG ABCDEFGH\n",
       "ABCDEFGI ABCDEFGHI ABCDEFG\n"},
      {"long words of one length", nearlyLong + " " + std::string(48, 'Q') + "\n",
       std::string(48, 'Q') + " " + nearlyLong + "\n"},
      {"digits", "12 B 12-B 1343\n", "1343 12 B\n"},
  };
  // clang-format on
  const ExclusionList excluded = ExcludingSome();
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ExpectAsReference(row.text1, row.text2, &excluded);
    ExpectAsReference(row.text1, row.text2, nullptr);
    // Swapping the texts changes which list is walked when the lengths are equal, and so the
    // expected order.
    ExpectAsReference(row.text2, row.text1, &excluded);
  }
}

// Texts from a few letters, digits, blanks, line ends, punctuation and non-text bytes, so that
// words repeat, differ in case and meet punctuation at either end.
std::string RandomText(std::mt19937& random) {
  // The explicit length of 14 keeps the NUL and the two bytes after it; without it the alphabet
  // would end at the apostrophe.
  static const std::string alphabet("aAbB1 \n\r.-'\0\x01\xE9", 14);
  // Lengths run from 0 to 39, so empty texts occur as well.
  const std::size_t length = random() % 40;
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
  return text;
}

TEST(MatchingWordsAsReference, RandomTexts) {
  // The fixed seed makes a failing pair come up again in the next run.
  std::mt19937 random(20261224);
  const ExclusionList excluded = ExcludingSome();
  for (int i = 0; i < 4000; ++i) {
    const std::string text1 = RandomText(random);
    // About one pair in four is a text against itself, where every listed word is shared.
    const std::string text2 = random() % 4 == 0 ? text1 : RandomText(random);
    ExpectAsReference(text1, text2, i % 2 ? &excluded : nullptr);
    // Stops at the first pair that differs, so that one fault does not print thousands of
    // failures.
    if (HasFailure()) return;
  }
}

// The working room is per thread: finders on several threads at once get their own answers.
TEST(MatchingWordsAsReference, ThreadsAtOnce) {
  const ExclusionList excluded = ExcludingSome();
  // One slot per thread, written by that thread alone, so the counting needs no lock.
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < mismatches.size(); ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs; the rest
    // is shared by reference and outlives the threads.
    threads.emplace_back([&, t] {
      std::mt19937 random(static_cast<std::uint32_t>(t + 1));
      for (int i = 0; i < 1000; ++i) {
        const std::string text1 = RandomText(random) + NumberedWords(0, i % 30);
        // The numbered parts overlap by varying amounts: i = 10 puts W0 to W9 against W3 to W22.
        const std::string text2 = RandomText(random) + NumberedWords(i % 7, 20);
        const Shared expected = ReferenceShared(text1, text2, &excluded);
        const Shared computed = Computed(text1, text2, &excluded);
        if (computed.words != expected.words || computed.ratio != expected.ratio) ++mismatches[t];
      }
    });
  }
  // The joins must come before the counts are read, and before the thread objects are destroyed,
  // which would end the program if one were still joinable.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
