/*
 * Exercises a progress bar that clamps a fraction to the range 0 to 1, then paints a filled share
 * with a percentage over it. DoPct stores the fraction and its text and asks for a repaint; pixel
 * positions and font size are worked out in Draw from the display it is given. The tests therefore
 * set the state first, draw on a fresh recording display, and read the recorded calls, the fill
 * coming before the text.
 */
#include "ui/xr_prog_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kit/recording_display.h"
#include "widget_test_platform.h"

namespace {

using Op = kit::RecordingDisplay::Op;

class XrProgBarTest : public ui_test::WidgetTest {
 protected:
  XrProgBar bar{nullptr, kit::Rect{0, 0, 100, 10}};
};

TEST_F(XrProgBarTest, StartsEmptyInGreenWithNoText) {
  EXPECT_EQ(bar.Fraction(), 0.0f);
  EXPECT_EQ(bar.PercentText(), "");
  EXPECT_EQ(bar.BarColor(), (kit::Color{0, 200, 0}));
  EXPECT_EQ(bar.Font(), (kit::PointFont{kit::FontFamily::Sans, 75, 50, 700, false}));
}

TEST_F(XrProgBarTest, DoPctClampsShowsWholePerCentsAndFillsThatShare) {
  // Both results are cut, not rounded: 0.999 gives "99%" and 199 of 200 pixels (199.8), and 0.004
  // gives "0%" and no pixels (0.8). The stored fraction itself is not rounded. NaN counts as full
  // rather than empty, which matters because it fails every ordered comparison, so the order of
  // the clamp's tests decides where it ends up.
  struct Case {
    float value;
    float fraction;
    const char* text;
    int filledRight;  // on a bar 200 pixels wide
  } cases[] = {
      {1.5f, 1.0f, "100%", 200},
      {-0.2f, 0.0f, "0%", 0},
      {std::numeric_limits<float>::quiet_NaN(), 1.0f, "100%", 200},
      {std::numeric_limits<float>::infinity(), 1.0f, "100%", 200},
      {-std::numeric_limits<float>::infinity(), 0.0f, "0%", 0},
      {0.999f, 0.999f, "99%", 199},
      {0.5f, 0.5f, "50%", 100},
      {0.0f, 0.0f, "0%", 0},
      {1.0f, 1.0f, "100%", 200},
      {0.004f, 0.004f, "0%", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    bar.DoPct(c.value);
    EXPECT_EQ(bar.Fraction(), c.fraction);
    EXPECT_EQ(bar.PercentText(), c.text);
    kit::RecordingDisplay display(kit::Size{200, 20});
    bar.Draw(display);
    ASSERT_FALSE(display.Calls().empty());
    // The fill is recorded first even at zero width, so the text is never painted over by it.
    EXPECT_EQ(display.Calls()[0].op, Op::FillRect);
    EXPECT_EQ(display.Calls()[0].rect, (kit::Rect{0, 0, c.filledRight, 20}));
  }
}

TEST_F(XrProgBarTest, HalfABarFillsTheLeftHalfAndCentresTheTextNearTheTop) {
  bar.DoPct(0.5f);
  kit::RecordingDisplay display(kit::Size{200, 20}, 96);
  bar.Draw(display);

  ASSERT_EQ(display.Calls().size(), 2u);
  const auto& fill = display.Calls()[0];
  EXPECT_EQ(fill.op, Op::FillRect);
  EXPECT_EQ(fill.rect, (kit::Rect{0, 0, 100, 20})) << "pixels 0 to 99; the right edge is exclusive";
  EXPECT_EQ(fill.color, (kit::Color{0, 200, 0}));

  const auto& text = display.Calls()[1];
  EXPECT_EQ(text.op, Op::DrawText);
  EXPECT_EQ(text.text, "50%");
  EXPECT_EQ(text.rect.left, 100 - 18 / 2);
  // Vertical centring would give 20 / 2 - 10 / 2 = 5; the text sits one pixel higher.
  EXPECT_EQ(text.rect.top, 4);
  EXPECT_EQ(text.color, display.DefaultTextColor());
  // 7.5 by 5 points at 96 pixels per inch, in whole pixels.
  EXPECT_EQ(text.font, (kit::Font{kit::FontFamily::Sans, 10, 6, 700, false}));
}

TEST_F(XrProgBarTest, TextLeftEdgeHalvesEachWidthTowardZero) {
  // Area and text are halved separately. For 201 and 7 that is 201 / 2 = 100 less 21 / 2 = 10, so
  // 90. A negative left edge is kept, not clamped to 0.
  struct Case {
    int areaWidth;
    int characterWidth;  // the text "50%" is three characters
    int left;
  } cases[] = {
      {200, 6, 91},  // 100 - 9
      {201, 7, 90},  // 100 - 10
      {10, 6, -4},   // 5 - 9: wider than the bar, it overhangs on both sides
      {0, 6, -9},
  };
  bar.DoPct(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.areaWidth);
    kit::RecordingDisplay display(kit::Size{c.areaWidth, 20});
    display.SetCharacterWidth(c.characterWidth);
    bar.Draw(display);
    ASSERT_EQ(display.Calls().size(), 2u);
    EXPECT_EQ(display.Calls()[1].rect.left, c.left);
  }
}

TEST_F(XrProgBarTest, FontIsSizedForTheDisplayItIsDrawnOn) {
  // The font is 7.5 by 5 points, and a point is 1/72 inch, with fractions of a pixel dropped. At
  // 120 pixels per inch that is 12.5 and 8.33, so 12 by 8; at 72 the height of 7.5 becomes 7.
  struct Case {
    int pixelsPerInch;
    int height;
    int width;
  } cases[] = {{96, 10, 6}, {120, 12, 8}, {144, 15, 10}, {72, 7, 5}};
  bar.DoPct(0.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelsPerInch);
    kit::RecordingDisplay display(kit::Size{100, 20}, c.pixelsPerInch);
    bar.Draw(display);
    ASSERT_EQ(display.Calls().size(), 2u);
    EXPECT_EQ(display.Calls()[1].font.heightPixels, c.height);
    EXPECT_EQ(display.Calls()[1].font.widthPixels, c.width);
  }
}

TEST_F(XrProgBarTest, ColourAndFontChangesShowAtTheNextDraw) {
  // The setters come after DoPct, which shows that colour and font are read when drawing and not
  // fixed when the fraction is set.
  bar.DoPct(1.0f);
  bar.SetColor(kit::Color{200, 0, 0});
  bar.SetFont(kit::PointFont{kit::FontFamily::Mono, 144, 72, 400, true});
  kit::RecordingDisplay display(kit::Size{50, 20}, 100);
  bar.Draw(display);
  ASSERT_EQ(display.Calls().size(), 2u);
  EXPECT_EQ(display.Calls()[0].color, (kit::Color{200, 0, 0}));
  EXPECT_EQ(display.Calls()[1].font, (kit::Font{kit::FontFamily::Mono, 20, 10, 400, true}));
}

TEST_F(XrProgBarTest, EveryDoPctAsksForARepaint) {
  bar.EnsurePeer();
  bar.DoPct(0.1f);
  // Repeating the same value still asks for a repaint, as does the out-of-range value below, so
  // three calls make three requests.
  bar.DoPct(0.1f);
  bar.DoPct(2.0f);
  EXPECT_EQ(platform.RepaintsOf(bar), 3);
}

}  // namespace
