/*
 * Checks how address text becomes words. One table of texts goes through three routes, the bare
 * WordSplitter, StrToWordList and counting with IndexWord, so that their differences over repeats,
 * exclusions and unfinished words show side by side. The remaining tests cover a pending word, the
 * trimming of punctuation, the class of each byte value, and Min and Max.
 */
#include "engine/words.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/rb_tree_node.h"

namespace {

using Words = std::vector<std::string>;

// The splitter goes away with any word still pending, so only words that a separator has ended
// come back: "SMITH" alone gives an empty list, "SMITH\n" gives one word.
Words SplitWords(const std::string& text) {
  Words words;
  WordSplitter splitter([&](const std::string& word) { words.push_back(word); });
  splitter.Take(text);
  return words;
}

// The word count of an address whose words are indexed, as the address readers take it: an
// excluded word does not count, nor does a word the index already records for the address.
int IndexedWordCount(const std::string& text, const std::set<std::string>& excluded) {
  // The tree starts empty and each word is recorded under the same number, 0, so a repeat adds
  // nothing: SMITH SMITH JONES counts 1 + 0 + 1 = 2.
  RbTreeNode* index = nullptr;
  int count = 0;
  WordSplitter splitter([&](const std::string& word) {
    // The word arrives already in upper case and is compared exactly, so an exclusion written
    // "jones" leaves JONES counted.
    if (excluded.count(word)) return;
    count += IndexWord(index, word, 0);
  });
  splitter.Take(text);
  // The index is a plain pointer, so the tree has to be released by hand before returning.
  DelTree(index);
  return count;
}

TEST(AddressWords, TextsGiveTheirWordsListsAndCounts) {
  struct Case {
    const char* name;
    std::string text;
    std::set<std::string> excluded;
    Words splitWords;  // every word the word rule hands on, repeats included
    Words wordList;    // StrToWordList: distinct, not excluded
    // Equals the size of wordList in every row but "dashes around". There the splitter sees the
    // closing dash and hands on SMITH, while the word list is empty, as it would be if the end
    // dashes were stripped first and left SMITH without a separator after it.
    int indexedCount;
  };
  // clang-format off
  const Case cases[] = {
      {"punctuation splits", "Mr. O'Brien, 12-B\r\n", {},
       {"MR", "O", "BRIEN", "12", "B"}, {"MR", "O", "BRIEN", "12", "B"}, 5},
      {"dots without blanks", "P.O.Box 17\n", {},
       {"P", "O", "BOX", "17"}, {"P", "O", "BOX", "17"}, 4},
      {"tab separates", "SMITH\tJONES\n", {}, {"SMITH", "JONES"}, {"SMITH", "JONES"}, 2},
      {"byte above 127 splits", "M\xDCLLER\n", {}, {"M", "LLER"}, {"M", "LLER"}, 2},
      {"lower case", "smith Jones\n", {}, {"SMITH", "JONES"}, {"SMITH", "JONES"}, 2},
      {"repeated word", "SMITH SMITH JONES\n", {},
       {"SMITH", "SMITH", "JONES"}, {"SMITH", "JONES"}, 2},
      {"excluded word", "SMITH JONES\n", {"JONES"}, {"SMITH", "JONES"}, {"SMITH"}, 1},
      {"only excluded words", "JONES JONES\n", {"JONES"}, {"JONES", "JONES"}, {}, 0},
      {"exclusion is exact", "P.O. BOX 5 jones\n", {"P O", "jones"},
       {"P", "O", "BOX", "5", "JONES"}, {"P", "O", "BOX", "5", "JONES"}, 5},
      {"no separator at the end", "SMITH", {}, {}, {}, 0},
      {"dashes around", "-SMITH-", {}, {"SMITH"}, {}, 1},
      {"Ctrl-Z ends a word", "SMITH\x1A", {}, {"SMITH"}, {"SMITH"}, 1},
      {"control byte splits", "AB\x01" "CD\n", {}, {"AB", "CD"}, {"AB", "CD"}, 2},
      {"punctuation runs", "A..B--C\n", {}, {"A", "B", "C"}, {"A", "B", "C"}, 3},
      {"line ends of every kind", "ONE\rTWO\r\nTHREE\n\rFOUR\n", {},
       {"ONE", "TWO", "THREE", "FOUR"}, {"ONE", "TWO", "THREE", "FOUR"}, 4},
      {"empty text", "", {}, {}, {}, 0},
      {"only separators", " .,;\n\t", {}, {}, {}, 0},
  };
  // clang-format on
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SplitWords(row.text), row.splitWords);
    const auto isExcluded = [&](const std::string& word) { return row.excluded.count(word) > 0; };
    EXPECT_EQ(StrToWordList(row.text, isExcluded), row.wordList);
    EXPECT_EQ(IndexedWordCount(row.text, row.excluded), row.indexedCount);
  }
}

