/*
 * Drives the removal preferences dialog by clicks, direct commands and SetMode, then compares its
 * four radio buttons and the greying of the keep buttons with the mode it reports. Each expected
 * state is one PrefButtons value, and ExpectButtons checks a dialog against it. The table tests
 * build a new dialog with its own options for every row, so a row depends only on its own start
 * mode and clicks. The last test goes through the modal loop, with a script queued before the
 * dialog runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kit/toggle_button.h"
#include "resources/ids/dup_pref_dialog_ids.h"
#include "ui/dup_pref_dlg.h"
#include "widget_test_platform.h"

using namespace dup_pref_ids;

namespace {

// The check states of the four radio buttons, the enabled state of the two keep buttons and
// the mode.
struct PrefButtons {
  // Four separate flags and not two choices, because a keep button commanded directly can leave
  // Automatic and Manual both checked.
  bool automatic, manual, highest, lowest;
  // One flag serves both keep buttons, which must be greyed or enabled together.
  bool keepEnabled;
  DupPrefMode mode;
};

// The three states that clicks and the named modes lead to. The values follow the field order:
// kShowsLowest has Automatic and Keep Lowest checked, the keep buttons enabled and the mode
// DP_KEEP_LOWEST.
constexpr PrefButtons kShowsManual{false, true, false, false, false, DupPrefMode::DP_MANUAL};
constexpr PrefButtons kShowsLowest{true, false, false, true, true, DupPrefMode::DP_KEEP_LOWEST};
constexpr PrefButtons kShowsHighest{true, false, true, false, true, DupPrefMode::DP_KEEP_HIGHEST};

class DupPrefDlgTest : public ui_test::WidgetTest {
 protected:
  static bool Checked(DupPrefDlg& shown, int id) {
    return shown.Get<kit::RadioButton>(id).IsChecked();
  }
  static bool Enabled(DupPrefDlg& shown, int id) {
    return shown.Get<kit::RadioButton>(id).IsEnabled();
  }
  // Uses EXPECT and not ASSERT, so one wrong button does not hide the others; the caller's trace
  // names the row.
  static void ExpectButtons(DupPrefDlg& shown, const PrefButtons& expected) {
    EXPECT_EQ(Checked(shown, kAutomaticButton), expected.automatic);
    EXPECT_EQ(Checked(shown, kManualButton), expected.manual);
    EXPECT_EQ(Checked(shown, kKeepHighestButton), expected.highest);
    EXPECT_EQ(Checked(shown, kKeepLowestButton), expected.lowest);
    EXPECT_EQ(Enabled(shown, kKeepHighestButton), expected.keepEnabled);
    EXPECT_EQ(Enabled(shown, kKeepLowestButton), expected.keepEnabled);
    EXPECT_EQ(shown.GetMode(), expected.mode);
  }

  // Must stay declared before the dialog, which is constructed with it: members are built in order
  // of declaration and destroyed in reverse.
  RunOptions options;
  DupPrefDlg dialog{nullptr, options};
};

TEST_F(DupPrefDlgTest, StartsOnManualRemovalWithTheKeepButtonsGreyed) {
  ExpectButtons(dialog, kShowsManual);
  EXPECT_TRUE(dialog.Get<kit::RadioButton>(kManualButton).HasFocus());
  EXPECT_FALSE(dialog.IsVisible());
}

TEST_F(DupPrefDlgTest, ClicksSetTheButtonsAndTheMode) {
  struct Case {
    const char* name;
    // When empty, SetMode is not called and the row starts on manual.
    std::optional<DupPrefMode> start;  // none: as constructed
    std::vector<int> clicks;
    PrefButtons expected;
  };
  // Automatic always selects Keep Lowest, even when Keep Highest was set before, so clicking it
  // again is not without effect.
  const Case cases[] = {
      {"automatic selects keep lowest", std::nullopt, {kAutomaticButton}, kShowsLowest},
      {"manual greys and clears both keep buttons",
       std::nullopt,
       {kAutomaticButton, kManualButton},
       kShowsManual},
      {"keep highest", std::nullopt, {kAutomaticButton, kKeepHighestButton}, kShowsHighest},
      {"keep highest, then lowest",
       std::nullopt,
       {kAutomaticButton, kKeepHighestButton, kKeepLowestButton},
       kShowsLowest},
      {"greyed keep buttons ignore clicks",
       std::nullopt,
       {kKeepHighestButton, kKeepLowestButton},
       kShowsManual},
      {"manual twice", std::nullopt, {kManualButton, kManualButton}, kShowsManual},
      {"keep lowest from highest", DupPrefMode::DP_KEEP_HIGHEST, {kKeepLowestButton}, kShowsLowest},
      {"keep highest from lowest",
       DupPrefMode::DP_KEEP_LOWEST,
       {kKeepHighestButton},
       kShowsHighest},
      {"automatic again goes back to keep lowest",
       DupPrefMode::DP_KEEP_HIGHEST,
       {kAutomaticButton},
       kShowsLowest},
      {"manual from highest", DupPrefMode::DP_KEEP_HIGHEST, {kManualButton}, kShowsManual},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    RunOptions freshOptions;
    DupPrefDlg fresh(nullptr, freshOptions);
    if (row.start) fresh.SetMode(*row.start);
    // The order of clicks matters: Automatic then Keep Highest gives DP_KEEP_HIGHEST, but Keep
    // Highest alone meets a greyed button and leaves manual.
    for (int id : row.clicks) fresh.Click(id);
    ExpectButtons(fresh, row.expected);
  }
}

TEST_F(DupPrefDlgTest, KeepButtonsLeaveManualAndTheGreyingAlone) {
  // A click cannot reach a greyed keep button; commanded directly, the keep buttons still set
  // only their own pair and the Automatic button.
  dialog.Command(kKeepHighestButton);
  // Automatic is now checked beside Manual and the mode has changed, yet both keep buttons are
  // still greyed.
  ExpectButtons(dialog, {true, true, true, false, false, DupPrefMode::DP_KEEP_HIGHEST});
  dialog.Command(kKeepLowestButton);
  ExpectButtons(dialog, {true, true, false, true, false, DupPrefMode::DP_KEEP_LOWEST});
}

TEST_F(DupPrefDlgTest, SetModeShowsTheModeAndRepaints) {
  struct Case {
    const char* name;
    std::optional<DupPrefMode> before;
    DupPrefMode mode;
    PrefButtons expected;
  };
  // The last two rows cast plain numbers to the mode. The buttons fall back to manual, but GetMode
  // must return the number itself, 7 for 7, so the mode cannot be worked out from the buttons.
  const Case cases[] = {
      {"keep highest", std::nullopt, DupPrefMode::DP_KEEP_HIGHEST, kShowsHighest},
      {"keep lowest", std::nullopt, DupPrefMode::DP_KEEP_LOWEST, kShowsLowest},
      {"manual after highest", DupPrefMode::DP_KEEP_HIGHEST, DupPrefMode::DP_MANUAL, kShowsManual},
      {"highest after lowest", DupPrefMode::DP_KEEP_LOWEST, DupPrefMode::DP_KEEP_HIGHEST,
       kShowsHighest},
      {"lowest after highest", DupPrefMode::DP_KEEP_HIGHEST, DupPrefMode::DP_KEEP_LOWEST,
       kShowsLowest},
      {"an unknown value shows manual and is kept",
       DupPrefMode::DP_KEEP_LOWEST,
       static_cast<DupPrefMode>(7),
       {false, true, false, false, false, static_cast<DupPrefMode>(7)}},
      {"zero shows manual and is kept",
       DupPrefMode::DP_KEEP_HIGHEST,
       static_cast<DupPrefMode>(0),
       {false, true, false, false, false, static_cast<DupPrefMode>(0)}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    RunOptions freshOptions;
    DupPrefDlg fresh(nullptr, freshOptions);
    // Showing the dialog and setting the earlier mode come before the count is read, so the one
    // repaint expected belongs to the SetMode under test.
    fresh.Show();
    if (row.before) fresh.SetMode(*row.before);
    const int repaints = platform.RepaintsOf(fresh);
    fresh.SetMode(row.mode);
    ExpectButtons(fresh, row.expected);
    EXPECT_EQ(platform.RepaintsOf(fresh), repaints + 1);
  }
}

TEST_F(DupPrefDlgTest, CloseEndsTheModalLoopAndKeepsTheMode) {
  // Queued before RunModal, which plays these clicks. Afterwards the dialog is hidden, but its
  // buttons and mode can still be read and must hold the last choice.
  platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) {
    shown.Click(kAutomaticButton);
    shown.Click(kKeepHighestButton);
    shown.Click(kClose);
  });
  dialog.RunModal();
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_FALSE(dialog.IsVisible());
  ExpectButtons(dialog, kShowsHighest);
}

}  // namespace
