// The duplicate scan of DuplicateFinder: borderline ratios against the threshold, thresholds 0
// and 100, the order in which pairs are taken, the lower record number first, and the words two
// texts share.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/matching_words.h"
#include "finder_fakes.h"
#include "support/address_lists.h"

using address_lists::OwnWords;
using address_lists::UniqueWord;
using finder_fakes::Answer;
using finder_fakes::FinderRig;

namespace {

using Pairs = std::vector<std::pair<long, long>>;

// `shared` words common to both addresses, then words of the address's own up to `words`.
std::string AddressOf(long owner, int shared, int words) {
  std::string text;
  for (int i = 0; i < shared; ++i) text += UniqueWord(i, "S") + " ";
  return text + OwnWords(owner, words - shared);
}

struct ThresholdCase {
  const char* what;
  std::string first;
  std::string second;
  int threshold;
  bool found;
  float ratio;  // of the pair handed to the reviewer
};

// Each case is run with the reviewer and with automatic removal: both must see the same pairs.
TEST(ScanTest, TheSingleRatioAgainstTheThresholdDecidesBorderlinePairs) {
  const ThresholdCase cases[] = {
      {"3 of 4 at 75", AddressOf(1, 3, 4), AddressOf(2, 3, 10), 75, true, 0.75f},
      {"3 of 4 at 76", AddressOf(1, 3, 4), AddressOf(2, 3, 10), 76, false, 0},
      {"7 of 10 at 70: the single ratio falls short", AddressOf(1, 7, 10), AddressOf(2, 7, 10), 70,
       false, 0},
      {"7 of 10 at 69", AddressOf(1, 7, 10), AddressOf(2, 7, 10), 69, true, 0.7f},
      {"9 of 10 at 90", AddressOf(1, 9, 10), AddressOf(2, 9, 10), 90, false, 0},
      {"4 of 5 at 80", AddressOf(1, 4, 5), AddressOf(2, 4, 5), 80, true, 0.8f},
      {"1 of 2 against 10 words at 50", AddressOf(1, 1, 2), AddressOf(2, 1, 10), 50, true, 0.5f},
      {"nothing shared at 0", AddressOf(1, 0, 3), AddressOf(2, 0, 3), 0, true, 0},
      {"nothing shared at 1", AddressOf(1, 0, 3), AddressOf(2, 0, 3), 1, false, 0},
      {"an address without words at 0", "-- .", AddressOf(2, 0, 3), 0, true, 0},
      {"an address without words second at 0", AddressOf(1, 0, 3), "", 0, true, 0},
      {"two addresses without words at 0", "", "...", 0, true, 0},
      {"an address without words at 1", "-- .", AddressOf(2, 0, 3), 1, false, 0},
      {"all of the smaller list at 100", AddressOf(1, 3, 3), AddressOf(2, 3, 5), 100, true, 1.0f},
      {"4 of 5 at 100", AddressOf(1, 4, 5), AddressOf(2, 4, 5), 100, false, 0},
      {"identical at 100", AddressOf(1, 5, 5), AddressOf(1, 5, 5), 100, true, 1.0f},
  };
  for (const ThresholdCase& c : cases) {
    for (DupPrefMode mode : {DupPrefMode::DP_MANUAL, DupPrefMode::DP_KEEP_LOWEST}) {
      SCOPED_TRACE(testing::Message()
                   << c.what << (mode == DupPrefMode::DP_MANUAL ? ", reviewed" : ", automatic"));
      FinderRig rig({c.first, c.second});
      rig.options.threshold = c.threshold;
      rig.options.removalMode = mode;
      rig.reviewer.otherwise = Answer(Decision::kKeepBoth);
      rig.Run();
      EXPECT_EQ(rig.Finder().DuplicatesFound(), c.found ? 1 : 0);
      EXPECT_EQ(rig.observer.duplicates, c.found ? 1 : 0);
      if (mode == DupPrefMode::DP_MANUAL) {
        ASSERT_EQ(rig.reviewer.Pairs(), (c.found ? Pairs{{0, 1}} : Pairs{}));
        if (c.found) {
          EXPECT_EQ(rig.reviewer.seen[0].ratio, c.ratio);
        }
      } else {
        EXPECT_EQ(rig.sink.Events(), c.found ? "K1 R2>1L |" : "K1 K2 |");
      }
    }
  }
}

// A cell holds at most 32,767 shared words: two addresses that share more are still a pair when
// that many reach the threshold, where a wrapping cell would give a negative count. The search
// of the whole list, which has no cells, counts such a pair as a cell would. A block whose pairs
// may share more words than a byte holds counts them in full.
TEST(ScanTest, ACellOfManySharedWordsStopsAtItsLargestCount) {
  struct Case {
    const char* what;
    int words;
    int threshold;
    float ratio;
  } cases[] = {
      {"40,000 shared of 40,000 at 50", 40000, 50, 32767.0f / 40000},
      {"32,767 shared of 32,767 at 100: the largest count is exact", 32767, 100, 1.0f},
      {"255 shared of 255 at 100", 255, 100, 1.0f},
      {"300 shared of 300 at 100: more than a byte holds", 300, 100, 1.0f},
  };
  for (const Case& c : cases) {
    for (const bool wholeList : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (wholeList ? ", whole list" : ", matrix"));
      FinderRig rig({AddressOf(1, c.words, c.words), AddressOf(2, c.words, c.words)});
      rig.options.threshold = c.threshold;
      rig.options.wholeList = wholeList;
      rig.reviewer.otherwise = Answer(Decision::kKeepBoth);
      rig.Run();
      ASSERT_EQ(rig.reviewer.Pairs(), (Pairs{{0, 1}}));
      EXPECT_EQ(rig.reviewer.seen[0].ratio, c.ratio);
    }
  }
}

