/*
 * Drives a percentage dialog through simulated clicks and keys and checks two things together: the
 * number it reports and the text it shows. The fixture supplies one dialog without a parent, and
 * the table-driven tests reuse it, setting a start value before each row. Limits of 0 and 100
 * belong to the step buttons, while a value set directly is kept as given. The later tests count
 * repaints through the recording platform and run the dialog modally from scripts queued
 * beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/static_text.h"
#include "kit/window.h"
#include "resources/ids/threshold_dialog_ids.h"
#include "ui/thr_dlg.h"
#include "widget_test_platform.h"

using namespace threshold_ids;

namespace {

class ThrDlgTest : public ui_test::WidgetTest {
 protected:
  const std::string& Shown() { return dialog.Get<kit::StaticText>(kValueText).Text(); }

  RunOptions options;
  // Must stay declared after options, which its constructor receives. GoogleTest builds the
  // fixture before calling SetUp, so this dialog is constructed before the test platform is made
  // current.
  ThrDlg dialog{nullptr, options};
};

TEST_F(ThrDlgTest, StartsAtFiftyAndShowsIt) {
  EXPECT_EQ(dialog.Thresh(), 50);
  EXPECT_EQ(Shown(), "      50%");
  EXPECT_FALSE(dialog.IsVisible());
}

TEST_F(ThrDlgTest, ClicksStepTheValueWithinZeroAndHundred) {
  struct Case {
    const char* name;
    int start;
    std::vector<int> clicks;
    int expected;
    const char* shown;
  };
  // Plus steps are capped at 100 and minus steps at 0, each on the result: 97 + 5 gives 100, and a
  // following -1 gives 99. A minus step leaves a value above 100 uncapped, so 150 - 5 gives 145.
  const Case cases[] = {
      {"+5% at 97 stops at 100", 97, {kPlusFive}, 100, "      100%"},
      {"-5% at 3 stops at 0", 3, {kMinusFive}, 0, "      0%"},
      {"+1% at 100 stays", 100, {kPlusOne}, 100, "      100%"},
      {"-1% at 0 stays", 0, {kMinusOne}, 0, "      0%"},
      {"five times +1% from 50",
       50,
       {kPlusOne, kPlusOne, kPlusOne, kPlusOne, kPlusOne},
       55,
       "      55%"},
      {"steps in both directions",
       50,
       {kPlusFive, kPlusFive, kMinusOne, kMinusFive},
       54,
       "      54%"},
      {"the clamped value is the one stepped from", 97, {kPlusFive, kMinusOne}, 99, "      99%"},
      {"down to 0 and up again", 3, {kMinusFive, kPlusOne}, 1, "      1%"},
      {"-1% three times from 2", 2, {kMinusOne, kMinusOne, kMinusOne}, 0, "      0%"},
      {"150 from an options file, +5%", 150, {kPlusFive}, 100, "      100%"},
      {"150 from an options file, +1%", 150, {kPlusOne}, 100, "      100%"},
      {"150 from an options file, -5%", 150, {kMinusFive}, 145, "      145%"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    dialog.SetThresh(row.start);
    for (int id : row.clicks) dialog.Click(id);
    EXPECT_EQ(dialog.Thresh(), row.expected);
    EXPECT_EQ(Shown(), row.shown);
  }
}

TEST_F(ThrDlgTest, SetThreshTakesTheValueAsGivenAndShowsIt) {
  const int values[] = {150, 0, 100, 7};
  for (int value : values) {
    SCOPED_TRACE(value);
    dialog.SetThresh(value);
    EXPECT_EQ(dialog.Thresh(), value);
    EXPECT_EQ(Shown(), "      " + std::to_string(value) + "%");
  }
}

TEST_F(ThrDlgTest, EveryStepRepaintsTheDialog) {
  dialog.Show();
  // Taken after Show, so repaints caused by showing are left out of the four expected from the
  // clicks (50, 55, 56, 51, 50).
  const int before = platform.RepaintsOf(dialog);
  const int clicks[] = {kPlusFive, kPlusOne, kMinusFive, kMinusOne};
  for (int id : clicks) dialog.Click(id);
  EXPECT_EQ(platform.RepaintsOf(dialog), before + 4);
}

TEST_F(ThrDlgTest, CloseKeepsTheValueEndsTheModalLoopAndRepaintsTheParent) {
  kit::Window mainWindow(nullptr, kit::WindowKind::Pane, kit::kNoId, kit::Rect{0, 0, 10, 10});
  // Repaints are logged by a window's peer, so the parent needs one before its count is compared.
  mainWindow.EnsurePeer();
  ThrDlg owned(&mainWindow, options);
  platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) {
    shown.Click(kPlusFive);
    shown.Click(kClose);
    EXPECT_FALSE(shown.InModalLoop());
  });
  const int parentRepaints = platform.RepaintsOf(mainWindow);
  owned.RunModal();
  EXPECT_EQ(owned.Thresh(), 55);
  EXPECT_FALSE(owned.IsVisible());
  EXPECT_EQ(platform.RepaintsOf(mainWindow), parentRepaints + 1);
}

// The run starts on Close (the OK button): Enter and Escape both close it and keep the value.
TEST_F(ThrDlgTest, StartsOnCloseWhereEnterAndEscapeKeepTheValue) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    kit::Key key;
    int expected;
  };
  const Case cases[] = {
      {"Enter after -5%", {kMinusFive}, kit::Key::Enter, 45},
      {"Escape after -5% and +1%", {kMinusFive, kPlusOne}, kit::Key::Escape, 46},
      {"Escape without a change", {}, kit::Key::Escape, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous row's result, so that -5 and +1 end at 46 here.
    dialog.SetThresh(50);
    platform.QueueModal(kTemplate, [&c](kit::DialogFrame& shown) {
      EXPECT_EQ(shown.FocusedWindow(), shown.FindControl(kClose));
      for (int id : c.clicks) shown.Click(id);
      EXPECT_EQ(shown.KeyPressed(c.key), 1);
      EXPECT_FALSE(shown.InModalLoop());
    });
    dialog.RunModal();
    EXPECT_EQ(dialog.Thresh(), c.expected);
    EXPECT_EQ(Shown(), "      " + std::to_string(c.expected) + "%");
  }
}

}  // namespace
