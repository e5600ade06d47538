// The sort-order dialog: picking up to three fields with ranked labels, Clear Sort, the hidden
// select and clear buttons, and making the picks again from stored sort entries.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kit/push_button.h"
#include "kit/toggle_button.h"
#include "resources/ids/field_order_dialog_ids.h"
#include "ui/field_order_dlg.h"
#include "widget_test_platform.h"

using namespace field_order_ids;

namespace {

using Names = std::vector<std::string>;
using SortNames = std::array<std::string, 3>;

// Five fields against a larger fixed set of boxes, so the tests cover both boxes that hold a field
// and box 6, which holds none.
const Names kTable{"NAME", "STREET", "CITY", "ZIP", "STATE"};

// Boxes are numbered from 1 and their control ids follow on from kFirstBox, so box 1 is kFirstBox
// itself and box 3 is kFirstBox + 2.
int BoxId(int box) { return kFirstBox + box - 1; }

// Stops at BoxCount(), the boxes that hold a field, so the result can be compared whole with the
// field table.
Names Labels(const FieldOrderDlg& dialog) {
  Names labels;
  for (int box = 1; box <= dialog.BoxCount(); ++box) labels.push_back(dialog.FieldBox(box).Text());
  return labels;
}

// Counts up to kBoxCount, not BoxCount(). Boxes without a field count too, which is why a
// five-field dialog with no pick is expected to give kBoxCount rather than 5.
int EnabledBoxes(const FieldOrderDlg& dialog) {
  int enabled = 0;
  for (int box = 1; box <= FieldOrderDlg::kBoxCount; ++box)
    enabled += dialog.FieldBox(box).IsEnabled() ? 1 : 0;
  return enabled;
}

class FieldOrderDlgTest : public ui_test::WidgetTest {
 protected:
  FieldOrderDlg dialog{nullptr, kTable};
};

TEST_F(FieldOrderDlgTest, StartsWithNoPickAndTheSelectAndClearButtonsHidden) {
  EXPECT_EQ(dialog.Caption(), "Kormidex: Sort Order");
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_FALSE(dialog.Get<kit::PushButton>(kSelectAllButton).IsVisible());
  EXPECT_FALSE(dialog.Get<kit::PushButton>(kClearAllButton).IsVisible());
  for (int id : {kCloseButton, kClearSortButton, kPrevPageButton, kNextPageButton}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(dialog.Get<kit::PushButton>(id).IsVisible());
  }
  EXPECT_EQ(dialog.SortCount(), 0);
  EXPECT_EQ(dialog.SortNames(), SortNames{});
  EXPECT_EQ(Labels(dialog), kTable);
  EXPECT_EQ(EnabledBoxes(dialog), FieldOrderDlg::kBoxCount);
  // The click is sent to the hidden button on purpose: it must not check any box.
  dialog.Click(kSelectAllButton);
  EXPECT_EQ(dialog.CheckedCount(), 0);
}

TEST_F(FieldOrderDlgTest, PicksAreRankedDisabledAndAllBoxesDisabledAtTheThird) {
  // Rank follows the order of picking, not the box position. Boxes 3, 1 and 4 are clicked in turn,
  // so CITY gets rank 1, NAME rank 2 and ZIP rank 3.
  dialog.Click(BoxId(3));  // CITY
  EXPECT_EQ(dialog.SortCount(), 1);
  EXPECT_EQ(dialog.FieldBox(3).Text(), "CITY(1)");
  EXPECT_TRUE(dialog.FieldBox(3).IsChecked());
  EXPECT_FALSE(dialog.FieldBox(3).IsEnabled());
  // A picked box disables itself, so one pick leaves one enabled box fewer.
  EXPECT_EQ(EnabledBoxes(dialog), FieldOrderDlg::kBoxCount - 1);

  dialog.Click(BoxId(1));  // NAME
  dialog.Click(BoxId(4));  // ZIP
  EXPECT_EQ(dialog.SortCount(), 3);
  // SortNames() holds bare names in rank order, while the labels stay in box order and carry the
  // rank in brackets.
  EXPECT_EQ(dialog.SortNames(), (SortNames{"CITY", "NAME", "ZIP"}));
  EXPECT_EQ(Labels(dialog), (Names{"NAME(2)", "STREET", "CITY(1)", "ZIP(3)", "STATE"}));
  // The third pick fills the last of the three sort slots, and this disables the unpicked boxes as
  // well.
  EXPECT_EQ(EnabledBoxes(dialog), 0);
  // STREET is disabled but not checked, so a disabled box alone does not mean a picked field.
  EXPECT_FALSE(dialog.FieldBox(2).IsChecked());
  // The stored form: checked labels in box order.
  EXPECT_EQ(dialog.CheckedLabels(), (Names{"NAME(2)", "CITY(1)", "ZIP(3)"}));

  dialog.Click(BoxId(2));  // every box disabled: no fourth pick
  EXPECT_EQ(dialog.SortCount(), 3);
  EXPECT_EQ(dialog.FieldBox(2).Text(), "STREET");
}

TEST_F(FieldOrderDlgTest, ClearSortRestoresTheLabelsAndEnablesAndUnchecksEveryBox) {
  for (int box : {3, 1, 4}) dialog.Click(BoxId(box));
  dialog.Click(kClearSortButton);
  EXPECT_EQ(dialog.SortCount(), 0);
  EXPECT_EQ(dialog.SortNames(), SortNames{});
  EXPECT_EQ(Labels(dialog), kTable);
  EXPECT_EQ(EnabledBoxes(dialog), FieldOrderDlg::kBoxCount);
  EXPECT_EQ(dialog.CheckedCount(), 0);
  // Picking starts again at rank 1.
  dialog.Click(BoxId(5));
  EXPECT_EQ(dialog.FieldBox(5).Text(), "STATE(1)");
  EXPECT_EQ(dialog.SortNames(), (SortNames{"STATE", "", ""}));
}

TEST_F(FieldOrderDlgTest, APickedFieldCannotBeUnpickedAlone) {
  dialog.Click(BoxId(1));
  // The second click lands on a box that the first one disabled, so it neither unchecks the box
  // nor uses up another rank. Clear Sort is the way back.
  dialog.Click(BoxId(1));
  EXPECT_EQ(dialog.SortCount(), 1);
  EXPECT_EQ(dialog.FieldBox(1).Text(), "NAME(1)");
  EXPECT_TRUE(dialog.FieldBox(1).IsChecked());
}

TEST_F(FieldOrderDlgTest, PickFieldRefusesAPickedBoxAFourthPickAndBoxesNotInUse) {
  // PickField is called directly here, without a click on a box that may be disabled, so the
  // method has to refuse bad picks by itself.
  dialog.PickField(2);
  dialog.PickField(2);
  EXPECT_EQ(dialog.SortCount(), 1);
  EXPECT_EQ(dialog.FieldBox(2).Text(), "STREET(1)");
  dialog.PickField(6);  // beyond the five fields
  // Box numbers start at 1, so 0 names no box and must be ignored without touching the picks.
  dialog.PickField(0);
  dialog.PickField(65);
  EXPECT_EQ(dialog.SortCount(), 1);
  EXPECT_EQ(dialog.FieldBox(6).Text(), "");
  // STREET already has rank 1, so boxes 1 and 3 take ranks 2 and 3. Box 4 would be the fourth pick
  // and keeps its plain label.
  dialog.PickField(1);
  dialog.PickField(3);
  dialog.PickField(4);
  EXPECT_EQ(dialog.SortCount(), 3);
  EXPECT_EQ(dialog.FieldBox(4).Text(), "ZIP");
  dialog.Click(kClearSortButton);
  EXPECT_EQ(Labels(dialog), kTable);
}

TEST_F(FieldOrderDlgTest, APickKeepsItsRankedLabelOnEveryPage) {
  // Twenty fields are enough to need a second page: box 18 is hidden on the first page and shows
  // on the next.
  const Names twenty{"A1",  "A2",  "A3",  "A4",  "A5",  "A6",  "A7",  "A8",  "A9",  "A10",
                     "A11", "A12", "A13", "A14", "A15", "A16", "A17", "A18", "A19", "A20"};
  FieldOrderDlg paged(nullptr, twenty);
  EXPECT_TRUE(paged.Get<kit::PushButton>(kNextPageButton).IsEnabled());
  paged.Click(kNextPageButton);
  paged.Click(BoxId(18));
  paged.Click(kPrevPageButton);
  EXPECT_FALSE(paged.FieldBox(18).IsVisible());
  // Ranks run on across pages. Box 18 was picked first on the second page, so this pick on the
  // first page gets rank 2.
  paged.Click(BoxId(2));
  paged.Click(kNextPageButton);
  EXPECT_TRUE(paged.FieldBox(18).IsVisible());
  EXPECT_EQ(paged.FieldBox(18).Text(), "A18(1)");
  EXPECT_EQ(paged.FieldBox(2).Text(), "A2(2)");
  EXPECT_EQ(paged.SortNames(), (SortNames{"A18", "A2", ""}));
}

TEST_F(FieldOrderDlgTest, EveryCommandRepaintsTheDialog) {
  dialog.Show();
  for (int id : {BoxId(1), kClearSortButton, kNextPageButton, kPrevPageButton, kCloseButton}) {
    SCOPED_TRACE(id);
    // The count is read again for each command, so each one must add exactly one repaint, whatever
    // the earlier ones added.
    const int before = platform.RepaintsOf(dialog);
    dialog.Command(id);
    EXPECT_EQ(platform.RepaintsOf(dialog), before + 1);
  }
}

TEST_F(FieldOrderDlgTest, ClosingWithNoPickIsAccepted) {
  // The handler plays the user and must be queued before RunModal, which runs it while the dialog
  // is open.
  platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) { shown.Click(kCloseButton); });
  dialog.RunModal();
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_EQ(platform.ModalRuns(), std::vector<int>{kTemplate});
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(dialog.SortCount(), 0);
}