// Rows longer than the stretches the scan sifts at a time: every pair is found wherever it
// stands in its row, and pairs are taken row by row, each row from its first column.
TEST(ScanTest, PairsAreTakenRowByRowWhereverTheyStandInTheRow) {
  struct Case {
    const char* what;
    std::vector<long> alike;  // addresses made equal; the others have words of their own
    Pairs pairs;
  } cases[] = {
      {"four in a row", {0, 1, 2, 3}, {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}}},
      {"far apart in one row", {5, 140}, {{5, 140}}},
      {"at the ends of stretches",
       {63, 64, 127, 128},
       {{63, 64}, {63, 127}, {64, 127}, {63, 128}, {64, 128}, {127, 128}}},
      {"last row, last column", {148, 149}, {{148, 149}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> list;
    for (long i = 0; i < 150; ++i) list.push_back(OwnWords(i, 3));
    for (long i : c.alike) list[i] = "ALPHA BETA GAMMA";
    FinderRig rig(list);
    rig.options.blockSize = 150;
    rig.reviewer.otherwise = Answer(Decision::kKeepBoth);
    rig.Run();
    EXPECT_EQ(rig.reviewer.Pairs(), c.pairs);
  }
}

// A source whose record numbers do not follow the block order (a table read through a sort
// order): the pair is still handed over with the lower record number first.
TEST(ScanTest, ThePairComesWithTheLowerRecordNumberFirst) {
  struct Case {
    std::vector<long> records;
    std::pair<long, long> pair;
    std::pair<long, long> recordsOfPair;
    std::string lowestKept;  // the sink's events under keep lowest
  } cases[] = {
      {{1, 2}, {0, 1}, {1, 2}, "K1 R2>1L |"},
      {{9, 4}, {1, 0}, {4, 9}, "R9>4L K4 |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.records[0] << ", " << c.records[1]);
    for (DupPrefMode mode : {DupPrefMode::DP_MANUAL, DupPrefMode::DP_KEEP_LOWEST}) {
      FinderRig rig({"ALPHA BETA", "ALPHA BETA"});
      rig.source.recordNumbers = c.records;
      rig.options.removalMode = mode;
      rig.reviewer.otherwise = Answer(Decision::kKeepBoth);
      rig.Run();
      if (mode == DupPrefMode::DP_KEEP_LOWEST) {
        EXPECT_EQ(rig.sink.Events(), c.lowestKept);
        continue;
      }
      ASSERT_EQ(rig.reviewer.seen.size(), 1u);
      const DuplicatePair& seen = rig.reviewer.seen[0];
      EXPECT_EQ(std::make_pair(seen.first, seen.second), c.pair);
      EXPECT_EQ(std::make_pair(seen.firstRecord, seen.secondRecord), c.recordsOfPair);
    }
  }
}

TEST(ScanTest, ExcludedWordsCountNeitherInTheScanNorInTheWordsShown) {
  struct Case {
    std::vector<std::string> excluded;
    bool found;
    float ratio;
    const char* matchWords;
  } cases[] = {
      {{}, true, 2.0f / 3.0f, "ALPHA BETA "},
      {{"BETA"}, true, 0.5f, "ALPHA "},
      {{"ALPHA", "BETA"}, false, 0, ""},
      {{"beta"}, true, 2.0f / 3.0f, "ALPHA BETA "},  // case counts in the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.excluded));
    FinderRig rig({"Alpha beta gamma", "ALPHA BETA DELTA"});
    for (const std::string& word : c.excluded) rig.exclusions.Add(word);
    rig.options.threshold = 50;
    rig.reviewer.otherwise = Answer(Decision::kKeepBoth);
    rig.Run();
    ASSERT_EQ(rig.reviewer.seen.size(), c.found ? 1u : 0u);
    if (!c.found) continue;
    EXPECT_FLOAT_EQ(rig.reviewer.seen[0].ratio, c.ratio);
    EXPECT_EQ(rig.reviewer.seen[0].matchWords, c.matchWords);
  }
}

TEST(MatchingWordsTest, FollowsTheShorterListAndGivesItsShare) {
  struct Case {
    const char* text1;
    const char* text2;
    std::vector<std::string> excluded;
    std::vector<std::string> words;
    float ratio;
  } cases[] = {
      {"ABC DEF\r\n", "DEF GHI ABC\r\n", {}, {"ABC", "DEF"}, 1.0f},
      {"DEF GHI ABC\r\n", "ABC XYZ\r\n", {}, {"ABC"}, 0.5f},
      {"", "ABC\r\n", {}, {}, 0.0f},
      {"ABC\r\n", "", {}, {}, 0.0f},
      {"A B C\r\n", "B C D\r\n", {}, {"B", "C"}, 2.0f / 3.0f},
      {"c b\n", "A B C\n", {}, {"C", "B"}, 1.0f},         // in the order of the shorter text
      {"A B C\n", "C B A\n", {}, {"C", "B", "A"}, 1.0f},  // the second when neither is shorter
      {"A A B\n", "B A C\n", {}, {"A", "B"}, 1.0f},       // each word once
      {"A B C\n", "A B D\n", {"B"}, {"A"}, 0.5f},
      {"A B\n", "A B\n", {"A", "B"}, {}, 0.0f},
      {"A B C", "A B C", {}, {"A", "B"}, 1.0f},  // no separator ends the last word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text1) + "|" + c.text2));
    ExclusionList excluded;
    for (const std::string& word : c.excluded) excluded.Add(word);
    const std::string first = c.text1;
    const std::string second = c.text2;
    std::vector<std::string> words{"BEFORE"};
    float ratio = -1;
    EXPECT_EQ(MatchingWords(&first, &second, &words, &ratio, &excluded), &words);
    std::vector<std::string> expected{"BEFORE"};  // appended to, not replaced
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(words, expected);
    EXPECT_FLOAT_EQ(ratio, c.ratio);
  }
}

TEST(MatchingWordsTest, WithoutAnExclusionListNoWordIsExcluded) {
  const std::string first = "THE ROAD\n";
  const std::string second = "THE LANE\n";
  std::vector<std::string> words;
  float ratio = -1;
  MatchingWords(&first, &second, &words, &ratio, nullptr);
  EXPECT_EQ(words, std::vector<std::string>{"THE"});
  EXPECT_FLOAT_EQ(ratio, 0.5f);
  ExclusionList excluded;
  excluded.Add("THE");
  EXPECT_EQ(StrToList(first, nullptr), (std::vector<std::string>{"THE", "ROAD"}));
  EXPECT_EQ(StrToList(first, &excluded), std::vector<std::string>{"ROAD"});
}

}  // namespace
