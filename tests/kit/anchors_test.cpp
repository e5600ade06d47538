// A control's place in a dialog made larger: each edge moves by its anchor's share of the growth.

#include "kit/anchors.h"

#include <gtest/gtest.h>

namespace {

TEST(AnchorsTest, EachEdgeMovesByItsShareOfTheGrowth) {
  const kit::Rect place{10, 20, 110, 60};
  struct Case {
    const char* name;
    // Shares count quarters of the growth, in the edge order of kit::Rect: left, top, right,
    // bottom. The left and right edges take theirs from the width, the others from the height.
    kit::Anchors anchors;
    kit::Size growth;
    kit::Rect expected;
  };
  // With {0, 0, 2, 4} and growth {200, 100}, right moves 200 * 2 / 4 = 100, from 110 to 210, and
  // bottom 100.
  const Case cases[] = {
      {"no anchors: stays", {}, {200, 100}, place},
      {"stretches right", {0, 0, 4, 0}, {200, 100}, {10, 20, 310, 60}},
      {"follows the right edge", {4, 0, 4, 0}, {200, 100}, {210, 20, 310, 60}},
      {"follows the bottom edge", {0, 4, 0, 4}, {200, 100}, {10, 120, 110, 160}},
      {"the left half of a split, grown down", {0, 0, 2, 4}, {200, 100}, {10, 20, 210, 160}},
      {"the right half of a split", {2, 0, 4, 4}, {200, 100}, {110, 20, 310, 160}},
      {"a quarter, rounded down", {1, 0, 1, 0}, {7, 0}, {11, 20, 111, 60}},
      {"no growth: the first place", {2, 4, 4, 4}, {0, 0}, place},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kit::Grown(place, c.anchors, c.growth), c.expected);
  }
}

}  // namespace
