// Resolving pairs: every answer of the review dialog, the automatic modes, Interrupt Search, and
// what the dialog shows for a pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/thousand_unit.h"
#include "kit/edit_box.h"
#include "kit/push_button.h"
#include "kit/static_text.h"
#include "support/run_fixture.h"
#include "ui/dup_dlg.h"
#include "ui/dup_pref_dlg.h"

using address_lists::OwnWords;

namespace {

class ResolutionTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    OpenList({"ALPHA BETA GAMMA", "ALPHA BETA DELTA", OwnWords(7, 3)});
  }
  std::string Output() const { return ReadFile("KORMIDEX.OUT"); }
  std::string Dups() const { return ReadFile("KORMIDEX.DUP"); }
  std::string Log() const { return ReadFile("KORMIDEX.LOG"); }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

const std::string kFirst = "ALPHA BETA GAMMA\r\n\r\n";
const std::string kSecond = "ALPHA BETA DELTA\r\n\r\n";

TEST_F(ResolutionTest, EachDecisionPutsTheAddressesWhereItSays) {
  struct Case {
    const char* name;
    int button;
    std::string output;
    std::string dups;
    int logEntries;
  } cases[] = {
      {"Keep First", 1203, kFirst, kSecond, 1},
      {"Keep Second", 1204, kSecond, kFirst, 1},
      {"Keep Both", 1205, kFirst + kSecond, "", 0},
      {"Keep Neither", 1215, "", kFirst + kSecond, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    bool stillShownAfterDecision = false;
    platform.OnModal(1200, [&](kit::DialogFrame& review) {
      review.Click(c.button);
      stillShownAfterDecision =
          review.IsVisible() && !review.Get<kit::PushButton>(1203).IsEnabled() && !review.InModalLoop();
    });
    Run();
    EXPECT_TRUE(stillShownAfterDecision) << "the pair stays on the screen, its buttons greyed";
    EXPECT_FALSE(Dialog().DupDialog().IsVisible()) << "hidden at the end of the block's scan";
    const std::string third = OwnWords(7, 3) + "\r\n";
    EXPECT_EQ(Output(), c.output + third);
    EXPECT_EQ(Dups(), c.dups);
    EXPECT_EQ(Count(Log(), "-------------------- Removed (#"), c.logEntries);
    if (c.button == 1215) {
      EXPECT_EQ(Count(Log(), "     ----------------- and (#2) ---------------   \r\n"), 1) << Log();
    }
  }
}

TEST_F(ResolutionTest, ProcessAutomaticallyAppliesTheModeChosenAndEndsTheReview) {
  struct Case {
    const char* name;
    int modeButton;
    std::string dups;
    int reviews;
  } cases[] = {
      {"keep lowest", 243, kSecond, 1},
      {"keep highest", 242, kFirst, 1},
      {"manual", 241, kSecond, 2},  // unresolved: the pair comes back in the next run's review
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    int reviews = 0;
    DupPrefMode presetSeen = DP_MANUAL;
    platform.OnModal(244, [&](kit::DialogFrame& prefs) {
      presetSeen = static_cast<DupPrefDlg&>(prefs).GetMode();
      if (c.modeButton != 243) prefs.Click(240);
      prefs.Click(c.modeButton);
      prefs.Click(1);
    });
    platform.OnModal(1200, [&](kit::DialogFrame& review) {
      ++reviews;
      review.Click(reviews == 1 ? 1206 : 1203);
    });
    Run();
    EXPECT_EQ(presetSeen, DP_KEEP_LOWEST) << "the preferences open preset to keep lowest";
    if (c.modeButton == 241) {
      EXPECT_EQ(Dups(), "") << "Manual leaves the pair as it was";
      Run();
    }
    EXPECT_EQ(reviews, c.reviews);
    EXPECT_EQ(Dups(), c.dups);
    EXPECT_EQ(Dialog().DupPrefDialog().GetMode(), DP_MANUAL);
  }
}

TEST_F(ResolutionTest, AutomaticModesShowNothingAndStillCountThePair) {
  for (auto [mode, dups] : {std::pair{DP_KEEP_LOWEST, kSecond}, std::pair{DP_KEEP_HIGHEST, kFirst}}) {
    TearDown();
    SetUp();
    Dialog().DupPrefDialog().SetMode(mode);
    Run();
    EXPECT_EQ(Dups(), dups);
    EXPECT_EQ(Dialog().DupCounter().Count(), 1);
    EXPECT_EQ(std::count(platform.ModalRuns().begin(), platform.ModalRuns().end(), 1200), 0);
  }
}

TEST_F(ResolutionTest, InterruptSearchAnsweredNoKeepsTheReviewOpenAndYesStopsTheRun) {
  bool enabledAfterNo = false;
  platform.OnModal(1200, [&](kit::DialogFrame& review) {
    platform.QueueAnswer(kit::Answer::No);
    review.Click(1216);
    enabledAfterNo = review.InModalLoop() && review.Get<kit::PushButton>(1203).IsEnabled();
    platform.QueueAnswer(kit::Answer::Yes);
    review.Click(1216);
  });
  Run();
  EXPECT_TRUE(enabledAfterNo);
  EXPECT_TRUE(Dialog().StopRequested());
  EXPECT_EQ(Summary(), nullptr);
  EXPECT_FALSE(Dialog().DupDialog().IsVisible());
}

TEST_F(ResolutionTest, ReviewShowsBothTextsAndTheWordsTheyShare) {
  std::vector<std::string> seen;
  platform.OnModal(1200, [&](kit::DialogFrame& review) {
    seen = {review.Get<kit::EditBox>(1201).Text(), review.Get<kit::EditBox>(1202).Text(),
            review.Get<kit::EditBox>(1208).Text()};
    review.Click(1205);
  });
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{kFirst, kSecond, "ALPHA BETA "}));
}

class ReviewCaptionTest : public RunFixture {};

TEST_F(ReviewCaptionTest, PercentageIsTruncatedFromTheSingleRatio) {
  struct Case {
    int shared;
    int words;
    const char* caption;
    const char* label;
  } cases[] = {
      {17, 20, "Kormidex: Duplicate Found  [85% Match]", "85% Match on Words: "},
      {2, 3, "Kormidex: Duplicate Found  [66% Match]", "66% Match on Words: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    TearDown();
    SetUp();
    std::string shared;
    for (int i = 0; i < c.shared; ++i) shared += address_lists::UniqueWord(i, "S") + " ";
    OpenList({shared + OwnWords(1, c.words - c.shared), shared + OwnWords(2, c.words - c.shared)});
    std::string caption, label;
    platform.OnModal(1200, [&](kit::DialogFrame& review) {
      caption = review.Caption();
      label = review.Get<kit::StaticText>(1212).Text();
      review.Click(1205);
    });
    Run();
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(label, c.label);
  }
}

TEST_F(ReviewCaptionTest, RecordNumbersCountFromTheStartOfTheInput) {
  THOUSANDUNIT = 1000;
  std::vector<std::string> list;
  for (long i = 0; i < 2010; ++i) list.push_back(OwnWords(i, 2));
  list[2005] = list[2004];  // the third block's addresses 4 and 5
  OpenList(list);
  std::string first, second;
  platform.OnModal(1200, [&](kit::DialogFrame& review) {
    first = review.Get<kit::StaticText>(1211).Text();
    second = review.Get<kit::StaticText>(1210).Text();
    review.Click(1205);
  });
  Run();
  EXPECT_EQ(first, "(#2005)");
  EXPECT_EQ(second, "(#2006)");
}

}  // namespace
