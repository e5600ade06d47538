/*
 * Exercises a counter pane that keeps a signed 32-bit value and draws it as centred text. DoCt
 * sets the value, while Inc and Dec move it by one from wherever it stands; the text stays empty
 * until the first of these calls, although the count already reads 0. Drawing goes to a recording
 * display, and repaint requests are counted through the peer that the test platform supplies.
 */
#include "ui/xr_long_ctr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/recording_display.h"
#include "widget_test_platform.h"

namespace {

using Op = kit::RecordingDisplay::Op;

class XrLongCtrTest : public ui_test::WidgetTest {
 protected:
  XrLongCtr counter{nullptr, kit::Rect{0, 0, 60, 16}};
};

TEST_F(XrLongCtrTest, StartsAtZeroInYellowOnBlue) {
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(counter.CountText(), "");
  EXPECT_EQ(counter.BackColor(), (kit::Color{0, 0, 200}));
  EXPECT_EQ(counter.Background(), (kit::Color{0, 0, 200})) << "the pane erases itself in it";
  EXPECT_EQ(counter.TextColor(), (kit::Color{200, 200, 0}));
  EXPECT_EQ(counter.Font(), (kit::PointFont{kit::FontFamily::Sans, 100, 68, 700, false}));
}

TEST_F(XrLongCtrTest, DoCtDrawsTheValueCentredBothWays) {
  counter.DoCt(1234567);
  EXPECT_EQ(counter.Count(), 1234567);
  EXPECT_EQ(counter.CountText(), "1234567");

  kit::RecordingDisplay display(kit::Size{120, 30}, 96);
  counter.Draw(display);
  ASSERT_EQ(display.Calls().size(), 1u) << "the background belongs to the pane's erase";
  const auto& text = display.Calls()[0];
  EXPECT_EQ(text.op, Op::DrawText);
  EXPECT_EQ(text.text, "1234567");
  // 10 by 6.8 points at 96 pixels per inch: 13 pixels high, 9 wide.
  EXPECT_EQ(text.font, (kit::Font{kit::FontFamily::Sans, 13, 9, 700, false}));
  // The display measures seven digits as 42 pixels, 6 per character, whatever the font's width of
  // 9. Halves are taken separately in whole pixels: left is 60 - 21 = 39 and top is 15 - 6 = 9.
  EXPECT_EQ(text.rect.left, 120 / 2 - 42 / 2);
  EXPECT_EQ(text.rect.top, 30 / 2 - 13 / 2);
  EXPECT_EQ(text.color, (kit::Color{200, 200, 0}));
}

TEST_F(XrLongCtrTest, IncAndDecStepFromTheShownValue) {
  // The steps run on one counter, so each starts from the count the previous one left; value
  // matters for 's' alone. The last step goes down from -2147483647 to the lowest 32-bit value,
  // whose text must keep all its digits.
  struct Step {
    char op;  // 's' DoCt(value), '+' Inc, '-' Dec
    std::int32_t value;
    std::int32_t count;
    const char* text;
  } steps[] = {
      {'s', -1, -1, "-1"}, {'+', 0, 0, "0"},   {'+', 0, 1, "1"},
      {'-', 0, 0, "0"},    {'-', 0, -1, "-1"}, {'s', 99, 99, "99"},
      {'+', 0, 100, "100"}, {'s', -2147483647, -2147483647, "-2147483647"},
      {'-', 0, INT32_MIN, "-2147483648"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(1, s.op) + " " + std::to_string(s.count));
    if (s.op == 's') counter.DoCt(s.value);
    if (s.op == '+') counter.Inc();
    if (s.op == '-') counter.Dec();
    EXPECT_EQ(counter.Count(), s.count);
    EXPECT_EQ(counter.CountText(), s.text);
  }
}

TEST_F(XrLongCtrTest, ColoursAndFontTakeEffect) {
  counter.SetBgColor(kit::Color{10, 20, 30});
  counter.SetTxColor(kit::Color{1, 2, 3});
  counter.SetFont(kit::PointFont{kit::FontFamily::Mono, 72, 36, 400, true});
  counter.DoCt(5);
  EXPECT_EQ(counter.Background(), (kit::Color{10, 20, 30}));
  kit::RecordingDisplay display(kit::Size{40, 20}, 100);
  counter.Draw(display);
  ASSERT_EQ(display.Calls().size(), 1u);
  EXPECT_EQ(display.Calls()[0].color, (kit::Color{1, 2, 3}));
  // Sizes are in tenths of a point: 7.2 points at 100 pixels per inch is 7.2 * 100 / 72 = 10
  // pixels high, and 3.6 points is 5 wide.
  EXPECT_EQ(display.Calls()[0].font, (kit::Font{kit::FontFamily::Mono, 10, 5, 400, true}));
  EXPECT_EQ(display.Calls()[0].rect.top, 20 / 2 - 10 / 2);
}

TEST_F(XrLongCtrTest, CountChangesAndANewBackgroundAskForARepaint) {
  // Changes are logged by the peer, so it must exist before the first count change for the totals
  // to be right.
  counter.EnsurePeer();
  counter.DoCt(3);
  counter.Inc();
  counter.Dec();
  EXPECT_EQ(platform.RepaintsOf(counter), 3);
  counter.SetBgColor(kit::Color{0, 0, 0});
  EXPECT_EQ(platform.RepaintsOf(counter), 4);
}

}  // namespace
