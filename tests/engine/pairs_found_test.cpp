// The pairs a run found, by tenth of the scale, as the finder hands them to the sink for the
// log's header: once, before the last block's addresses, counted by the percentage the review
// and the log give each pair, and only under rules other than the classic ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/found_pairs.h"
#include "finder_fakes.h"
#include "support/address_lists.h"

using address_lists::OwnWords;
using finder_fakes::Answer;
using finder_fakes::FinderRig;

namespace {

// Pairs of ten-word addresses sharing `shared[g]` of their words (7 of 10 is a 69 % pair),
// each pair two neighbours of the list, with addresses of their own words between them.
std::vector<std::string> PairsSharing(const std::vector<int>& shared) {
  std::vector<std::string> list;
  for (std::size_t g = 0; g < shared.size(); ++g) {
    const long own = static_cast<long>(g) * 3;
    const std::string first = OwnWords(own, 10);
    std::string second = OwnWords(own, shared[g]);
    if (shared[g] < 10) second += " " + OwnWords(own + 1, 10 - shared[g]);
    list.push_back(first);
    list.push_back(second);
    list.push_back(OwnWords(own + 2, 4));
  }
  return list;
}

struct PairsFoundCase {
  const char* what;
  MatchingRules rules;
  bool wholeList;
  int threshold;
};

MatchingRules Slips() {
  MatchingRules rules;
  rules.spellingSlips = true;
  return rules;
}

MatchingRules NumbersAgree() {
  MatchingRules rules;
  rules.numbersAgree = true;
  return rules;
}

TEST(PairsFoundTest, TheLastBlockGetsThePairsOfTheRunByTenthUnderOtherThanClassicRules) {
  const std::vector<int> shared = {10, 9, 7, 7, 6, 5, 3, 10, 8, 4, 1, 9};
  const PairsFoundCase cases[] = {
      {"classic rules in blocks", MatchingRules::Classic(), false, 30},
      {"classic rules over the whole list", MatchingRules::Classic(), true, 30},
      {"slips in blocks", Slips(), false, 30},
      {"slips over the whole list", Slips(), true, 50},
      {"numbers agree in blocks, every pair", NumbersAgree(), false, 0},
  };
  for (const PairsFoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    FinderRig rig(PairsSharing(shared));
    rig.options.rules = c.rules;
    rig.options.wholeList = c.wholeList;
    rig.options.threshold = c.threshold;
    rig.options.blockSize = 6;  // two pairs a block
    rig.reviewer.otherwise = Answer(Decision::kKeepBoth);
    rig.Run();
    ASSERT_TRUE(rig.observer.failures.empty());
    if (c.rules.IsClassic()) {
      EXPECT_TRUE(rig.sink.pairsFound.empty());
      continue;
    }
    ASSERT_EQ(rig.sink.pairsFound.size(), 1u);
    const auto& call = rig.sink.pairsFound.front();
    EXPECT_EQ(call.threshold, c.threshold);
    // Every pair reviewed, counted in the tenth of its percentage.
    long expected[PairsByTenth::kTenths] = {};
    for (const DuplicatePair& pair : rig.reviewer.seen) {
      ++expected[std::min(PairPercent(pair.ratio) / 10, PairsByTenth::kTenths - 1)];
    }
    ASSERT_FALSE(rig.reviewer.seen.empty());
    for (int tenth = 0; tenth < PairsByTenth::kTenths; ++tenth) {
      SCOPED_TRACE(tenth);
      EXPECT_EQ(call.pairs.InTenth(tenth), expected[tenth]);
    }
    EXPECT_EQ(call.pairs.Total(), rig.Finder().DuplicatesFound());
    // Before the last block's first address: right after the end of the block before it.
    const std::vector<std::string>& events = rig.sink.events;
    const auto ends = std::count(events.begin(), events.end(), "|");
    ASSERT_EQ(ends, c.wholeList ? 1 : static_cast<long>(shared.size() / 2));
    std::size_t lastBlockStart = 0;
    for (std::size_t k = 0; k + 1 < events.size(); ++k) {
      if (events[k] == "|") lastBlockStart = k + 1;
    }
    EXPECT_EQ(call.eventsBefore, lastBlockStart);
  }
}

}  // namespace
