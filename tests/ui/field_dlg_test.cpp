// The field dialog: boxes labelled from the field names, page turning, Select All and Clear All,
// checking the boxes of stored names, and running it until a field is checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/push_button.h"
#include "kit/toggle_button.h"
#include "resources/ids/field_dialog_ids.h"
#include "ui/field_dlg.h"
#include "widget_test_platform.h"

using namespace field_ids;

namespace {

using Names = std::vector<std::string>;
using Boxes = std::vector<int>;

// F1, F2, ... Fn.
Names NumberedFields(int count) {
  // Name Fn sits at index n - 1 and thus belongs to box n, so expected labels and box numbers can
  // be read off each other. A count of 0 gives an empty table.
  Names names;
  for (int i = 1; i <= count; ++i) names.push_back("F" + std::to_string(i));
  return names;
}

// Walks all kBoxCount boxes and not just those in use, so a box without a field that shows by
// mistake is caught. A box has its own visibility, independent of whether the dialog itself is
// shown.
Boxes VisibleBoxes(const FieldDlg& dialog) {
  Boxes visible;
  for (int box = 1; box <= FieldDlg::kBoxCount; ++box) {
    if (dialog.FieldBox(box).IsVisible()) visible.push_back(box);
  }
  return visible;
}

// Looks at hidden pages and unused boxes too, since a check does not depend on the box being
// visible.
Boxes CheckedBoxes(const FieldDlg& dialog) {
  Boxes checked;
  for (int box = 1; box <= FieldDlg::kBoxCount; ++box) {
    if (dialog.FieldBox(box).IsChecked()) checked.push_back(box);
  }
  return checked;
}

// Both ends are included. With first above last it is empty, which the paging test needs for a
// table without fields, where it asks for 1 to 0.
Boxes Range(int first, int last) {
  Boxes boxes;
  for (int box = first; box <= last; ++box) boxes.push_back(box);
  return boxes;
}

class FieldDlgTest : public ui_test::WidgetTest {
 protected:
  bool Enabled(FieldDlg& dialog, int id) { return dialog.Get<kit::PushButton>(id).IsEnabled(); }
  const std::vector<kit::ScriptedPlatform::MessageRecord>& Messages() {
    return platform.Messages();
  }
};

TEST_F(FieldDlgTest, StartsHiddenOnPageZeroWithTheButtonsShownAndNothingChecked) {
  FieldDlg dialog(nullptr, {"NAME", "CITY"});
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_EQ(dialog.Caption(), "Kormidex: Fields to Include");
  for (int id :
       {kCloseButton, kSelectAllButton, kPrevPageButton, kNextPageButton, kClearAllButton}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(dialog.Get<kit::PushButton>(id).IsVisible());
  }
  EXPECT_EQ(dialog.Get<kit::PushButton>(kSelectAllButton).Text(), "&Select All");
  EXPECT_EQ(dialog.Get<kit::PushButton>(kClearAllButton).Text(), "Clea&r All");
  EXPECT_EQ(CheckedBoxes(dialog), Boxes{});
  EXPECT_EQ(dialog.CheckedCount(), 0);
}

// Builds the dialog for a table of `fields` fields, then turns forward while "&Next Page" can be
// clicked and back while "&Prev Page" can, checking each page's boxes and buttons.
TEST_F(FieldDlgTest, PagesShowSixteenBoxesOfTheFieldsInUseAndTurnWithinThem) {
  // Boxes in use are the fields capped at 64; pages are those boxes divided by 16, rounded up, but
  // at least one.
  struct Case {
    int fields;
    int boxesInUse;
    int pages;
  };
  // Chosen around the page edges: 16 fields fill one page, 17 open a second for a single box, and
  // 70 still give 64 boxes on four pages.
  const Case cases[] = {
      {0, 0, 1},   {1, 1, 1},   {10, 10, 1}, {16, 16, 1}, {17, 17, 2},
      {20, 20, 2}, {32, 32, 2}, {33, 33, 3}, {64, 64, 4}, {70, 64, 4},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE("fields " + std::to_string(row.fields));
    const Names names = NumberedFields(row.fields);
    FieldDlg dialog(nullptr, names);
    EXPECT_EQ(dialog.BoxCount(), row.boxesInUse);
    for (int box = 1; box <= FieldDlg::kBoxCount; ++box) {
      // The condition also guards the index, as names has no element for a box beyond the fields.
      // Such a box must have an empty label.
      EXPECT_EQ(dialog.FieldBox(box).Text(), box <= row.boxesInUse ? names[box - 1] : "") << box;
    }
    // The dialog keeps the full list, so with 70 fields all 70 names come back though only 64 have
    // a box.
    EXPECT_EQ(dialog.FieldNames(), names);

    auto expectPage = [&](int page) {
      SCOPED_TRACE("page " + std::to_string(page));
      EXPECT_EQ(dialog.PageIndex(), page);
      // With 20 fields, page 1 runs from 17 to min(32, 20), so boxes 17 to 20 show.
      EXPECT_EQ(VisibleBoxes(dialog),
                Range(16 * page + 1, std::min(16 * page + 16, row.boxesInUse)));
      EXPECT_EQ(Enabled(dialog, kPrevPageButton), page > 0);
      EXPECT_EQ(Enabled(dialog, kNextPageButton), page < row.pages - 1);
    };
    expectPage(0);
    int page = 0;
    while (Enabled(dialog, kNextPageButton)) {
      dialog.Click(kNextPageButton);
      expectPage(++page);
    }
    // Makes sure the loop did not stop early: 33 fields need two turns, ending on page 2.
    EXPECT_EQ(page, row.pages - 1);
    dialog.Click(kNextPageButton);  // disabled: no further page
    expectPage(page);
    while (Enabled(dialog, kPrevPageButton)) {
      dialog.Click(kPrevPageButton);
      expectPage(--page);
    }
    EXPECT_EQ(page, 0);
  }
}

TEST_F(FieldDlgTest, PageTurningStopsAtTheFirstAndLastPage) {
  FieldDlg dialog(nullptr, NumberedFields(64));
  // Called directly and not through the buttons, so the limits must lie in the methods themselves
  // and not only in the disabled buttons.
  dialog.PrevPage();
  EXPECT_EQ(dialog.PageIndex(), 0);
  // Three turns reach the last page from page 0; the other two must change nothing.
  for (int turn = 0; turn < 5; ++turn) dialog.NextPage();
  EXPECT_EQ(dialog.PageIndex(), FieldDlg::kLastPage);
  EXPECT_EQ(VisibleBoxes(dialog), Range(49, 64));
  EXPECT_FALSE(Enabled(dialog, kNextPageButton));
  EXPECT_TRUE(Enabled(dialog, kPrevPageButton));
}

TEST_F(FieldDlgTest, SelectAllAndClearAllReachEveryBoxInUseOnEveryPage) {
  FieldDlg dialog(nullptr, NumberedFields(20));
  dialog.Click(kSelectAllButton);
  // Pressed on page 0, it also checks boxes 17 to 20 on the hidden page, but not the unused ones
  // from 21 on.
  EXPECT_EQ(CheckedBoxes(dialog), Range(1, 20));
  EXPECT_EQ(dialog.CheckedCount(), 20);
  EXPECT_EQ(dialog.PageIndex(), 0);
  dialog.Click(kNextPageButton);
  // This click unchecks box 18, so Clear All meets a mix of checked and unchecked boxes and would
  // fail if it merely toggled them. Pressed on page 1, it must clear page 0 as well.
  dialog.Click(kFirstBox + 17);  // box 18 on page 1
  dialog.Click(kClearAllButton);
  EXPECT_EQ(CheckedBoxes(dialog), Boxes{});
}

TEST_F(FieldDlgTest, EveryCommandRepaintsTheDialog) {
  FieldDlg dialog(nullptr, NumberedFields(20));
  dialog.Show();
  // Next comes before Prev so that both really turn a page, and Close comes last because it ends
  // the dialog's use.
  for (int id : {kSelectAllButton, kClearAllButton, kNextPageButton, kPrevPageButton, kFirstBox,
                 kCloseButton}) {
    SCOPED_TRACE(id);
    const int before = platform.RepaintsOf(dialog);
    dialog.Command(id);
    // Exactly one repaint for each command, even for Select All, which changes 20 boxes.
    EXPECT_EQ(platform.RepaintsOf(dialog), before + 1);
  }
}

TEST_F(FieldDlgTest, CheckOffChecksTheStoredNamesThatAreFieldsAndUnchecksNothing) {
  const Names table{"NAME", "STREET", "CITY", "ZIP"};
  struct Case {
    const char* name;
    Boxes checkedBefore;
    Names names;
    Names tableFields;
    Boxes expected;
  };
  // A name's position in the passed table picks the box, not the label. In the last case CITY is
  // first in that table, so box 1 is checked though the dialog labels it NAME; with an empty table
  // nothing matches despite the labels.
  const Case cases[] = {
      {"names of fields, in any order", {}, {"CITY", "NAME"}, table, {1, 3}},
      {"names that are not fields are ignored", {}, {"PHONE", "ZIP", "COUNTY"}, table, {4}},
      {"letter case counts", {}, {"name", "City"}, table, {}},
      {"checked boxes stay checked", {2}, {"NAME"}, table, {1, 2}},
      {"a name already checked stays checked", {1}, {"NAME"}, table, {1}},
      {"no names: nothing", {3}, {}, table, {3}},
      {"no table: nothing", {}, {"NAME"}, {}, {}},
      {"a name twice in the table: its first field", {}, {"CITY"}, {"CITY", "ZIP", "CITY"}, {1}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    FieldDlg dialog(nullptr, table);
    for (int box : row.checkedBefore) dialog.FieldBox(box).Check();
    dialog.CheckOff(row.names, row.tableFields);
    EXPECT_EQ(CheckedBoxes(dialog), row.expected);
  }
}

TEST_F(FieldDlgTest, CheckOffOffersOnlyTheFirstSixtyFourFields) {
  const Names table = NumberedFields(70);
  FieldDlg dialog(nullptr, table);
  // F64 is the last field with a box. F65 and F70 are in the table but have none, so they are
  // passed over like unknown names.
  dialog.CheckOff({"F65", "F70", "F64", "F1"}, table);
  EXPECT_EQ(CheckedBoxes(dialog), (Boxes{1, 64}));
}

TEST_F(FieldDlgTest, CheckOffRepaints) {
  FieldDlg dialog(nullptr, {"NAME"});
  dialog.Show();
  const int before = platform.RepaintsOf(dialog);
  // CheckOff is not a command, so it has to ask for the repaint itself for the new checks to
  // appear.
  dialog.CheckOff({"NAME"}, {"NAME"});
  EXPECT_EQ(platform.RepaintsOf(dialog), before + 1);
}

TEST_F(FieldDlgTest, CheckedLabelsComeInBoxOrderWhateverTheOrderOfChecking) {
  FieldDlg dialog(nullptr, {"NAME", "STREET", "CITY", "ZIP"});
  // Each click toggles its box, so ZIP, clicked first and last, ends unchecked and boxes 1 and 3
  // remain.
  dialog.Click(kFirstBox + 3);
  dialog.Click(kFirstBox + 0);
  dialog.Click(kFirstBox + 2);
  dialog.Click(kFirstBox + 3);  // unchecked again
  EXPECT_EQ(dialog.CheckedLabels(), (Names{"NAME", "CITY"}));
  EXPECT_EQ(dialog.CheckedCount(), 2);
}

TEST_F(FieldDlgTest, ClicksOnHiddenBoxesAreIgnored) {
  FieldDlg dialog(nullptr, NumberedFields(20));
  // Box 17 has a field and could be clicked after a page turn, while box 21 has none. On page 0
  // both are hidden, which is enough to ignore the click.
  dialog.Click(kFirstBox + 16);  // box 17, on page 1
  dialog.Click(kFirstBox + 20);  // box 21, beyond the fields
  EXPECT_EQ(CheckedBoxes(dialog), Boxes{});
}

TEST_F(FieldDlgTest, CloseEndsTheModalLoopAndKeepsTheChecks) {
  FieldDlg dialog(nullptr, {"NAME", "CITY"});
  // The handler runs inside RunModal, so the clicks are done by the time that call returns.
  platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) {
    shown.Click(kFirstBox + 1);
    shown.Click(kCloseButton);
  });
  dialog.RunModal();
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_EQ(dialog.CheckedLabels(), Names{"CITY"});
}