TEST(AddressWords, WordListWithoutExclusionTestKeepsEveryDistinctWord) {
  // A default-constructed exclusion test excludes nothing; the second ABC is dropped as a repeat.
  EXPECT_EQ(StrToWordList("ABC DEF ABC\n", WordExclusionTest()), (Words{"ABC", "DEF"}));
}

TEST(AddressWords, SplitterDropsAPendingWordOnRequest) {
  Words words;
  WordSplitter splitter([&](const std::string& word) { words.push_back(word); });
  // The line end hands on FIRST, but nothing ends LAST, so it stays pending. After the drop, the
  // next text must neither bring LAST out nor join it to NEXT.
  splitter.Take("FIRST\nLAST");
  EXPECT_TRUE(splitter.HasPendingWord());
  splitter.DropPendingWord();
  EXPECT_FALSE(splitter.HasPendingWord());
  splitter.Take("NEXT ");
  EXPECT_EQ(words, (Words{"FIRST", "NEXT"}));
}

TEST(AddressWords, RemovePunctDropsEndsAndBlanksTheInside) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // At most one punctuation character goes from each end, and those left inside turn into blanks
  // one for one. "..A.." loses its outer dots, leaving ".A.", which becomes " A "; "A.." becomes
  // "A " in the same way.
  const Case cases[] = {
      {"", ""},
      {".", ""},
      {"-A-", "A"},
      {"A..", "A "},
      {"O'BRIEN", "O BRIEN"},
      {"'TIS", "TIS"},
      {"12-B.", "12 B"},
      {"--", ""},
      {"A-B-C", "A B C"},
      {"p.o.", "p o"},
      {"AB", "AB"},
      {"\xE9.x", "\xE9 x"},
      {"a b\n", "a b\n"},
      {"..A..", " A "},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE("\"" + row.text + "\"");
    EXPECT_EQ(RemovePunct(row.text), row.expected);
  }
}

// Every byte falls into exactly the class its value range gives.
TEST(AddressWords, EveryByteHasItsClass) {
  // Takes the byte as an int from 0 to 255, because a plain char may be signed and would make the
  // values above 127 negative.
  const auto in = [](int b, int low, int high) { return b >= low && b <= high; };
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char c = static_cast<char>(b);
    // Bytes 10 and 13 are left out, so line ends pass through ToTextByte unchanged. Tab, 9, is in
    // this class and in the white space class too, and becomes a blank.
    const bool garb = in(b, 0, 9) || b == 11 || b == 12 || in(b, 14, 31) || in(b, 127, 255);
    const bool white = in(b, 9, 13) || b == 32;
    const bool punct = in(b, 33, 47) || in(b, 58, 64) || in(b, 91, 96) || in(b, 123, 126);
    const bool wordChar = in(b, 48, 57) || in(b, 65, 90) || in(b, 97, 122);
    EXPECT_EQ(IsGarb(c), garb ? 1 : 0);
    EXPECT_EQ(IsPunct(c), punct ? 1 : 0);
    EXPECT_EQ(IsWhiteSpace(c), white);
    // All bytes but ASCII digits and letters separate words, so 127 to 255 do as well.
    EXPECT_EQ(IsSeparator(c), !wordChar);
    EXPECT_EQ(ToTextByte(c), garb ? ' ' : c);
    EXPECT_EQ(ToUpperAscii(c), in(b, 97, 122) ? static_cast<char>(b - 32) : c);
  }
}

TEST(AddressWords, MinAndMax) {
  struct Case {
    long a, b, min, max;
  };
  for (const Case& row : {Case{5, 5, 5, 5}, Case{3, 7, 3, 7}, Case{7, 3, 3, 7}, Case{-1, 0, -1, 0},
                          Case{1000, 2345, 1000, 2345}}) {
    SCOPED_TRACE(std::to_string(row.a) + ", " + std::to_string(row.b));
    EXPECT_EQ(Min(row.a, row.b), row.min);
    EXPECT_EQ(Max(row.a, row.b), row.max);
  }
}

}  // namespace
