// Whole runs. DuplicateFinder over fakes: blocks and the record numbers in them, the phases and
// the overall progress, what ends a run early (a failure, Stop at a drain, Interrupt in the
// review). The window through the script back end: the overall bar, the summary, the log's
// cancel, Interrupt in each phase.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/rb_tree_node.h"
#include "finder_fakes.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "support/generated_addresses.h"
#include "support/run_fixture.h"
#include "ui/dup_pref_dlg.h"

using address_lists::OwnWords;
using finder_fakes::Answer;
using finder_fakes::FinderRig;

namespace {

using Pairs = std::vector<std::pair<long, long>>;
using Blocks = std::vector<std::pair<std::int64_t, std::int32_t>>;

// --- The finder over fakes ---

// `count` addresses with words of their own, numbered from `first`.
std::vector<std::string> Distinct(long first, long count) {
  std::vector<std::string> list;
  for (long i = first; i < first + count; ++i) list.push_back(OwnWords(i, 3));
  return list;
}

// Takes its list by value, so the caller's list stays as it was and calls can be nested. The order
// of the arguments decides the block each address falls in: joining three distinct addresses with
// a pair puts the pair at indices 3 and 4, on both sides of a boundary of four.
std::vector<std::string> Join(std::vector<std::string> list, const std::vector<std::string>& more) {
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

// One input, the block size to cut it by, and what the source, the reviewer and the sink should
// then have seen. In `events` a bar marks the end of a block, so "K1 K2 K3 K4 | K5 |" is a block
// of four addresses and one of a single address.
struct BlockCase {
  const char* what;
  std::vector<std::string> addresses;
  std::int32_t blockSize;
  // Each entry is a zero-based start and a count. Five addresses in blocks of 4 give {0, 4} and
  // {4, 1}, the last block being cut to what remains.
  Blocks blocks;  // as the source was asked for them
  // These count from 1 over the whole input, not within the block: a pair at indices 6 and 8 is
  // {7, 9}, although its block starts at index 6.
  Pairs records;  // the record numbers of the pairs reviewed
  const char* events;
};

TEST(FinderBlockTest, PairsAreFoundWithinABlockOnlyAndNumberedFromTheStartOfTheInput) {
  const BlockCase cases[] = {
      {"a pair across blocks",
       Join(Distinct(0, 3), {"SAME WORDS", "SAME WORDS"}),
       4,
       {{0, 4}, {4, 1}},
       {},
       "K1 K2 K3 K4 | K5 |"},
      {"the first addresses of two blocks",
       Join({"SAME WORDS"}, Join(Distinct(0, 3), Join({"SAME WORDS"}, Distinct(3, 3)))),
       4,
       {{0, 4}, {4, 4}},
       {},
       "K1 K2 K3 K4 | K5 K6 K7 K8 |"},
      {"a pair in the second block",
       Join(Distinct(0, 4), {"SAME WORDS", "SAME WORDS"}),
       4,
       {{0, 4}, {4, 2}},
       {{5, 6}},
       "K1 K2 K3 K4 | K5 K6 |"},
      {"a pair in the third block",
       Join(Distinct(0, 6), {"SAME WORDS", OwnWords(9, 3), "SAME WORDS"}),
       3,
       {{0, 3}, {3, 3}, {6, 3}},
       {{7, 9}},
       "K1 K2 K3 | K4 K5 K6 | K7 K8 K9 |"},
      {"blocks of one address",
       {"SAME WORDS", "SAME WORDS", "SAME WORDS"},
       1,
       {{0, 1}, {1, 1}, {2, 1}},
       {},
       "K1 | K2 | K3 |"},
      {"a block larger than the input",
       {"SAME WORDS", OwnWords(1, 3), "SAME WORDS"},
       10,
       {{0, 3}},
       {{1, 3}},
       "K1 K2 K3 |"},
      // The matrix is made for the largest block the input fills, not for the block size: one
      // for INT32_MAX addresses would never be had.
      {"a block size no matrix could hold, on a short input",
       {"SAME WORDS", OwnWords(1, 3), "SAME WORDS"},
       INT32_MAX,
       {{0, 3}},
       {{1, 3}},
       "K1 K2 K3 |"},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.what);
    FinderRig rig(c.addresses);
    rig.options.blockSize = c.blockSize;
    rig.reviewer.otherwise = Answer(Decision::kKeepBoth);
    Pairs converted;
    rig.reviewer.onDecide = [&](const DuplicatePair& pair) {
      converted.push_back({rig.Finder().ConvIdx(pair.first), rig.Finder().ConvIdx(pair.second)});
    };
    rig.Run();
    EXPECT_EQ(rig.source.blocksBegun, c.blocks);
    Pairs records;
    for (const DuplicatePair& pair : rig.reviewer.seen)
      records.push_back({pair.firstRecord, pair.secondRecord});
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(converted, c.records) << "the finder numbers them as the source does";
    EXPECT_EQ(rig.sink.Events(), c.events);
    EXPECT_EQ(rig.observer.blocksStarted, static_cast<int>(c.blocks.size()) - 1);
    EXPECT_EQ(rig.Finder().BlockNumber(), static_cast<int>(c.blocks.size()) - 1);
    EXPECT_EQ(rig.reviewer.scansEnded, static_cast<int>(c.blocks.size()));
    EXPECT_EQ(rig.source.runsStarted, 1);
    EXPECT_TRUE(rig.observer.failures.empty());
  }
}

// An input that shrank after it was counted stops the run at the first address it no longer
// holds, as a failure of the input: the block it is in is neither compared nor written (not
// even at threshold 0, where any two addresses make a pair), so that no result looks whole.
TEST(FinderBlockTest, AnInputThatShrankAfterItWasCountedStopsTheRun) {
  struct Case {
    const char* what;
    std::int32_t counted;
    std::vector<std::string> addresses;
    Pairs pairs;
    const char* events;
  } cases[] = {
      {"one missing from the only block", 4, {"SAME WORDS", "SAME WORDS", OwnWords(1, 2)}, {}, ""},
      {"the second block missing",
       6,
       Distinct(0, 4),
       {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}},
       "K1 K2 K3 K4 |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FinderRig rig(c.addresses);
    rig.source.countedAs = c.counted;
    rig.options.threshold = 0;
    rig.reviewer.otherwise = Answer(Decision::kKeepBoth);
    rig.Run();
    EXPECT_EQ(rig.reviewer.Pairs(), c.pairs);
    EXPECT_EQ(rig.sink.Events(), c.events);
    EXPECT_EQ(rig.observer.failures, std::vector<RunFailure>{RunFailure::kInputUnreadable});
    EXPECT_TRUE(rig.Finder().StopRequested());
  }
}

TEST(FinderBlockTest, EachBlockTakesTheFourPhasesAndTheOverallProgressMovesByQuarters) {
  FinderRig rig(Join(Distinct(0, 4), {"SAME WORDS", "SAME WORDS"}));
  rig.options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
  rig.Run();
  using P = RunPhase;
  EXPECT_EQ(rig.observer.phases,
            (std::vector<RunPhase>{P::kBuildingIndex, P::kFillingMatrix, P::kFindingDuplicates,
                                   P::kWritingOutput, P::kBuildingIndex, P::kFillingMatrix,
                                   P::kFindingDuplicates, P::kWritingOutput}));
  EXPECT_EQ(rig.observer.overall,
            (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
  EXPECT_EQ(rig.observer.blocksStarted, 1);
  EXPECT_EQ(rig.observer.duplicates, 1);
  // Within each phase its own bar only, never going back, and full at its end.
  for (int entered = 1; entered <= 8; ++entered) {
    SCOPED_TRACE(entered);
    std::vector<float> fractions;
    for (const auto& progress : rig.observer.progress) {
      if (progress.entered != entered) continue;
      EXPECT_EQ(progress.phase, rig.observer.phases[entered - 1]);
      fractions.push_back(progress.fraction);
    }
    ASSERT_FALSE(fractions.empty());
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_EQ(fractions.back(), 1.0f);
  }
}

// `arrange` spoils one thing in a rig that would otherwise complete two blocks. `phasesEntered`
// counts the phases announced before the end, including the one in which the failure came, so 5
// means that the second block had begun to build its index.
struct FailureCase {
  const char* what;
  std::function<void(FinderRig&)> arrange;
  std::vector<RunFailure> failures;
  const char* events;
  int phasesEntered;
};

// What the run cannot go on from ends it at once: the observer is told (a sink that failed has
// told its owner itself), and nothing more is read or written.
TEST(FinderFailureTest, AFailureEndsTheRunWhereItHappens) {
  const FailureCase cases[] = {
      {"the input cannot be read from its start",
       [](FinderRig& rig) { rig.source.startable = false; },
       {RunFailure::kInputUnreadable},
       "",
       0},
      {"no block size",
       [](FinderRig& rig) { rig.options.blockSize = 0; },
       {RunFailure::kInputUnreadable},
       "",
       0},
      {"the second block cannot be reached",
       [](FinderRig& rig) { rig.source.failingBlock = 2; },
       {RunFailure::kInputUnreadable},
       "K1 K2 K3 K4 |",
       5},
      {"no memory for the hit matrix",
       [](FinderRig& rig) {
         rig.options.blockSize = INT32_MAX;
         rig.source.countedAs = INT32_MAX;
       },
       {RunFailure::kMatrixMemory},
       "",
       0},
      {"a kept address cannot be written",
       [](FinderRig& rig) { rig.sink.failingCall = 2; },
       {},
       "K1 K2",
       4},
      {"a removed address cannot be written",
       [](FinderRig& rig) { rig.sink.failingCall = 7; },
       {},
       "K1 K2 K3 K4 | K5 R6>5L",
       8},
      {"the end of the first block cannot be written",
       [](FinderRig& rig) { rig.sink.failingCall = 5; },
       {},
       "K1 K2 K3 K4 |",
       4},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    FinderRig rig(Join(Distinct(0, 4), {"SAME WORDS", "SAME WORDS"}));
    rig.options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
    c.arrange(rig);
    rig.Run();
    EXPECT_EQ(rig.observer.failures, c.failures);
    EXPECT_EQ(rig.sink.Events(), c.events);
    EXPECT_EQ(static_cast<int>(rig.observer.phases.size()), c.phasesEntered);
    EXPECT_TRUE(rig.Finder().StopRequested());
    EXPECT_FALSE(rig.Finder().HasWordIndex());
    EXPECT_FALSE(rig.Finder().HasHitMatrix());
    EXPECT_EQ(RbTreeNode::LiveCount(), 0);
  }
}

// Two blocks whose drains come in every phase: four addresses of twelve words of their own
// (48 index nodes, so that filling the matrix drains once, at a node deep in the tree), then a
// pair.
std::vector<std::string> DrainingInput() {
  std::vector<std::string> list;
  for (long i = 0; i < 4; ++i) list.push_back(OwnWords(i, 12));
  return Join(list, {"SAME WORDS", "SAME WORDS"});
}

// What the run had done when the observer stopped it at one of its drains.
struct AtStop {
  // The starting values are ones that the test rejects. If the chosen drain never came, the index
  // and matrix would still read as present and the node count as -1, and the test would fail
  // instead of passing unnoticed.
  std::size_t events = 0, phases = 0, progress = 0, overall = 0;
  bool wordIndex = true, hitMatrix = true;
  long liveNodes = -1;
};

// Runs the rig and calls Stop from within the given drain, counted from 1. The snapshot is taken
// as soon as Stop returns, before the run unwinds, so it shows that Stop itself frees the index
// and the matrix. The hook refers to the local snapshot, so the rig must not be run again with
// this hook in place.
AtStop StopAt(FinderRig& rig, int drain) {
  AtStop seen;
  rig.observer.onDrain = [&rig, &seen, drain](int n) {
    if (n != drain) return;
    rig.Finder().Stop();
    seen = {rig.sink.events.size(),      rig.observer.phases.size(),  rig.observer.progress.size(),
            rig.observer.overall.size(), rig.Finder().HasWordIndex(), rig.Finder().HasHitMatrix(),
            RbTreeNode::LiveCount()};
  };
  rig.Run();
  return seen;
}

TEST(FinderStopTest, StopAtAnyDrainEndsTheRunThereAndFreesTheIndexAndTheMatrix) {
  FinderRig reference(DrainingInput());
  reference.options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
  reference.Run();
  ASSERT_EQ(reference.sink.Events(), "K1 K2 K3 K4 | K5 R6>5L |");
  const std::vector<RunPhase>& drainPhases = reference.observer.drainPhases;
  for (RunPhase phase : {RunPhase::kBuildingIndex, RunPhase::kFillingMatrix,
                         RunPhase::kFindingDuplicates, RunPhase::kWritingOutput}) {
    ASSERT_NE(std::find(drainPhases.begin(), drainPhases.end(), phase), drainPhases.end())
        << "the input drains in every phase";
  }
  for (int drain = 1; drain <= reference.observer.Drains(); ++drain) {
    SCOPED_TRACE(testing::Message() << "stopped at drain " << drain << " in phase "
                                    << static_cast<int>(drainPhases[drain - 1]));
    FinderRig rig(DrainingInput());
    rig.options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
    const AtStop seen = StopAt(rig, drain);
    EXPECT_FALSE(seen.wordIndex);
    EXPECT_FALSE(seen.hitMatrix);
    EXPECT_EQ(seen.liveNodes, 0);
    EXPECT_EQ(rig.sink.events.size(), seen.events) << rig.sink.Events();
    EXPECT_EQ(rig.observer.phases.size(), seen.phases);
    EXPECT_EQ(rig.observer.progress.size(), seen.progress);
    EXPECT_EQ(rig.observer.overall.size(), seen.overall);
    EXPECT_EQ(rig.observer.blocksStarted, seen.phases > 4 ? 1 : 0);
    EXPECT_TRUE(rig.Finder().StopRequested());
    EXPECT_FALSE(rig.Finder().HasWordIndex());
    EXPECT_FALSE(rig.Finder().HasHitMatrix());
    EXPECT_TRUE(rig.observer.failures.empty());
    EXPECT_EQ(rig.observer.Drains(), drain) << "no drain follows the stop";
  }
}

// The whole list's results are worked out ahead, a stretch at a time and on every thread, but
// handed to the sink only between the drains: a stop at any drain of its Writing phase ends the
// run with the results handed until then, on one thread as on several. Where the sink makes its
// log entries ahead, the next stretch is being worked out on the other threads while one is
// handed over, from the words that the stop frees.
TEST(FinderStopTest, StopAtADrainOfTheWholeListsWritingEndsTheWritingThere) {
  const std::vector<std::string> list = address_lists::GeneratedAddresses(31, 1500, 0.1);
  struct Case {
    int threads;
    bool entriesAhead;
  };
  for (const Case c : {Case{1, false}, Case{4, false}, Case{4, true}}) {
    const auto wholeList = [&list, c] {
      auto rig = std::make_unique<FinderRig>(list);
      rig->options.wholeList = true;
      rig->options.searchThreads = c.threads;
      rig->options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
      rig->sink.formatsAhead = c.entriesAhead;
      rig->source.shownTextDelay = std::chrono::microseconds(100);
      return rig;
    };
    SCOPED_TRACE(testing::Message()
                 << c.threads << " threads, log entries made ahead " << c.entriesAhead);
    const auto reference = wholeList();
    reference->Run();
    const std::vector<std::string>& all = reference->sink.events;
    std::vector<int> writingDrains;
    for (int drain = 1; drain <= reference->observer.Drains(); ++drain) {
      if (reference->observer.drainPhases[drain - 1] == RunPhase::kWritingOutput) {
        writingDrains.push_back(drain);
      }
    }
    ASSERT_GE(writingDrains.size(), 10u);
    for (const int drain : writingDrains) {
      SCOPED_TRACE(testing::Message() << "stopped at drain " << drain);
      const auto rig = wholeList();
      const AtStop seen = StopAt(*rig, drain);
      const std::vector<std::string>& events = rig->sink.events;
      EXPECT_EQ(events.size(), seen.events) << "nothing is handed over after the stop";
      ASSERT_LT(events.size(), all.size());
      EXPECT_TRUE(std::equal(events.begin(), events.end(), all.begin()));
      EXPECT_FALSE(seen.wordIndex);
      EXPECT_EQ(rig->observer.Drains(), drain) << "no drain follows the stop";
      EXPECT_TRUE(rig->observer.failures.empty());
      EXPECT_TRUE(rig->Finder().StopRequested());
    }
  }
}

// The review dialog's Interrupt Search: the reviewer answers kInterrupt, or stops the finder
// itself (from a drain of its modal run) whatever it then answers.
struct ReviewInterruptCase {
  const char* what;
  bool stopsFinder;
  Decision answer;
};

const ReviewInterruptCase kReviewInterruptCases[] = {
    {"answered interrupt", false, Decision::kInterrupt},
    {"stopped, then interrupt", true, Decision::kInterrupt},
    {"stopped, then keep first", true, Decision::kKeepFirst},
    {"stopped, then keep neither", true, Decision::kKeepNeither},
};

// Runs with the first pair interrupted; the drains seen when the reviewer was asked.
int InterruptAtFirstPair(FinderRig& rig, const ReviewInterruptCase& c) {
  rig.reviewer.answers = {Answer(c.answer)};
  // A count of drains is never negative, so -1 makes the caller's comparison fail if the reviewer
  // was never asked.
  int drainsAtStop = -1;
  rig.reviewer.onDecide = [&rig, &c, &drainsAtStop](const DuplicatePair&) {
    drainsAtStop = rig.observer.Drains();
    if (c.stopsFinder) rig.Finder().Stop();
  };
  rig.Run();
  return drainsAtStop;
}

// The first block is written; the second one ends at its first pair.
TEST(FinderStopTest, InterruptInTheReviewEndsTheRunAtThatPair) {
  for (const ReviewInterruptCase& c : kReviewInterruptCases) {
    SCOPED_TRACE(c.what);
    // Three equal addresses would give three pairs in the second block, {0, 1}, {0, 2} and {1, 2}.
    // That just the first is seen proves that the scan broke off there.
    FinderRig rig(Join(Distinct(0, 4), {"SAME WORDS", "SAME WORDS", "SAME WORDS"}));
    const int drainsAtStop = InterruptAtFirstPair(rig, c);
    EXPECT_EQ(rig.observer.Drains(), drainsAtStop) << "no drain follows the interrupt";
    EXPECT_EQ(rig.reviewer.Pairs(), (Pairs{{0, 1}}));
    EXPECT_EQ(rig.sink.Events(), "K1 K2 K3 K4 |");
    EXPECT_EQ(rig.reviewer.scansEnded, 1) << "the second block's scan did not end";
    // The pair counts as found before its answer is known, so an interrupted review still leaves 1
    // here.
    EXPECT_EQ(rig.Finder().DuplicatesFound(), 1);
    // Four phases of the first block and three of the second. Writing is not entered again, so
    // none of the second block's addresses reach the sink.
    EXPECT_EQ(rig.observer.phases.size(), 7u);
    EXPECT_TRUE(rig.Finder().StopRequested());
    EXPECT_FALSE(rig.Finder().HasWordIndex());
    EXPECT_FALSE(rig.Finder().HasHitMatrix());
    EXPECT_EQ(RbTreeNode::LiveCount(), 0);
    EXPECT_TRUE(rig.observer.failures.empty());
  }
}

// --- The window through the script back end ---

class RunTest : public RunFixture {
 protected:
  // Four addresses of ten words of their own: forty index nodes, so that phase 2 drains once.
  std::vector<std::string> FourDistinct(long first = 0) {
    // Two calls must use ranges of `first` that do not overlap, as 0 and 10 do, or the addresses
    // would no longer have words of their own.
    std::vector<std::string> list;
    for (long i = first; i < first + 4; ++i) list.push_back(OwnWords(i, 10));
    return list;
  }

  // The overall bar as the first drain of each phase of a block saw it.
  std::vector<std::pair<std::string, float>> FirstSamplePerPhase() const {
    std::vector<std::pair<std::string, float>> seen;
    for (const DrainSample& sample : samples) {
      // Samples that follow one another in the same phase are folded into one. Comparing with the
      // last entry only, not with all of them, keeps the second block's "Building" apart from the
      // first one's, so two blocks give eight entries. A phase without a drain would be missing
      // here.
      if (seen.empty() || seen.back().first != sample.phase)
        seen.push_back({sample.phase, sample.overall});
    }
    return seen;
  }

  std::string SummaryText() const { return Summary() ? Summary()->text : "(no summary)"; }
};

TEST_F(RunTest, OneBlockMovesTheOverallBarAQuarterPerPhase) {
  OpenList(FourDistinct());
  Run();
  using Seen = std::vector<std::pair<std::string, float>>;
  // The bar is read while a phase is still under way, so it shows the quarters finished before it:
  // 0.5 in "Finding" stands for building and filling. The last quarter is seen only after the run.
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
  // The entries are indexed below, so the count has to hold first. Entry 4 opens the second block
  // after 4 of 8 phases, 0.5, and entry 7 is its writing after 7 of 8, 0.875.
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[4].first, "Building");
  EXPECT_FLOAT_EQ(seen[4].second, 0.5f);
  EXPECT_FLOAT_EQ(seen[7].second, 0.875f);
}

TEST_F(RunTest, PairsAreFoundWithinABlockOnlyAndALoneLastAddressMatchesNothing) {
  // Blocks of 4: addresses 2 and 3 share block 0; 3 and 4 are equal but in blocks 0 and 1, and
  // address 4 is alone in its block.
  OpenList(
      {OwnWords(0, 3), OwnWords(1, 3), "SAME WORDS HERE", "SAME WORDS HERE", "SAME WORDS HERE"});
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  Run();
  EXPECT_EQ(Dialog().DupCounter().Count(), 1);
}

TEST_F(RunTest, IdenticalAddressesInDifferentBlocksAreNotReported) {
  OpenList({OwnWords(0, 3), OwnWords(1, 3), OwnWords(2, 3), "ONE TWO", "ONE TWO", OwnWords(5, 3)});
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  Run();
  EXPECT_EQ(Dialog().DupCounter().Count(), 0);
  ASSERT_NE(Summary(), nullptr);
  EXPECT_EQ(Summary()->text, "No Duplicates Found!");
  EXPECT_EQ(Summary()->icon, kit::Icon::Exclamation);
  EXPECT_EQ(Summary()->buttons, kit::Buttons::Ok);
  const std::string log = ReadFile("KORMIDEX.LOG");
  const std::string closing = "No Duplicates Found!\n\n";
  ASSERT_GE(log.size(), closing.size());
  EXPECT_EQ(log.substr(log.size() - closing.size()), closing)
      << "the log ends with its closing line";
}

struct SummaryCase {
  const char* name;
  int pairs;
  bool output;
  bool log;
};

class SummaryTest : public RunTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryTest, CountsPairsInTheSingularAndPluralAndOffersTheLogOnlyWhenThereIsOne) {
  const SummaryCase& c = GetParam();
  std::vector<std::string> list{"ALPHA BETA", "ALPHA BETA"};
  if (c.pairs == 2) list.insert(list.end(), {"GAMMA DELTA", "GAMMA DELTA"});
  OpenList(list);
  if (!c.output)
    Dialog().MenuCommand(main_ids::kEnableOutput);  // a text input enables the output file
  if (!c.log) Dialog().MenuCommand(main_ids::kEnableLog);
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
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

INSTANTIATE_TEST_SUITE_P(Kinds, SummaryTest,
                         ::testing::Values(SummaryCase{"OnePairLog", 1, false, true},
                                           SummaryCase{"TwoPairsOutputAndLog", 2, true, true},
                                           SummaryCase{"OnePairNoLog", 1, false, false}),
                         [](const ::testing::TestParamInfo<SummaryCase>& info) {
                           // Becomes part of the test's name, so it may hold only letters, digits
                           // and underscores and must differ from case to case.
                           return std::string(info.param.name);
                         });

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

  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  Run();
  ASSERT_NE(Summary(), nullptr);
  EXPECT_EQ(Summary()->buttons, kit::Buttons::Ok) << "the second run has no log to offer";
}

TEST_F(RunTest, EveryRunEndsWithManualRemoval) {
  OpenList({"ALPHA BETA", "ALPHA BETA"});
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_HIGHEST);
  Run();
  EXPECT_EQ(Dialog().DupPrefDialog().GetMode(), DupPrefMode::DP_MANUAL);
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
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  bool pressed = false;
  std::vector<kit::ScriptedPlatform::MessageRecord> question;
  platform.SetDrainHook([&](int) {
    if (pressed || Dialog().PhaseText1().Text() != c.phase) return;
    pressed = true;
    platform.QueueAnswer(c.answer);
    Dialog().Click(main_ids::kInterruptButton);
    question.push_back(platform.Messages().back());
  });
  Dialog().Click(main_ids::kBeginButton);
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
    EXPECT_EQ(ReadFile("KORMIDEX.DUP"), "ALPHA BETA GAMMA\n");
    return;
  }
  EXPECT_EQ(Summary(), nullptr) << "an interrupted run shows no summary";
  EXPECT_FALSE(Dialog().InputReady()) << "a text input must be opened again";
  EXPECT_FALSE(Dialog().HasInputFile());

  // The next Begin opens and counts the same input again and runs to the end.
  platform.QueueModal(file_type_ids::kTemplate, [](kit::DialogFrame& fileType) {
    fileType.Click(file_type_ids::kVariableButton);
    fileType.Click(file_type_ids::kCloseButton);
  });
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  Dialog().Click(main_ids::kBeginButton);
  ASSERT_NE(Summary(), nullptr) << MessageTexts();
  EXPECT_EQ(Dialog().DupCounter().Count(), 1);
}

