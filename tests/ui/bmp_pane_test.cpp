/*
 * Checks a bitmap pane for a resource name that is not found, for drawing an image larger than the
 * display, and for passing commands on. Drawing is judged by the calls a recording display
 * collects, not by pixels. Forwarding is judged by a parent window that logs the ids it gets and
 * answers with a fixed number.
 */
#include "ui/bmp_pane.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/recording_display.h"
#include "resources/resources.h"
#include "widget_test_platform.h"

namespace {

using Op = kit::RecordingDisplay::Op;

// A parent that notes the commands it is handed and answers with its own result.
class CommandParent : public kit::Window {
 public:
  CommandParent() : kit::Window(nullptr, kit::WindowKind::Frame, 5, kit::Rect{0, 0, 100, 100}) {}
  int Command(int id) override {
    seen.push_back(id);
    // Differs from the 0 that a pane without a parent returns, so a pane that lost its parent's
    // answer would fail.
    return 7;
  }
  std::vector<int> seen;
};

class BmpPaneTest : public ui_test::WidgetTest {};

TEST_F(BmpPaneTest, MissingBitmapLeavesThePaneEmpty) {
  BmpPane pane(nullptr, kit::Rect{0, 0, 40, 40}, "NO_SUCH_BITMAP");
  EXPECT_EQ(pane.Bitmap(), nullptr);
  kit::RecordingDisplay display(kit::Size{80, 80});
  pane.Draw(display);
  EXPECT_TRUE(display.Calls().empty());
}

TEST_F(BmpPaneTest, LogoIsCopiedUnscaledToTheTopLeftCorner) {
  const kit::Image* logo = res::Bitmap("NRVLOGO");
  ASSERT_NE(logo, nullptr);
  ASSERT_FALSE(logo->Empty());
  BmpPane pane(nullptr, kit::Rect{0, 0, 40, 40}, "NRVLOGO");
  // The same pointer, not an equal image: the pane refers to the image the resources hold.
  EXPECT_EQ(pane.Bitmap(), logo);
  // A pane smaller than the image: the display clips, the pane does not scale.
  kit::RecordingDisplay display(kit::Size{logo->width / 2, logo->height / 2});
  pane.Draw(display);
  ASSERT_EQ(display.Calls().size(), 1u);
  EXPECT_EQ(display.Calls()[0].op, Op::DrawImage);
  EXPECT_EQ(display.Calls()[0].rect, (kit::Rect{0, 0, logo->width, logo->height}));
}

TEST_F(BmpPaneTest, CommandsGoToTheParentAndBringBackItsResult) {
  CommandParent parent;
  BmpPane pane(&parent, kit::Rect{0, 0, 40, 40}, "NRVLOGO");
  EXPECT_EQ(pane.Command(104), 7);
  EXPECT_EQ(parent.seen, std::vector<int>{104});

  // With no parent to ask, the pane must answer 0 by itself.
  BmpPane orphan(nullptr, kit::Rect{0, 0, 40, 40}, "NRVLOGO");
  EXPECT_EQ(orphan.Command(104), 0);
}

}  // namespace
