// What the main window shows of a run: the phase words dark on the phase's colour while it
// runs, and no phase once the run has ended.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/event.h"
#include "support/run_fixture.h"

namespace {

class RunDisplayTest : public RunFixture {
 protected:
  // The colours the window answers for its first phase word.
  kit::Event PhaseColours() {
    kit::Event request;
    request.control = &Dialog().PhaseText1();
    Dialog().Dispatch(request);
    return request;
  }
};

TEST_F(RunDisplayTest, PhaseWordsAreDarkOnThePhaseColourAndGoWhenTheRunEnds) {
  // Forty words in all, so that every phase drains at least once.
  std::vector<std::string> list;
  for (long owner = 0; owner < 4; ++owner) list.push_back(address_lists::OwnWords(owner, 10));
  OpenList(list);
  struct Seen {
    std::string phase;
    kit::Color text;
    kit::Color background;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  platform.SetDrainHook([&](int) {
    const kit::Event colours = PhaseColours();
    const std::string phase = Dialog().PhaseText1().Text();
    if (seen.empty() || seen.back().phase != phase) {
      seen.push_back({phase, colours.textColor, colours.background.value_or(kit::kWhite)});
    }
  });
  Dialog().Click(main_ids::kBeginButton);
  const kit::Color black = kit::kBlack;
  EXPECT_EQ(seen, (std::vector<Seen>{{"Building", black, {25, 120, 220}},
                                     {"Filling", black, {210, 210, 0}},
                                     {"Finding", black, {190, 95, 0}},
                                     {"Writing", black, {250, 10, 0}}}));
  EXPECT_EQ(Dialog().PhaseText1().Text(), "");
  EXPECT_EQ(Dialog().PhaseText2().Text(), "");
  EXPECT_EQ(PhaseColours().background, kit::kWhite);
  EXPECT_FLOAT_EQ(Dialog().OverallBar().Fraction(), 1.0f) << "the bars still show the run";
}

}  // namespace
