// Whole runs: blocks, the overall bar, the summary, the log's cancel, Interrupt in each phase.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/rb_tree_node.h"
#include "support/run_fixture.h"
#include "ui/dup_pref_dlg.h"

using address_lists::OwnWords;

namespace {

class RunTest : public RunFixture {
 protected:
  // Four addresses of ten words of their own: forty index nodes, so that phase 2 drains once.
  std::vector<std::string> FourDistinct(long first = 0) {
    std::vector<std::string> list;
    for (long i = first; i < first + 4; ++i) list.push_back(OwnWords(i, 10));
    return list;
  }

  // The overall bar as the first drain of each phase of a block saw it.
  std::vector<std::pair<std::string, float>> FirstSamplePerPhase() const {
    std::vector<std::pair<std::string, float>> seen;
    for (const DrainSample& sample : samples) {
      if (seen.empty() || seen.back().first != sample.phase) seen.push_back({sample.phase, sample.overall});
    }
    return seen;
  }

  std::string SummaryText() const { return Summary() ? Summary()->text : "(no summary)"; }
};

TEST_F(RunTest, OneBlockMovesTheOverallBarAQuarterPerPhase) {
  OpenList(FourDistinct());
  Run();
  using Seen = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(FirstSamplePerPhase(),
            (Seen{{"Building", 0.0f}, {"Filling", 0.25f}, {"Finding", 0.5f}, {"Writing", 0.75f}}));
  EXPECT_FLOAT_EQ(Dialog().OverallBar().Fraction(), 1.0f);
  EXPECT_EQ(Dialog().TotalCounter().Count(), 4);
}

TEST_F(RunTest, TwoBlocksShowHalfAfterTheFirst) {
  std::vector<std::string> list = FourDistinct(0);
  for (const std::string& address : FourDistinct(10)) list.push_back(address);
  OpenList(list);
  Run();
  const auto seen = FirstSamplePerPhase();
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[4].first, "Building");
  EXPECT_FLOAT_EQ(seen[4].second, 0.5f);
  EXPECT_FLOAT_EQ(seen[7].second, 0.875f);
}

TEST_F(RunTest, PairsAreFoundWithinABlockOnlyAndALoneLastAddressMatchesNothing) {
  // Blocks of 4: addresses 2 and 3 share block 0; 3 and 4 are equal but in blocks 0 and 1, and
  // address 4 is alone in its block.
  OpenList({OwnWords(0, 3), OwnWords(1, 3), "SAME WORDS HERE", "SAME WORDS HERE", "SAME WORDS HERE"});
  Dialog().DupPrefDialog().SetMode(DP_KEEP_LOWEST);
  Run();
  EXPECT_EQ(Dialog().DupCounter().Count(), 1);
}

TEST_F(RunTest, IdenticalAddressesInDifferentBlocksAreNotReported) {
  OpenList({OwnWords(0, 3), OwnWords(1, 3), OwnWords(2, 3), "ONE TWO", "ONE TWO", OwnWords(5, 3)});
  Dialog().DupPrefDialog().SetMode(DP_KEEP_LOWEST);
  Run();
  EXPECT_EQ(Dialog().DupCounter().Count(), 0);
  ASSERT_NE(Summary(), nullptr);
  EXPECT_EQ(Summary()->text, "No Duplicates Found!");
  EXPECT_EQ(Summary()->icon, kit::Icon::Exclamation);
  EXPECT_EQ(Summary()->buttons, kit::Buttons::Ok);
  const std::string log = ReadFile("KORMIDEX.LOG");
  const std::string closing = "No Duplicates Found!\r\n\r\n";
  ASSERT_GE(log.size(), closing.size());
  EXPECT_EQ(log.substr(log.size() - closing.size()), closing) << "the log ends with its closing line";
}

