// A pane paints through the kit's Display: its background is erased, what Draw puts on the
// QtDisplay lands at the pane's pixels, inside a one-pixel frame when it has a border.

#include <QImage>

#include <gtest/gtest.h>

#include <optional>

#include "kit/dialog_frame.h"
#include "kit/display.h"
#include "kit/pane.h"
#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

constexpr kit::Color kRed{255, 0, 0};
constexpr kit::Color kBlue{0, 0, 255};
constexpr kit::Color kPaleGreen{200, 255, 200};
// The height of 13 is what the extent check measures against, give or take one pixel.
const kit::Font kTextFont{kit::FontFamily::Sans, 13, 0, 700, false};

// Draws a red square, a word in blue and a three-pixel image, and remembers what it was told.
class SamplePane : public kit::Pane {
 public:
  // The rectangle is left, top, right and bottom in dialog units, while Draw below works in
  // pixels. The image holds three bytes a pixel in red, green, blue order, so its third pixel is
  // 70, 80, 90.
  SamplePane(kit::Window* parent, unsigned style)
      : kit::Pane(parent, 30, kit::Rect{5, 5, 75, 35}, style) {
    image.width = 3;
    image.height = 1;
    image.rgb = {10, 20, 30, 40, 50, 60, 70, 80, 90};
  }
  void Draw(kit::Display& display) override {
    area = display.AreaSize();
    pixelsPerInch = display.PixelsPerInch();
    display.FillRect(kit::Rect{2, 2, 12, 12}, kRed);
    display.DrawText(20, 2, "Wm", kTextFont, kBlue);
    textExtent = display.TextExtent("Wm", kTextFont);
    display.DrawImage(2, 20, image);
  }
  kit::Image image;
  // Both stay empty until Draw runs, so has_value in the test also proves that the pane was
  // painted.
  std::optional<kit::Size> area;
  std::optional<kit::Size> textExtent;
  int pixelsPerInch = 0;
};

kit::DialogTemplate PaneTemplate() {
  kit::DialogTemplate t;
  t.id = 970;
  t.caption = "Pane";
  t.size = {80, 40};
  return t;
}

kit::Color PixelAt(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return kit::Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue())};
}

// The edges of letters blend with the background, so a pixel need only be mostly blue: pale green
// fails on its red of 200, the black frame on its blue of 0. QRect's right and bottom are the last
// pixels inside, hence the <= in both loops.
bool HasBluePixelIn(const QImage& image, const QRect& box) {
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 150 && c.red() < 100 && c.green() < 100) return true;
    }
  }
  return false;
}

using PaneTest = QtFixture;

TEST_F(PaneTest, DrawLandsOnThePanesPixelsInsideItsBorder) {
  struct Case {
    const char* what;
    unsigned style;
    int inset;
  };
  const Case cases[] = {{"no border", kit::kStyleNone, 0}, {"border", kit::kBorder, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::DialogFrame dialog(nullptr, PaneTemplate());
    SamplePane pane(&dialog, c.style);
    pane.SetBackground(kPaleGreen);
    dialog.Show();
    QWidget* widget = kit::qt::WidgetOf(pane);
    ASSERT_NE(widget, nullptr);
    // The same rectangle is expected with and without a border: the frame takes its pixel on each
    // side from the inside, as the area check below counts.
    EXPECT_EQ(widget->geometry(), ExpectedPixels(pane.Rectangle()));

    // grab paints the widget into a pixmap before it returns, so Draw has run and its records are
    // filled without an event loop.
    const QImage image = widget->grab().toImage();
    const int d = c.inset;
    ASSERT_TRUE(pane.area.has_value());
    EXPECT_EQ(*pane.area, (kit::Size{widget->width() - 2 * d, widget->height() - 2 * d}));
    EXPECT_GT(pane.pixelsPerInch, 0);
    if (d) {
      EXPECT_EQ(PixelAt(image, 0, 0), kit::kBlack) << "the frame";
    }
    // With a border d is 1, so Draw's (2, 2) is pixel (3, 3) and the square ends at pixel 12.
    // Pixel 2 lies in the gap between frame and square, and 13 is the first one past the square.
    EXPECT_EQ(PixelAt(image, d + 1, d + 1), kPaleGreen) << "erased with the background";
    EXPECT_EQ(PixelAt(image, d + 2, d + 2), kRed);
    EXPECT_EQ(PixelAt(image, d + 11, d + 11), kRed);
    EXPECT_EQ(PixelAt(image, d + 12, d + 12), kPaleGreen) << "right and bottom lie outside";
    EXPECT_EQ(PixelAt(image, d + 2, d + 20), (kit::Color{10, 20, 30}));
    EXPECT_EQ(PixelAt(image, d + 4, d + 20), (kit::Color{70, 80, 90}));
    EXPECT_EQ(PixelAt(image, d + 5, d + 20), kPaleGreen);

    ASSERT_TRUE(pane.textExtent.has_value());
    EXPECT_NEAR(pane.textExtent->height, kTextFont.heightPixels, 1) << "the cell height asked for";
    const QRect textBox(d + 20, d + 2, pane.textExtent->width, pane.textExtent->height);
    EXPECT_TRUE(HasBluePixelIn(image, textBox));
    // Covers rows 0 to d, while the text's top is at d + 2.
    EXPECT_FALSE(HasBluePixelIn(image, QRect(d + 20, 0, pane.textExtent->width, d + 1)))
        << "text starts at its top";
  }
}

TEST_F(PaneTest, NewBackgroundShowsAtTheNextPaint) {
  kit::DialogFrame dialog(nullptr, PaneTemplate());
  kit::Pane pane(&dialog, 31, kit::Rect{5, 5, 40, 30});
  dialog.Show();
  QWidget* widget = kit::qt::WidgetOf(pane);
  EXPECT_EQ(PixelAt(widget->grab().toImage(), 3, 3), kit::kWhite) << "panes start white";
  pane.SetBackground(kBlue);
  EXPECT_EQ(PixelAt(widget->grab().toImage(), 3, 3), kBlue);
}

TEST_F(PaneTest, WiderFontIsStretchedToItsAverageWidth) {
  class WidthPane : public kit::Pane {
   public:
    explicit WidthPane(kit::Window* parent) : kit::Pane(parent, 32, kit::Rect{5, 5, 40, 30}) {}
    void Draw(kit::Display& display) override {
      for (int width : {5, 10}) {
        const kit::Font font{kit::FontFamily::Sans, 12, width, 400, false};
        extents.push_back(
            display.TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", font).width);
      }
    }
    std::vector<int> extents;
  };
  kit::DialogFrame dialog(nullptr, PaneTemplate());
  WidthPane pane(&dialog);
  dialog.Show();
  // Called only to run Draw, which adds two widths each time; the count of 2 shows that it ran
  // once.
  kit::qt::WidgetOf(pane)->grab();
  ASSERT_EQ(pane.extents.size(), 2u);
  // The string has 52 letters and the tolerance allows one pixel for each: 260 and then 520, give
  // or take 52. The two ranges do not meet, so a font that ignores the width fails at least one
  // check.
  EXPECT_NEAR(pane.extents[0], 5 * 52, 52);
  EXPECT_NEAR(pane.extents[1], 10 * 52, 52);
}

}  // namespace
}  // namespace kit_qt_test
