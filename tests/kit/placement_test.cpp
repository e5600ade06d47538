// Where a dialog that opens beside its owner goes: right of the owner when it fits, else below,
// else on the side with more room, always on the screen.

#include "kit/placement.h"

#include <gtest/gtest.h>

namespace {

TEST(PlacementTest, BesideWhereItFitsElseBelowAndAlwaysOnTheScreen) {
  const kit::Rect screen{0, 0, 1280, 1024};
  struct Case {
    const char* name;
    kit::Rect owner;
    kit::Size size;
    kit::Rect screen;
    kit::Rect expected;
  };
  const Case cases[] = {
      {"to the right, tops level", {100, 50, 533, 403}, {420, 320}, screen, {541, 50, 961, 370}},
      {"too narrow: below, lefts level",
       {100, 50, 533, 403},
       {420, 320},
       {0, 0, 900, 1024},
       {100, 411, 520, 731}},
      {"below, moved left onto the screen",
       {500, 50, 933, 403},
       {420, 320},
       {0, 0, 900, 1024},
       {480, 411, 900, 731}},
      {"right, moved up onto the screen",
       {0, 800, 433, 1000},
       {420, 320},
       screen,
       {441, 704, 861, 1024}},
      {"fits nowhere: the side with more room, on the screen",
       {0, 0, 433, 353},
       {420, 320},
       {0, 0, 800, 600},
       {380, 0, 800, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kit::PlaceBeside(c.owner, c.size, c.screen), c.expected);
  }
}

}  // namespace
