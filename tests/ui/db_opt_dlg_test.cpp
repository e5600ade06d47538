/*
 * Checks three options kept as 0 or 1, two of which depend on each other: undeleting goes with
 * allowing deleted records. Clicks apply that dependency, while the setters store what they are
 * given, so a test can set up a state such as 0, 1 and click from there. The modal test runs its
 * clicks as a script inside RunModal.
 */
#include <gtest/gtest.h>

#include "resources/ids/db_options_dialog_ids.h"
#include "ui/db_opt_dlg.h"
#include "widget_test_platform.h"

using namespace db_options_ids;

namespace {

class DbOptDlgTest : public ui_test::WidgetTest {
 protected:
  DbOptDlg dialog{nullptr};
};

TEST_F(DbOptDlgTest, StartsWithEveryOptionOff) {
  EXPECT_EQ(dialog.WantsDel(), 0);
  EXPECT_EQ(dialog.AllowDel(), 0);
  EXPECT_EQ(dialog.AllowUndel(), 0);
}

TEST_F(DbOptDlgTest, ClicksKeepUndeletingWithinAllowingDeletedRecords) {
  struct Case {
    const char* name;
    int allowDel, allowUndel;  // before the click, set as an options file would
    int click;
    int expectedAllowDel, expectedAllowUndel;
  };
  // A click on the undelete box leaves allowing on whichever way undelete goes, so 0, 1 becomes 1,
  // 0. A click on the allow box clears undelete only when allowing goes off: 1, 1 becomes 0, 0,
  // but 0, 1 becomes 1, 1.
  const Case cases[] = {
      {"allowing alone", 0, 0, kAllowDelBox, 1, 0},
      {"no longer allowing", 1, 0, kAllowDelBox, 0, 0},
      {"no longer allowing also stops undeleting", 1, 1, kAllowDelBox, 0, 0},
      {"undeleting also allows", 0, 0, kAllowUndelBox, 1, 1},
      {"undeleting when already allowed", 1, 0, kAllowUndelBox, 1, 1},
      {"no longer undeleting keeps allowing", 1, 1, kAllowUndelBox, 1, 0},
      {"a file's undelete without allow: unchecking undelete allows", 0, 1, kAllowUndelBox, 1, 0},
      {"a file's undelete without allow: allowing keeps undelete", 0, 1, kAllowDelBox, 1, 1},
      {"deleting from the table touches neither", 0, 1, kWantsDelBox, 0, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // All rows share one dialog, so each sets all three values before its click.
    dialog.SetWantsDel(0);
    dialog.SetAllowDel(row.allowDel);
    dialog.SetAllowUndel(row.allowUndel);
    dialog.Click(row.click);
    EXPECT_EQ(dialog.AllowDel(), row.expectedAllowDel);
    EXPECT_EQ(dialog.AllowUndel(), row.expectedAllowUndel);
    EXPECT_EQ(dialog.WantsDel(), row.click == kWantsDelBox ? 1 : 0);
  }
}

TEST_F(DbOptDlgTest, SettersTakeTheirValuesWithoutTheDependency) {
  dialog.SetAllowDel(0);
  dialog.SetAllowUndel(1);
  dialog.SetWantsDel(1);
  EXPECT_EQ(dialog.AllowDel(), 0);
  EXPECT_EQ(dialog.AllowUndel(), 1);
  EXPECT_EQ(dialog.WantsDel(), 1);
  dialog.SetWantsDel(0);
  EXPECT_EQ(dialog.WantsDel(), 0);
}

TEST_F(DbOptDlgTest, CloseEndsTheModalLoopAndKeepsTheChoices) {
  platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) {
    shown.Click(kWantsDelBox);
    // Nothing clicks the allow box; AllowDel ends at 1 only through this click.
    shown.Click(kAllowUndelBox);
    shown.Click(kCloseButton);
  });
  dialog.RunModal();
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_EQ(dialog.WantsDel(), 1);
  EXPECT_EQ(dialog.AllowDel(), 1);
  EXPECT_EQ(dialog.AllowUndel(), 1);
}

}  // namespace
