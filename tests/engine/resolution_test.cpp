// Resolving pairs. The finder's side over fakes: what each answer of the reviewer and each
// automatic mode removes, which later pairs are still compared, deletion marks, and what the
// reviewer and the sink are handed. The window's side through the script back end: every button
// of the review dialog, Process Automatically, Interrupt Search, and what the dialog shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/thousand_unit.h"
#include "finder_fakes.h"
#include "kit/edit_box.h"
#include "kit/push_button.h"
#include "kit/static_text.h"
#include "resources/ids/dup_pref_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "support/run_fixture.h"
#include "ui/dup_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/thr_dlg.h"

using address_lists::OwnWords;
using finder_fakes::Answer;
using finder_fakes::FinderRig;

namespace {

using Pairs = std::vector<std::pair<long, long>>;

// --- The finder over fakes ---

struct AnswerCase {
  const char* what;
  DupPrefMode presetMode;             // the run's removal mode
  std::vector<ReviewAnswer> answers;  // to the pairs, in order
  Pairs pairs;                        // the pairs the reviewer sees
  long found;                         // the pairs that reached the threshold
  // Addresses count from 1 here: K1 is address 1 kept, R2>1 is address 2 removed with 1 as its
  // partner, a trailing L means the removal carries the log entry, and | ends a block.
  const char* events;                 // the sink's
  // An automatic answer replaces the run's removal mode, so this can differ from presetMode.
  DupPrefMode modeAfter;
};

// Three identical addresses: each answer decides which of the later pairs are still compared,
// since a removed address takes part in no further pair.
TEST(ResolutionTest, EachAnswerRemovesWhatItSaysAndDecidesWhichPairsFollow) {
  const ReviewAnswer first = Answer(Decision::kKeepFirst);
  const ReviewAnswer second = Answer(Decision::kKeepSecond);
  const ReviewAnswer both = Answer(Decision::kKeepBoth);
  const ReviewAnswer neither = Answer(Decision::kKeepNeither);
  // Pairs come in the order (0,1), (0,2), (1,2), less those with a removed member. After "keep
  // second" address 0 is gone, so (0,2) is skipped and (1,2) follows; after "keep neither" address
  // 2 has no partner left and one pair is found. In the automatic rows found exceeds the pairs
  // seen, because pairs settled by the mode count without reaching the reviewer.
  const AnswerCase cases[] = {
      {"keep first",
       DupPrefMode::DP_MANUAL,
       {first, first},
       {{0, 1}, {0, 2}},
       2,
       "K1 R2>1L R3>1L |",
       DupPrefMode::DP_MANUAL},
      {"keep second",
       DupPrefMode::DP_MANUAL,
       {second, second},
       {{0, 1}, {1, 2}},
       2,
       "R1>2L R2>3L K3 |",
       DupPrefMode::DP_MANUAL},
      {"keep both",
       DupPrefMode::DP_MANUAL,
       {both, both, both},
       {{0, 1}, {0, 2}, {1, 2}},
       3,
       "K1 K2 K3 |",
       DupPrefMode::DP_MANUAL},
      {"keep neither",
       DupPrefMode::DP_MANUAL,
       {neither},
       {{0, 1}},
       1,
       "R1>2L R2>1 K3 |",
       DupPrefMode::DP_MANUAL},
      {"keep both, then keep first",
       DupPrefMode::DP_MANUAL,
       {both, first},
       {{0, 1}, {0, 2}},
       2,
       "K1 K2 R3>1L |",
       DupPrefMode::DP_MANUAL},
      {"keep both, then keep second",
       DupPrefMode::DP_MANUAL,
       {both, second, both},
       {{0, 1}, {0, 2}, {1, 2}},
       3,
       "R1>3L K2 K3 |",
       DupPrefMode::DP_MANUAL},
      {"automatic, keep lowest",
       DupPrefMode::DP_MANUAL,
       {Answer(Decision::kAutomatic, DupPrefMode::DP_KEEP_LOWEST)},
       {{0, 1}},
       2,
       "K1 R2>1L R3>1L |",
       DupPrefMode::DP_KEEP_LOWEST},
      {"automatic, keep highest",
       DupPrefMode::DP_MANUAL,
       {Answer(Decision::kAutomatic, DupPrefMode::DP_KEEP_HIGHEST)},
       {{0, 1}},
       2,
       "R1>2L R2>3L K3 |",
       DupPrefMode::DP_KEEP_HIGHEST},
      // Manual leaves the pair unresolved, and the next pair goes to the reviewer again.
      {"automatic, manual",
       DupPrefMode::DP_MANUAL,
       {Answer(Decision::kAutomatic, DupPrefMode::DP_MANUAL), first},
       {{0, 1}, {0, 2}},
       2,
       "K1 K2 R3>1L |",
       DupPrefMode::DP_MANUAL},
      {"automatic, manual twice",
       DupPrefMode::DP_MANUAL,
       {Answer(Decision::kAutomatic, DupPrefMode::DP_MANUAL),
        Answer(Decision::kAutomatic, DupPrefMode::DP_MANUAL), second},
       {{0, 1}, {0, 2}, {1, 2}},
       3,
       "K1 R2>3L K3 |",
       DupPrefMode::DP_MANUAL},
      {"preset keep lowest",
       DupPrefMode::DP_KEEP_LOWEST,
       {},
       {},
       2,
       "K1 R2>1L R3>1L |",
       DupPrefMode::DP_KEEP_LOWEST},
      {"preset keep highest",
       DupPrefMode::DP_KEEP_HIGHEST,
       {},
       {},
       2,
       "R1>2L R2>3L K3 |",
       DupPrefMode::DP_KEEP_HIGHEST},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    FinderRig rig({"ALPHA BETA", "ALPHA BETA", "ALPHA BETA"});
    rig.options.removalMode = c.presetMode;
    // The reviewer uses up these answers one per pair. Any left at the end mean that fewer pairs
    // were reviewed than the case expects.
    rig.reviewer.answers.assign(c.answers.begin(), c.answers.end());
    rig.Run();
    EXPECT_EQ(rig.reviewer.Pairs(), c.pairs);
    EXPECT_TRUE(rig.reviewer.answers.empty()) << "every answer was asked for";
    EXPECT_EQ(rig.sink.Events(), c.events);
    // Read from the finder's own options, which is where an automatic answer leaves its mode for
    // the pairs that follow.
    EXPECT_EQ(rig.Finder().Options().removalMode, c.modeAfter);
    EXPECT_EQ(rig.Finder().DuplicatesFound(), c.found);
    EXPECT_EQ(rig.reviewer.scansEnded, 1);
    EXPECT_FALSE(rig.Finder().StopRequested());
  }
}

TEST(ResolutionTest, AnAutomaticModeChosenInReviewLastsIntoTheNextBlocks) {
  // The events show a first block of four addresses, which puts the GAMMA pair in the second. It
  // is resolved there without a review, 5 going for 6, because the mode chosen for the first pair
  // still holds.
  FinderRig rig({"ALPHA BETA", "ALPHA BETA", OwnWords(1, 2), OwnWords(2, 2), "GAMMA", "GAMMA"});
  rig.reviewer.answers = {Answer(Decision::kAutomatic, DupPrefMode::DP_KEEP_HIGHEST)};
  rig.Run();
  EXPECT_EQ(rig.reviewer.Pairs(), (Pairs{{0, 1}}));
  EXPECT_EQ(rig.sink.Events(), "R1>2L K2 K3 K4 | R5>6L K6 |");
}

// A pair of which both went is logged once, from its lower index; each entry names its partner.
TEST(ResolutionTest, KeepNeitherRemovesBothWithOneLogEntry) {
  // The leading address shares no words with the others, so the pair sits at indexes 1 and 2 and
  // appears in the events as 2 and 3. A mix-up of index and position would show.
  FinderRig rig({OwnWords(1, 2), "ALPHA BETA GAMMA", "ALPHA BETA DELTA"});
  rig.reviewer.answers = {Answer(Decision::kKeepNeither)};
  rig.Run();
  EXPECT_EQ(rig.sink.Events(), "K1 R2>3L R3>2 |");
  ASSERT_EQ(rig.sink.removed.size(), 2u);
  const finder_fakes::RecordedRemoval& logged = rig.sink.removed[0];
  EXPECT_EQ(logged.index, 1);
  EXPECT_EQ(logged.partnerRemoved, true);
  EXPECT_EQ(logged.displayText, "ALPHA BETA GAMMA\n");
  EXPECT_EQ(logged.partnerDisplayText, "ALPHA BETA DELTA\n");
  EXPECT_EQ(logged.words, (std::vector<std::string>{"ALPHA", "BETA"}));
  // Two of the three words are shared.
  EXPECT_FLOAT_EQ(logged.ratio, 2.0f / 3.0f);
  EXPECT_EQ(logged.resultText, "<ALPHA BETA GAMMA>");
  // The second removal still carries its result text, which the removed addresses' output needs,
  // but leaves the log texts empty so that the pair isn't logged twice.
  const finder_fakes::RecordedRemoval& other = rig.sink.removed[1];
  EXPECT_EQ(other.index, 2);
  EXPECT_EQ(other.partnerRemoved, true);
  EXPECT_EQ(other.resultText, "<ALPHA BETA DELTA>");
  EXPECT_TRUE(other.displayText.empty() && other.words.empty()) << "no log entry of its own";
}

// Only the texts the sink asks for are read and handed over.
TEST(ResolutionTest, TheSinkGetsWhatItWants) {
  // A removal is reported if either its text or its log entry is wanted, with the unwanted part
  // left empty. With both off the sink hears nothing of it, so the last two rows have no R event
  // although the address is still dropped.
  struct Case {
    bool kept, removedText, log;
    const char* events;
    const char* removedResult;
    bool logTexts;
  } cases[] = {
      {true, true, true, "K1 R2>1L |", "<ALPHA BETA>", true},
      {false, true, true, "R2>1L |", "<ALPHA BETA>", true},
      {true, false, true, "K1 R2>1L |", "", true},
      {true, true, false, "K1 R2>1 |", "<ALPHA BETA>", false},
      {true, false, false, "K1 |", "", false},
      {false, false, false, "|", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "kept " << c.kept << ", removed text " << c.removedText << ", log " << c.log);
    FinderRig rig({"ALPHA BETA", "ALPHA BETA"});
    rig.options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
    rig.sink.wantsKept = c.kept;
    rig.sink.wantsRemovedText = c.removedText;
    rig.sink.wantsLog = c.log;
    rig.Run();
    EXPECT_EQ(rig.sink.Events(), c.events);
    // With kept addresses switched off the missing K event in the string above is the check, and
    // there is no record to look at.
    if (c.kept) {
      ASSERT_EQ(rig.sink.kept.size(), 1u);
      EXPECT_EQ(rig.sink.kept[0].resultText, "<ALPHA BETA>");
    }
    // Cases that want neither the text nor the log have no removal to inspect.
    if (rig.sink.removed.empty()) continue;
    const finder_fakes::RecordedRemoval& removed = rig.sink.removed[0];
    EXPECT_EQ(removed.resultText, c.removedResult);
    EXPECT_EQ(removed.displayText, c.logTexts ? "ALPHA BETA\n" : "");
    EXPECT_EQ(removed.words.size(), c.logTexts ? 2u : 0u);
  }
}

TEST(ResolutionTest, TheReviewerIsHandedBothTextsTheSharedWordsAndTheRecordNumbers) {
  // The second address differs from the third in case and punctuation. The shared words are found
  // all the same, while the full text keeps the original spelling.
  FinderRig rig({OwnWords(1, 2), "Alpha, beta gamma", "ALPHA BETA DELTA"});
  rig.reviewer.answers = {Answer(Decision::kKeepBoth)};
  rig.Run();
  ASSERT_EQ(rig.reviewer.seen.size(), 1u);
  const DuplicatePair& pair = rig.reviewer.seen[0];
  // The indexes count from 0 and the record numbers from 1, so index 1 is record 2.
  EXPECT_EQ(pair.first, 1);
  EXPECT_EQ(pair.second, 2);
  EXPECT_EQ(pair.firstRecord, 2);
  EXPECT_EQ(pair.secondRecord, 3);
  EXPECT_EQ(pair.fullText1, "Alpha, beta gamma\n");
  EXPECT_EQ(pair.fullText2, "ALPHA BETA DELTA\n");
  // Each shared word is followed by a space, the last one included.
  EXPECT_EQ(pair.matchWords, "ALPHA BETA ");
  EXPECT_FLOAT_EQ(pair.ratio, 2.0f / 3.0f);
  EXPECT_FALSE(pair.deleted1 || pair.deleted2);
}

// Records marked deleted (a table's): the kept one of a decided pair loses its mark, Keep Both
// clears both, and neither a removed record nor the automatic modes change any.
TEST(ResolutionTest, DeletionMarksOfThePair) {
  // The marks are given as indexes from 0, but the cleared ones are listed as record numbers from
  // 1: in "keep second, both marked" the marks are {0, 1} and only record 2 is cleared, because
  // record 1 is the one removed.
  struct Case {
    const char* what;
    std::set<std::size_t> deleted;
    ReviewAnswer answer;
    std::vector<long> undeleted;  // record numbers
    const char* events;
  } cases[] = {
      {"keep first, first marked", {0}, Answer(Decision::kKeepFirst), {1}, "K1 R2>1L |"},
      {"keep first, second marked", {1}, Answer(Decision::kKeepFirst), {}, "K1 R2>1L |"},
      {"keep second, second marked", {1}, Answer(Decision::kKeepSecond), {2}, "R1>2L K2 |"},
      {"keep second, both marked", {0, 1}, Answer(Decision::kKeepSecond), {2}, "R1>2L K2 |"},
      {"keep both, both marked", {0, 1}, Answer(Decision::kKeepBoth), {1, 2}, "K1 K2 |"},
      {"keep both, second marked", {1}, Answer(Decision::kKeepBoth), {2}, "K1 K2 |"},
      {"keep neither, both marked", {0, 1}, Answer(Decision::kKeepNeither), {}, "R1>2L R2>1 |"},
      {"automatic keep highest, the removed one marked",
       {0},
       Answer(Decision::kAutomatic, DupPrefMode::DP_KEEP_HIGHEST),
       {},
       "R1>2L K2 |"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FinderRig rig({"ALPHA BETA", "ALPHA BETA"});
    rig.source.deleted = c.deleted;
    rig.reviewer.answers = {c.answer};
    rig.Run();
    ASSERT_EQ(rig.reviewer.seen.size(), 1u);
    // The reviewer must be told of the marks as they stood before its answer, whatever that answer
    // then clears.
    EXPECT_EQ(rig.reviewer.seen[0].deleted1, c.deleted.count(0) == 1);
    EXPECT_EQ(rig.reviewer.seen[0].deleted2, c.deleted.count(1) == 1);
    EXPECT_EQ(rig.source.undeleted, c.undeleted);
    EXPECT_EQ(rig.sink.Events(), c.events);
  }
}

// --- The window through the script back end ---

class ResolutionWindowTest : public RunFixture {
 protected:
  // The first two addresses share two of their three words, a 66 % pair, and the third has words
  // of its own. A run at the fixture's threshold therefore has one pair to resolve, and the third
  // address is kept whatever the decision.
  void SetUp() override {
    RunFixture::SetUp();
    OpenList({"ALPHA BETA GAMMA", "ALPHA BETA DELTA", OwnWords(7, 3)});
  }
  std::string Output() const { return ReadFile("KORMIDEX.OUT"); }
  std::string Dups() const { return ReadFile("KORMIDEX.DUP"); }
  std::string Log() const { return ReadFile("KORMIDEX.LOG"); }
  // The search resumes one character after each hit, so overlapping occurrences count too: "aa" is
  // found twice in "aaa".
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

// The form in which an address of the pair stands in the output and duplicates files: its text,
// then an empty line. The tests compare whole files, so order and line ends matter.
const std::string kFirst = "ALPHA BETA GAMMA\n\n";
const std::string kSecond = "ALPHA BETA DELTA\n\n";

struct DecisionCase {
  const char* name;
  int button;
  std::string output;
  std::string dups;
  // Keep Neither removes two addresses but counts 1 here, since the pair shares one entry.
  int logEntries;
};

class DecisionButtonTest : public ResolutionWindowTest,
                           public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(DecisionButtonTest, PutsTheAddressesWhereItSays) {
  const DecisionCase& c = GetParam();
  bool stillShownAfterDecision = false;
  // The handler runs while the review is open. The state must be taken inside it, straight after
  // the click, because the dialog is hidden again by the time the run returns.
  platform.OnModal(review_ids::kTemplate, [&](kit::DialogFrame& review) {
    review.Click(c.button);
    // The click ends the modal loop without hiding the window, and the disabled button keeps a
    // second decision from being made on the same pair.
    stillShownAfterDecision = review.IsVisible() &&
                              !review.Get<kit::PushButton>(review_ids::kKeepFirst).IsEnabled() &&
                              !review.InModalLoop();
  });
  Run();
  EXPECT_TRUE(stillShownAfterDecision) << "the pair stays on the screen, its buttons greyed";
  EXPECT_FALSE(Dialog().DupDialog().IsVisible()) << "hidden at the end of the block's scan";
  // The third address closes the list and ends in a single line feed, unlike the two above with
  // their empty line.
  const std::string third = OwnWords(7, 3) + "\n";
  EXPECT_EQ(Output(), c.output + third);
  EXPECT_EQ(Dups(), c.dups);
  EXPECT_EQ(Count(Log(), "-------------------- Removed (#"), c.logEntries);
  // With both removed, the one entry has a second heading that names the partner by its number.
  if (c.button == review_ids::kKeepNeither) {
    EXPECT_EQ(Count(Log(), "     ----------------- and (#2) ---------------   \n"), 1) << Log();
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachButton, DecisionButtonTest,
    ::testing::Values(DecisionCase{"KeepFirst", review_ids::kKeepFirst, kFirst, kSecond, 1},
                      DecisionCase{"KeepSecond", review_ids::kKeepSecond, kSecond, kFirst, 1},
                      DecisionCase{"KeepBoth", review_ids::kKeepBoth, kFirst + kSecond, "", 0},
                      DecisionCase{"KeepNeither", review_ids::kKeepNeither, "", kFirst + kSecond,
                                   1}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) {
      // GoogleTest appends this to the test's name, so the names must be unique and free of spaces
      // and punctuation.
      return std::string(info.param.name);
    });

struct AutomaticCase {
  const char* name;
  int modeButton;
  std::string dups;
  // Reviews over all the runs of the case. Manual has two, one in each of its runs.
  int reviews;
};

class ProcessAutomaticallyTest : public ResolutionWindowTest,
                                 public ::testing::WithParamInterface<AutomaticCase> {};

TEST_P(ProcessAutomaticallyTest, AppliesTheModeChosenAndEndsTheReview) {
  const AutomaticCase& c = GetParam();
  int reviews = 0;
  DupPrefMode presetSeen = DupPrefMode::DP_MANUAL;
  // Process Automatically in the review opens this dialog, so this handler runs inside the click
  // made by the review's handler.
  platform.OnModal(dup_pref_ids::kTemplate, [&](kit::DialogFrame& prefs) {
    // Taken before the first click, so that it holds the mode the dialog opened with and not the
    // one chosen below.
    presetSeen = static_cast<DupPrefDlg&>(prefs).GetMode();
    // Keep lowest is already the opening mode, so its case goes straight to its own button; the
    // others press Automatic first.
    if (c.modeButton != dup_pref_ids::kKeepLowestButton)
      prefs.Click(dup_pref_ids::kAutomaticButton);
    prefs.Click(c.modeButton);
    prefs.Click(dup_pref_ids::kClose);
  });
  platform.OnModal(review_ids::kTemplate, [&](kit::DialogFrame& review) {
    ++reviews;
    // The second branch is reached in the Manual case, whose second run reviews the pair again.
    // Keep First then removes the second address, which is why that case expects kSecond among the
    // duplicates.
    review.Click(reviews == 1 ? review_ids::kProcessAutomatically : review_ids::kKeepFirst);
  });
  Run();
  EXPECT_EQ(presetSeen, DupPrefMode::DP_KEEP_LOWEST)
      << "the preferences open preset to keep lowest";
  // Manual decides nothing, so the first run must leave the duplicates empty. Running again shows
  // that the pair is still there to be reviewed.
  if (c.modeButton == dup_pref_ids::kManualButton) {
    EXPECT_EQ(Dups(), "") << "Manual leaves the pair as it was";
    Run();
  }
  EXPECT_EQ(reviews, c.reviews);
  EXPECT_EQ(Dups(), c.dups);
  // The mode chosen during a review holds for that run and isn't left behind in the preferences,
  // which would otherwise silence the reviews of the next run.
  EXPECT_EQ(Dialog().DupPrefDialog().GetMode(), DupPrefMode::DP_MANUAL);
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, ProcessAutomaticallyTest,
    ::testing::Values(AutomaticCase{"KeepLowest", dup_pref_ids::kKeepLowestButton, kSecond, 1},
                      AutomaticCase{"KeepHighest", dup_pref_ids::kKeepHighestButton, kFirst, 1},
                      // unresolved: the pair comes back in the next run's review
                      AutomaticCase{"Manual", dup_pref_ids::kManualButton, kSecond, 2}),
    [](const ::testing::TestParamInfo<AutomaticCase>& info) {
      return std::string(info.param.name);
    });

struct PresetCase {
  const char* name;
  DupPrefMode mode;
  std::string dups;
};

class PresetModeTest : public ResolutionWindowTest,
                       public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetModeTest, ShowsNothingAndStillCountsThePair) {
  // Set before the run starts, so the finder begins in an automatic mode. No review handler is
  // installed, as none should open.
  Dialog().DupPrefDialog().SetMode(GetParam().mode);
  Run();
  EXPECT_EQ(Dups(), GetParam().dups);
  // The counter goes by pairs found, so it advances even though no review was shown.
  EXPECT_EQ(Dialog().DupCounter().Count(), 1);
  // ModalRuns lists the template of each dialog that ran modally; the review's must not be among
  // them.
  EXPECT_EQ(std::count(platform.ModalRuns().begin(), platform.ModalRuns().end(),
                       review_ids::kTemplate),
            0);
}

INSTANTIATE_TEST_SUITE_P(
    EachAutomaticMode, PresetModeTest,
    ::testing::Values(PresetCase{"KeepLowest", DupPrefMode::DP_KEEP_LOWEST, kSecond},
                      PresetCase{"KeepHighest", DupPrefMode::DP_KEEP_HIGHEST, kFirst}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

TEST_F(ResolutionWindowTest, InterruptSearchAnsweredNoKeepsTheReviewOpenAndYesStopsTheRun) {
  bool enabledAfterNo = false;
  platform.OnModal(review_ids::kTemplate, [&](kit::DialogFrame& review) {
    // The answer must be queued before the click, because the click itself asks the confirming
    // question and takes the answer from the queue.
    platform.QueueAnswer(kit::Answer::No);
    review.Click(review_ids::kInterruptSearch);
    // Checked between the two clicks, while the review is still waiting. After Yes the run is
    // stopped and this state is gone.
    enabledAfterNo =
        review.InModalLoop() && review.Get<kit::PushButton>(review_ids::kKeepFirst).IsEnabled();
    platform.QueueAnswer(kit::Answer::Yes);
    review.Click(review_ids::kInterruptSearch);
  });
  Run();
  EXPECT_TRUE(enabledAfterNo);
  EXPECT_TRUE(Dialog().StopRequested());
  // A run stopped by the user ends without a summary.
  EXPECT_EQ(Summary(), nullptr);
  EXPECT_FALSE(Dialog().DupDialog().IsVisible());
}

TEST_F(ResolutionWindowTest, ReviewShowsBothTextsAndTheWordsTheyShare) {
  std::vector<std::string> seen;
  platform.OnModal(review_ids::kTemplate, [&](kit::DialogFrame& review) {
    // The texts are copied while the review is open and compared after the run.
    seen = {review.Get<kit::EditBox>(review_ids::kAddress1Field).Text(),
            review.Get<kit::EditBox>(review_ids::kAddress2Field).Text(),
            review.Get<kit::EditBox>(review_ids::kWordsField).Text()};
    review.Click(review_ids::kKeepBoth);
  });
  Run();
  // The review's fields show each line ending in CR LF.
  EXPECT_EQ(seen, (std::vector<std::string>{"ALPHA BETA GAMMA\r\n\r\n", "ALPHA BETA DELTA\r\n\r\n",
                                            "ALPHA BETA "}));
}

struct CaptionCase {
  int shared;
  int words;
  // Must not exceed the pair's percentage, or no review opens and the caption stays empty. 7 of 10
  // therefore runs at 69, as 70 would pass the pair by, and 0 of 3 needs a threshold of 0.
  int threshold;
  const char* percent;
};

class ReviewCaptionTest : public RunFixture, public ::testing::WithParamInterface<CaptionCase> {};

// The single-precision ratio, multiplied out in double precision and truncated: 7 of 10 is a
// little less than 0.7 and shows as 69%.
TEST_P(ReviewCaptionTest, PercentageIsTruncatedFromTheSingleRatio) {
  const CaptionCase& c = GetParam();
  std::string shared;
  // Both addresses start with the same shared words and are filled up with words of their own: 17
  // of 20 is 17 shared words and 3 others in each, so both have the same length and the ratio is
  // shared / words.
  for (int i = 0; i < c.shared; ++i) shared += address_lists::UniqueWord(i, "S") + " ";
  OpenList({shared + OwnWords(1, c.words - c.shared), shared + OwnWords(2, c.words - c.shared)});
  Dialog().ThresholdDialog().SetThresh(c.threshold);
  std::string caption, label;
  platform.OnModal(review_ids::kTemplate, [&](kit::DialogFrame& review) {
    caption = review.Caption();
    label = review.Get<kit::StaticText>(review_ids::kPercentText).Text();
    review.Click(review_ids::kKeepBoth);
  });
  Run();
  // The caption and the label above the words must give the same percentage, so both are checked
  // against the one expected text.
  EXPECT_EQ(caption, std::string("Kormidex: Duplicate Found  [") + c.percent + " Match]");
  EXPECT_EQ(label, std::string(c.percent) + " Match on Words: ");
}

INSTANTIATE_TEST_SUITE_P(Ratios, ReviewCaptionTest,
                         ::testing::Values(CaptionCase{17, 20, 50, "85%"},
                                           CaptionCase{2, 3, 50, "66%"},
                                           CaptionCase{7, 10, 69, "69%"},
                                           CaptionCase{3, 4, 75, "75%"}, CaptionCase{0, 3, 0, "0%"},
                                           CaptionCase{5, 5, 100, "100%"}),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                           // Builds names such as 7Of10At69 from the numbers, which keeps them
                           // unique as long as no two cases agree in all three.
                           return std::to_string(info.param.shared) + "Of" +
                                  std::to_string(info.param.words) + "At" +
                                  std::to_string(info.param.threshold);
                         });

class ReviewRecordNumberTest : public RunFixture {};

TEST_F(ReviewRecordNumberTest, RecordNumbersCountFromTheStartOfTheInput) {
  // With 1000 addresses a block, the 2010 addresses make two full blocks and a third that starts
  // at index 2000.
  blockSize = 1000;
  std::vector<std::string> list;
  // Words of their own for each address leave the copied one below as the only duplicate.
  for (long i = 0; i < 2010; ++i) list.push_back(OwnWords(i, 2));
  list[2005] = list[2004];  // the third block's addresses 4 and 5
  OpenList(list);
  std::string first, second;
  platform.OnModal(review_ids::kTemplate, [&](kit::DialogFrame& review) {
    first = review.Get<kit::StaticText>(review_ids::kFirstNumber).Text();
    second = review.Get<kit::StaticText>(review_ids::kSecondNumber).Text();
    review.Click(review_ids::kKeepBoth);
  });
  Run();
  // Index 2004 is record 2005. A number counted within the block would read 5, so this fails if
  // the offset of the earlier blocks is lost.
  EXPECT_EQ(first, "(#2005)");
  EXPECT_EQ(second, "(#2006)");
}

}  // namespace