TEST_F(RunTest, SummaryCountsPairsInTheSingularAndPluralAndOffersTheLogOnlyWhenThereIsOne) {
  struct Case {
    const char* name;
    int pairs;
    bool output;
    bool log;
  } cases[] = {{"one pair, log", 1, false, true},
               {"two pairs, output and log", 2, true, true},
               {"one pair, no log", 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::vector<std::string> list{"ALPHA BETA", "ALPHA BETA"};
    if (c.pairs == 2) list.insert(list.end(), {"GAMMA DELTA", "GAMMA DELTA"});
    OpenList(list);
    if (!c.output) Dialog().MenuCommand(224);  // a text input enables the output file
    if (!c.log) Dialog().MenuCommand(225);
    Dialog().DupPrefDialog().SetMode(DP_KEEP_LOWEST);
    Run();
    std::string expected = "Search Complete.  " + std::to_string(c.pairs) +
                           (c.pairs == 1 ? " duplicate found.\n" : " duplicates found.\n");
    if (c.output) expected += "\nThe filtered output is stored in " + PathOf("KORMIDEX.OUT") + ".\n";
    if (c.log) {
      expected += "\nThe log file is stored in " + PathOf("KORMIDEX.LOG") + ".\n" +
                  "\nDo you want to view the log now?";
    }
    ASSERT_NE(Summary(), nullptr) << MessageTexts();
    EXPECT_EQ(Summary()->text, expected);
    EXPECT_EQ(Summary()->icon, kit::Icon::Information);
    EXPECT_EQ(Summary()->buttons, c.log ? kit::Buttons::YesNo : kit::Buttons::Ok);
  }
}

TEST_F(RunTest, CancellingTheLogFormEndsTheRunBeforeTheFirstBlock) {
  OpenList({"ALPHA BETA", "ALPHA BETA"});
  WriteFile("KORMIDEX.LOG", "an old log");
  platform.SetAnswerer([](const kit::ScriptedPlatform::MessageRecord& message) {
    return message.buttons == kit::Buttons::Ok ? kit::Answer::Ok : kit::Answer::No;
  });
  platform.QueueSaveFile(std::nullopt);  // No to replacing, then Cancel in the save form
  Run();
  EXPECT_TRUE(samples.empty()) << "no block was processed";
  EXPECT_EQ(Summary(), nullptr);
  EXPECT_FALSE(Dialog().LogEnabled());
  EXPECT_EQ(ReadFile("KORMIDEX.LOG"), "an old log");

  Dialog().DupPrefDialog().SetMode(DP_KEEP_LOWEST);
  Run();
  ASSERT_NE(Summary(), nullptr);
  EXPECT_EQ(Summary()->buttons, kit::Buttons::Ok) << "the second run has no log to offer";
}

TEST_F(RunTest, EveryRunEndsWithManualRemoval) {
  OpenList({"ALPHA BETA", "ALPHA BETA"});
  Dialog().DupPrefDialog().SetMode(DP_KEEP_HIGHEST);
  Run();
  EXPECT_EQ(Dialog().DupPrefDialog().GetMode(), DP_MANUAL);
}

// Interrupt pressed at the first drain of a phase, answered No or Yes.
struct InterruptCase {
  const char* phase;
  kit::Answer answer;
};

class InterruptTest : public RunTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptTest, NoGoesOnAndYesStopsWithEverythingFreed) {
  const InterruptCase& c = GetParam();
  std::vector<std::string> list = FourDistinct();
  list.push_back(list[0]);  // a pair across blocks: never reported
  list.insert(list.end(), {"ALPHA BETA GAMMA", "ALPHA BETA GAMMA"});
  OpenList(list);
  Dialog().DupPrefDialog().SetMode(DP_KEEP_LOWEST);
  bool pressed = false;
  std::vector<kit::ScriptedPlatform::MessageRecord> question;
  platform.SetDrainHook([&](int) {
    if (pressed || Dialog().PhaseText1().Text() != c.phase) return;
    pressed = true;
    platform.QueueAnswer(c.answer);
    Dialog().Click(111);
    question.push_back(platform.Messages().back());
  });
  Dialog().Click(106);
  ASSERT_TRUE(pressed);
  ASSERT_EQ(question.size(), 1u);
  EXPECT_EQ(question[0].text, "Search interrupted.  Are you sure?");
  EXPECT_EQ(question[0].caption, "Kormidex:  Interrupt?");
  EXPECT_EQ(question[0].icon, kit::Icon::Stop);
  EXPECT_EQ(question[0].buttons, kit::Buttons::YesNo);
  EXPECT_EQ(RbTreeNode::LiveCount(), 0) << "no word index outlives a run";
  EXPECT_FALSE(Dialog().HasHitMatrix());
  EXPECT_FALSE(Dialog().HasLogFile() || Dialog().HasOutputFile() || Dialog().HasDupFile());

  if (c.answer == kit::Answer::No) {
    ASSERT_NE(Summary(), nullptr);
    EXPECT_EQ(Dialog().DupCounter().Count(), 1);
    EXPECT_EQ(ReadFile("KORMIDEX.DUP"), "ALPHA BETA GAMMA\r\n");
    return;
  }
  EXPECT_EQ(Summary(), nullptr) << "an interrupted run shows no summary";
  EXPECT_FALSE(Dialog().InputReady()) << "a text input must be opened again";
  EXPECT_FALSE(Dialog().HasInputFile());

  // The next Begin opens and counts the same input again and runs to the end.
  platform.QueueModal(771, [](kit::DialogFrame& fileType) {
    fileType.Click(766);
    fileType.Click(769);
  });
  Dialog().DupPrefDialog().SetMode(DP_KEEP_LOWEST);
  Dialog().Click(106);
  ASSERT_NE(Summary(), nullptr) << MessageTexts();
  EXPECT_EQ(Dialog().DupCounter().Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachPhase, InterruptTest,
    ::testing::Values(InterruptCase{"Building", kit::Answer::No}, InterruptCase{"Building", kit::Answer::Yes},
                      InterruptCase{"Filling", kit::Answer::No}, InterruptCase{"Filling", kit::Answer::Yes},
                      InterruptCase{"Finding", kit::Answer::No}, InterruptCase{"Finding", kit::Answer::Yes},
                      InterruptCase{"Writing", kit::Answer::No}, InterruptCase{"Writing", kit::Answer::Yes}),
    [](const ::testing::TestParamInfo<InterruptCase>& info) {
      return std::string(info.param.phase) + (info.param.answer == kit::Answer::Yes ? "Yes" : "No");
    });

}  // namespace
