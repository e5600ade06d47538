// The duplicate scan: borderline ratios against the threshold, thresholds 0 and 100, the order
// in which pairs are taken, and the words two texts share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/static_text.h"
#include "support/run_fixture.h"
#include "ui/thr_dlg.h"

using address_lists::OwnWords;
using address_lists::UniqueWord;

namespace {

// `count` words that every address built with them shares.
std::string SharedWords(int count) {
  std::string words;
  for (int i = 0; i < count; ++i) {
    if (i) words += ' ';
    words += UniqueWord(i, "S");
  }
  return words;
}

struct ReviewSeen {
  std::string caption;
  std::string matchLabel;
  std::string record1;
  std::string record2;
};

class ScanTest : public RunFixture {
 protected:
  // Every pair that reaches the review dialog is recorded and answered with `button`.
  void ReviewEachPairWith(int button) {
    platform.OnModal(1200, [this, button](kit::DialogFrame& review) {
      reviews.push_back({review.Caption(), review.Get<kit::StaticText>(1212).Text(),
                         review.Get<kit::StaticText>(1211).Text(), review.Get<kit::StaticText>(1210).Text()});
      review.Click(button);
    });
  }
  std::vector<ReviewSeen> reviews;
};

TEST_F(ScanTest, SingleRatioAgainstTheThresholdDecidesBorderlinePairs) {
  struct Case {
    int shared;
    int wordsOfFirst;
    int wordsOfSecond;
    int threshold;
    bool found;
    const char* percent;
  } cases[] = {
      {7, 10, 10, 70, false, ""},    {7, 10, 10, 69, true, "69%"}, {3, 4, 10, 75, true, "75%"},
      {3, 4, 10, 76, false, ""},     {4, 5, 5, 80, true, "80%"},   {9, 10, 10, 90, false, ""},
      {0, 3, 3, 0, true, "0%"},      {3, 3, 5, 100, true, "100%"}, {4, 5, 5, 100, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shared << " of " << c.wordsOfFirst << "/" << c.wordsOfSecond
                                    << " at " << c.threshold);
    TearDown();
    SetUp();
    const std::string shared = SharedWords(c.shared);
    auto address = [&](long owner, int words) {
      std::string own = OwnWords(owner, words - c.shared);
      return shared + (shared.empty() || own.empty() ? "" : " ") + own;
    };
    OpenList({address(1, c.wordsOfFirst), address(2, c.wordsOfSecond)});
    Dialog().ThresholdDialog().SetThresh(c.threshold);
    reviews.clear();
    ReviewEachPairWith(1205);  // Keep Both
    Run();
    ASSERT_EQ(reviews.size(), c.found ? 1u : 0u);
    if (!c.found) continue;
    EXPECT_EQ(reviews[0].caption, std::string("Kormidex: Duplicate Found  [") + c.percent + " Match]");
    EXPECT_EQ(reviews[0].matchLabel, std::string(c.percent) + " Match on Words: ");
  }
}

TEST_F(ScanTest, ThreeIdenticalAddressesAreTakenRowByRowAndARemovedOneLeavesTheScan) {
  OpenList({"ALPHA BETA", "ALPHA BETA", "ALPHA BETA"});
  ReviewEachPairWith(1203);  // Keep First
  Run();
  ASSERT_EQ(reviews.size(), 2u);
  EXPECT_EQ(reviews[0].record1 + reviews[0].record2, "(#1)(#2)");
  EXPECT_EQ(reviews[1].record1 + reviews[1].record2, "(#1)(#3)");
  EXPECT_EQ(Dialog().DupCounter().Count(), 2);
}

TEST_F(ScanTest, MatchingWordsFollowsTheShorterListAndGivesItsShare) {
  OpenList({"ALPHA", "BETA"});
  struct Case {
    const char* text1;
    const char* text2;
    std::vector<std::string> words;
    float ratio;
  } cases[] = {
      {"ABC DEF\r\n", "DEF GHI ABC\r\n", {"ABC", "DEF"}, 1.0f},
      {"DEF GHI ABC\r\n", "ABC XYZ\r\n", {"ABC"}, 0.5f},
      {"", "ABC\r\n", {}, 0.0f},
      {"A B C\r\n", "B C D\r\n", {"B", "C"}, 2.0f / 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text1) + "|" + c.text2);
    const std::string first = c.text1;
    const std::string second = c.text2;
    std::vector<std::string> words;
    float ratio = -1;
    Dialog().MatchingWords(&first, &second, &words, &ratio);
    EXPECT_EQ(words, c.words);
    EXPECT_FLOAT_EQ(ratio, c.ratio);
  }
}

}  // namespace