// The table has no ZIP here, so that a stored name can miss.
TEST_F(FieldOrderDlgTest, CheckSortMakesThePicksFromStoredEntriesRankedWithoutGaps) {
  const Names table{"NAME", "STREET", "CITY", "STATE"};
  struct Case {
    const char* name;
    int pickedBefore;  // box picked by a click first, or 0
    // Entries have the form of CheckedLabels(), a field name followed by its rank in brackets, in
    // any order.
    Names entries;
    Names labels;
    SortNames sortNames;
  };
  // Ranks are tried from 1 to 3 and the picks are numbered afresh. With ZIP(1) and NAME(3), ZIP is
  // not in the table and rank 2 has no entry, so NAME becomes pick 1. With NAME at ranks 1 and 2
  // and CITY at 3, the second NAME is refused and CITY moves up to 2.
  const Case cases[] = {
      {"a rank whose field is missing is skipped",
       0,
       {"ZIP(1)", "NAME(3)"},
       {"NAME(1)", "STREET", "CITY", "STATE"},
       {"NAME", "", ""}},
      {"picked by rank, not by list order",
       0,
       {"CITY(2)", "STATE(3)", "NAME(1)"},
       {"NAME(1)", "STREET", "CITY(2)", "STATE(3)"},
       {"NAME", "CITY", "STATE"}},
      {"a later entry for a rank replaces an earlier one",
       0,
       {"NAME(1)", "CITY(1)"},
       {"NAME", "STREET", "CITY(1)", "STATE"},
       {"CITY", "", ""}},
      {"entries without a rank digit are ignored",
       0,
       {"NAME", "CITY(4)", "STREET(0)", "STATE)1", "", "1)", "(1)"},
       {"NAME", "STREET", "CITY", "STATE"},
       {"", "", ""}},
      {"letter case counts", 0, {"name(1)"}, {"NAME", "STREET", "CITY", "STATE"}, {"", "", ""}},
      {"one field for two ranks is picked once",
       0,
       {"NAME(1)", "NAME(2)", "CITY(3)"},
       {"NAME(1)", "STREET", "CITY(2)", "STATE"},
       {"NAME", "CITY", ""}},
      {"earlier picks are undone",
       2,
       {"CITY(1)"},
       {"NAME", "STREET", "CITY(1)", "STATE"},
       {"CITY", "", ""}},
      {"no entries leave the picks alone",
       2,
       {},
       {"NAME", "STREET(1)", "CITY", "STATE"},
       {"STREET", "", ""}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    FieldOrderDlg fresh(nullptr, table);
    if (row.pickedBefore) fresh.Click(BoxId(row.pickedBefore));
    fresh.CheckSort(row.entries, table);
    EXPECT_EQ(Labels(fresh), row.labels);
    EXPECT_EQ(fresh.SortNames(), row.sortNames);
    // The expected number of picks comes from the row itself: an empty name is an unused slot.
    int picks = 0;
    for (const std::string& name : row.sortNames) picks += name.empty() ? 0 : 1;
    EXPECT_EQ(fresh.SortCount(), picks);
    EXPECT_EQ(fresh.CheckedCount(), picks);
    // Three picks disable all boxes. With fewer, just the picked ones are disabled, so two picks
    // leave kBoxCount - 2.
    EXPECT_EQ(EnabledBoxes(fresh), picks == 3 ? 0 : FieldOrderDlg::kBoxCount - picks);
  }
}

TEST_F(FieldOrderDlgTest, CheckSortWithThreeRanksDisablesEveryBox) {
  dialog.CheckSort({"ZIP(3)", "NAME(1)", "STATE(2)"}, kTable);
  EXPECT_EQ(dialog.SortNames(), (SortNames{"NAME", "STATE", "ZIP"}));
  EXPECT_EQ(EnabledBoxes(dialog), 0);
  // Picks made from stored entries must clear in the same way as clicked ones.
  dialog.Click(kClearSortButton);
  EXPECT_EQ(EnabledBoxes(dialog), FieldOrderDlg::kBoxCount);
  EXPECT_EQ(Labels(dialog), kTable);
}

TEST_F(FieldOrderDlgTest, CheckSortWithoutATableDoesNothing) {
  dialog.Click(BoxId(4));
  // With an empty table the call must leave the dialog before it undoes anything, so the earlier
  // ZIP pick stays. With a table, the same entry would have replaced it.
  dialog.CheckSort({"NAME(1)"}, {});
  EXPECT_EQ(dialog.SortNames(), (SortNames{"ZIP", "", ""}));
}

}  // namespace