// Memory that runs out in any phase (thrown here at the phase's first drain) ends the run as a
// confirmed Interrupt does, after one message that says so.
TEST_F(RunTest, MemoryThatRunsOutEndsTheRunAsAnInterruptWould) {
  for (const std::string phase : {"Building", "Filling", "Finding", "Writing"}) {
    SCOPED_TRACE(phase);
    std::vector<std::string> list = FourDistinct();
    list.insert(list.end(), {"ALPHA BETA GAMMA", "ALPHA BETA GAMMA"});
    OpenList(list);
    Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
    platform.ClearMessages();
    bool thrown = false;
    platform.SetDrainHook([&](int) {
      if (thrown || Dialog().PhaseText1().Text() != phase) return;
      thrown = true;
      throw std::bad_alloc();
    });
    Dialog().Click(main_ids::kBeginButton);
    ASSERT_TRUE(thrown);
    std::vector<std::string> errors;
    for (const auto& message : platform.Messages()) {
      if (message.caption == "Kormidex:  Error") errors.push_back(message.text);
    }
    EXPECT_EQ(errors, std::vector<std::string>{"Kormidex ran out of memory; the run was stopped."});
    EXPECT_EQ(Summary(), nullptr);
    EXPECT_EQ(RbTreeNode::LiveCount(), 0) << "no word index outlives a run";
    EXPECT_FALSE(Dialog().HasHitMatrix());
    EXPECT_FALSE(Dialog().HasLogFile() || Dialog().HasOutputFile() || Dialog().HasDupFile());
    EXPECT_FALSE(Dialog().InputReady()) << "a text input must be opened again";
  }
}

INSTANTIATE_TEST_SUITE_P(EachPhase, InterruptTest,
                         ::testing::Values(InterruptCase{"Building", kit::Answer::No},
                                           InterruptCase{"Building", kit::Answer::Yes},
                                           InterruptCase{"Filling", kit::Answer::No},
                                           InterruptCase{"Filling", kit::Answer::Yes},
                                           InterruptCase{"Finding", kit::Answer::No},
                                           InterruptCase{"Finding", kit::Answer::Yes},
                                           InterruptCase{"Writing", kit::Answer::No},
                                           InterruptCase{"Writing", kit::Answer::Yes}),
                         [](const ::testing::TestParamInfo<InterruptCase>& info) {
                           // The phase alone would name two cases alike, so the answer is added,
                           // giving names such as "BuildingNo" and "BuildingYes".
                           return std::string(info.param.phase) +
                                  (info.param.answer == kit::Answer::Yes ? "Yes" : "No");
                         });

}  // namespace