// Each run but the last closes the dialog with no box checked.
TEST_F(FieldDlgTest, RunUntilAFieldIsCheckedTellsTheUserAndRunsTheDialogAgain) {
  for (int emptyCloses : {0, 1, 3}) {
    SCOPED_TRACE(emptyCloses);
    // The platform outlives each round, so old messages are cleared. The modal runs are not, which
    // is why they are counted as a difference further down.
    platform.ClearMessages();
    FieldDlg dialog(nullptr, {"NAME", "CITY"});
    for (int run = 0; run < emptyCloses; ++run) {
      platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) { shown.Click(kCloseButton); });
    }
    // Queued last, so it is used only after all the empty closes: with 3 of those there are 4 runs
    // and 3 messages.
    platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) {
      shown.Click(kFirstBox + 1);
      shown.Click(kCloseButton);
    });
    const size_t runsBefore = platform.ModalRuns().size();
    dialog.RunUntilAFieldIsChecked();
    EXPECT_EQ(platform.ModalRuns().size() - runsBefore, static_cast<size_t>(emptyCloses + 1));
    ASSERT_EQ(Messages().size(), static_cast<size_t>(emptyCloses));
    for (const auto& message : Messages()) {
      EXPECT_EQ(message.text, "At least one field must be selected.");
      EXPECT_EQ(message.caption, "Kormidex:  Error");
      EXPECT_EQ(message.buttons, kit::Buttons::Ok);
      EXPECT_EQ(message.icon, kit::Icon::None);
    }
    EXPECT_EQ(dialog.CheckedLabels(), Names{"CITY"});
  }
}

TEST_F(FieldDlgTest, RunUntilAFieldIsCheckedAcceptsAPreCheckedSelectionAtOnce) {
  FieldDlg dialog(nullptr, {"NAME", "CITY"});
  // Passing the dialog's own field names as the table keeps positions and boxes in step. The
  // dialog is still run once, to let the user change the selection.
  dialog.CheckOff({"NAME"}, dialog.FieldNames());
  platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) { shown.Click(kCloseButton); });
  dialog.RunUntilAFieldIsChecked();
  EXPECT_EQ(platform.ModalRuns(), std::vector<int>{kTemplate});
  EXPECT_TRUE(Messages().empty());
}

// Nothing could ever be checked, so asking again would never end.
TEST_F(FieldDlgTest, RunUntilAFieldIsCheckedRunsADialogWithoutBoxesOnce) {
  FieldDlg dialog(nullptr, {});
  platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) { shown.Click(kCloseButton); });
  dialog.RunUntilAFieldIsChecked();
  // One run and no message: closing with nothing checked is accepted here because there are no
  // boxes.
  EXPECT_EQ(platform.ModalRuns(), std::vector<int>{kTemplate});
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
