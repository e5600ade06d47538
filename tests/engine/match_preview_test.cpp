// The preview against real runs: for every threshold it names, the pairs a run at that
// threshold finds (every pair kept) and the addresses a run with automatic removal removes are
// the preview's, in blocks and for the whole list, under each rule set, with record numbers in
// list order and shuffled as a sorted table's are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/found_pairs.h"
#include "engine/hit_limits.h"
#include "engine/match_preview.h"
#include "engine/pair_ratio.h"
#include "finder_fakes.h"
#include "run/preview_run.h"
#include "support/generated_addresses.h"

using finder_fakes::FinderRig;

namespace {

std::vector<std::string> GeneratedList(std::uint64_t seed, long count) {
  return address_lists::GeneratedAddresses(seed, count, 0.15);
}

// Record numbers that are no longer the list order, as a sorted table gives them.
std::vector<long> ShuffledRecords(std::size_t count, std::uint64_t seed) {
  std::vector<long> records(count);
  std::iota(records.begin(), records.end(), 1L);
  for (std::size_t i = count; i > 1; --i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    std::swap(records[i - 1], records[(seed >> 33) % i]);
  }
  return records;
}

struct Setting {
  std::vector<std::string> addresses;
  std::vector<long> records;  // empty: the list order
  bool wholeList = false;
  std::int32_t blockSize = 300;
  DupPrefMode mode = DupPrefMode::DP_KEEP_LOWEST;
  MatchingRules rules;
};

FinderRig RigFor(const Setting& setting, int threshold, DupPrefMode mode) {
  FinderRig rig(setting.addresses);
  rig.source.recordNumbers = setting.records;
  rig.sink.wantsLog = false;
  rig.options.threshold = threshold;
  rig.options.removalMode = mode;
  rig.options.wholeList = setting.wholeList;
  rig.options.blockSize = setting.blockSize;
  rig.options.rules = setting.rules;
  return rig;
}

// A real run at `threshold` with automatic removal: the addresses it removed.
long RemovedByARun(const Setting& setting, int threshold) {
  FinderRig rig = RigFor(setting, threshold, setting.mode);
  rig.Run();
  EXPECT_FALSE(rig.Finder().StopRequested());
  return static_cast<long>(rig.sink.removed.size());
}

// A real run at `threshold` that keeps both of every pair: all the pairs at it or above.
long PairsOfARun(const Setting& setting, int threshold) {
  FinderRig rig = RigFor(setting, threshold, DupPrefMode::DP_MANUAL);
  rig.reviewer.otherwise = ReviewAnswer{Decision::kKeepBoth, DupPrefMode::DP_MANUAL};
  rig.Run();
  EXPECT_TRUE(rig.sink.removed.empty());
  return rig.Finder().DuplicatesFound();
}

TEST(MatchPreviewTest, EveryThresholdRemovesWhatARealRunAtItRemoves) {
  MatchingRules slips;
  slips.spellingSlips = true;
  MatchingRules common;
  common.commonWordsPercent = 5;
  MatchingRules numbers;
  numbers.numbersAgree = true;
  MatchingRules all = slips;
  all.commonWordsPercent = 5;
  all.numbersAgree = true;
  struct Case {
    const char* what;
    std::uint64_t seed;
    bool wholeList;
    DupPrefMode mode;
    MatchingRules rules;
    bool shuffled;
  };
  const Case cases[] = {
      {"classic, blocks", 1, false, DupPrefMode::DP_KEEP_LOWEST, {}, false},
      {"classic, whole list", 2, true, DupPrefMode::DP_KEEP_LOWEST, {}, false},
      {"spelling slips, whole list", 3, true, DupPrefMode::DP_KEEP_LOWEST, slips, false},
      {"common words, blocks", 4, false, DupPrefMode::DP_KEEP_LOWEST, common, false},
      {"numbers agree, whole list", 5, true, DupPrefMode::DP_KEEP_LOWEST, numbers, false},
      {"every rule, blocks", 6, false, DupPrefMode::DP_KEEP_LOWEST, all, false},
      {"every rule, whole list", 7, true, DupPrefMode::DP_KEEP_LOWEST, all, false},
      {"sorted table, blocks", 8, false, DupPrefMode::DP_KEEP_LOWEST, {}, true},
      {"sorted table, whole list", 9, true, DupPrefMode::DP_KEEP_LOWEST, slips, true},
      {"keep highest, whole list", 10, true, DupPrefMode::DP_KEEP_HIGHEST, {}, true},
  };
  const int lowest = 30;
  const int thresholds[] = {30, 37, 45, 50, 57, 66, 75, 83, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Setting setting;
    setting.addresses = GeneratedList(c.seed, 1200);
    if (c.shuffled) setting.records = ShuffledRecords(setting.addresses.size(), c.seed);
    setting.wholeList = c.wholeList;
    setting.mode = c.mode;
    setting.rules = c.rules;

    FinderRig rig = RigFor(setting, 0, c.mode);
    PreviewRun preview(rig.options, lowest, &rig.exclusions, rig.source, rig.observer);
    ASSERT_TRUE(preview.Run());
    EXPECT_TRUE(rig.sink.events.empty()) << "a preview writes nothing";
    const std::vector<ThresholdPreview> table = preview.Thresholds();
    ASSERT_EQ(table.size(), 71u);
    EXPECT_EQ(table.back().pairsAtOrAbove, rig.observer.duplicates);
    for (const int t : thresholds) {
      SCOPED_TRACE(testing::Message() << "threshold " << t);
      const ThresholdPreview& at = table[static_cast<std::size_t>(100 - t)];
      ASSERT_EQ(at.percent, t);
      EXPECT_EQ(at.removed, RemovedByARun(setting, t));
      EXPECT_EQ(at.pairsAtOrAbove, PairsOfARun(setting, t));
    }
    EXPECT_GT(table[100 - lowest].removed, table[0].removed) << "a list without near pairs";
  }
}

// Pairs in scan order where the order decides (Keep Lowest): at 50 % 1 goes for 0 and the pairs
// of 1 are no longer compared, so 2 goes for 3; from 51 % to 60 % 2 goes for 1 and 3 for 1; at
// 61 % to 80 % only 2 and 1 match.
TEST(MatchPreviewTest, ARemovedAddressIsNeverComparedAgain) {
  struct Pair {
    std::int32_t row, partner;
    int percent;
    bool partnerFirst;
  };
  const Pair pairs[] = {{1, 0, 50, true},
                        {2, 1, 80, true},
                        {3, 1, 60, true},
                        {3, 2, 60, false}};  // 3 has the lower record number
  const auto replayed = [&pairs](DupPrefMode mode) {
    ThresholdReplay replay(40, mode, 4);
    for (const Pair& pair : pairs)
      replay.Add(pair.row, pair.partner, pair.percent, pair.partnerFirst);
    return replay.Table();
  };
  const std::vector<ThresholdPreview> lowest = replayed(DupPrefMode::DP_KEEP_LOWEST);
  ASSERT_EQ(lowest.size(), 61u);
  const auto at = [](const std::vector<ThresholdPreview>& table, int percent) {
    EXPECT_EQ(table[static_cast<std::size_t>(100 - percent)].percent, percent);
    return table[static_cast<std::size_t>(100 - percent)];
  };
  struct Expected {
    int percent;
    long pairs, atOrAbove, removedKeepingLowest, removedKeepingHighest;
  };
  // Keep Highest: 0 goes for 1, 1 for 2, 3 for 2 (3 and 1 are not compared once 1 is gone).
  const Expected expected[] = {{100, 0, 0, 0, 0}, {81, 0, 0, 0, 0}, {80, 1, 1, 1, 1},
                               {61, 0, 1, 1, 1},  {60, 2, 3, 2, 2}, {51, 0, 3, 2, 2},
                               {50, 1, 4, 2, 3},  {40, 0, 4, 2, 3}};
  const std::vector<ThresholdPreview> highest = replayed(DupPrefMode::DP_KEEP_HIGHEST);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.percent);
    EXPECT_EQ(at(lowest, e.percent).pairs, e.pairs);
    EXPECT_EQ(at(lowest, e.percent).pairsAtOrAbove, e.atOrAbove);
    EXPECT_EQ(at(lowest, e.percent).removed, e.removedKeepingLowest);
    EXPECT_EQ(at(highest, e.percent).removed, e.removedKeepingHighest);
  }
}

TEST(MatchPreviewTest, APercentageIsTheCaptionsAndReachesTheThresholdsARunReaches) {
  // 7 of 10 is just under 0.7 in single precision: the caption says 69 and a run at 70 passes it.
  EXPECT_EQ(PairPercent(PairRatio(7, 10)), 69);
  EXPECT_EQ(PairPercent(PairRatio(1, 2)), 50);
  EXPECT_EQ(PairPercent(PairRatio(5, 4)), 100);
  for (int words = 1; words <= 60; ++words) {
    for (int hits = 0; hits <= words; ++hits) {
      for (int t = 0; t <= 100; ++t) {
        EXPECT_EQ(PairPercent(PairRatio(hits, words)) >= t,
                  hits >= FewestHitsReaching(words, t / 100.0))
            << hits << " of " << words << " at " << t;
      }
    }
  }
}

}  // namespace
