/*
 * Turns clicks on the field boxes, or entries stored earlier, into a ranked list of up to three
 * field names. Both ways end in PickField, which appends the name and puts its rank into the box's
 * label, while savedLabels keeps the plain label for ClearAll to put back. Command and CheckSort
 * lock the boxes once the third pick is made.
 */
#include "ui/field_order_dlg.h"

#include <cstdio>

#include "kit/push_button.h"
#include "kit/toggle_button.h"
#include "resources/ids/field_order_dialog_ids.h"
#include "resources/resources.h"
#include "settings/sort_picks.h"

using namespace field_order_ids;

namespace {

std::string RankedLabel(const std::string& name, int rank) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "(%d)", rank);
  return name + suffix;
}

}  // namespace

FieldOrderDlg::FieldOrderDlg(kit::Window* parent, const std::vector<std::string>& fieldNames)
    : FieldDlg(parent, res::Dialog(kTemplate), fieldNames),
      clearSortButton(&Get<kit::PushButton>(kClearSortButton)) {
  // The field dialog's Select All and Clear All have no place in picking an order.
  SelectAllButton().Hide();
  ClearAllButton().Hide();
  ClearAll();
}

int FieldOrderDlg::Command(int id) {
  int handled = 1;
  if (IsBoxId(id)) {
    if (sortCount < kMaxSortFields) PickField(id - kFirstBox + 1);
  } else if (id == kClearSortButton) {
    ClearAll();
  } else if (id == kPrevPageButton) {
    PrevPage();
  } else if (id == kNextPageButton) {
    NextPage();
  } else {
    handled = kit::FormDialog::Command(id);
  }
  // Tested after each command, so the third pick locks the boxes at once, while after a clear the
  // count is 0 and they stay enabled.
  if (sortCount == kMaxSortFields) DisableAll();
  Repaint();
  return handled;
}

void FieldOrderDlg::ClearAll() {
  sortCount = 0;
  sortNames.fill({});
  for (int box = 1; box <= kBoxCount; ++box) {
    kit::CheckBox& field = FieldBox(box);
    field.Uncheck();
    field.Enable();
    std::string& saved = savedLabels[static_cast<size_t>(box - 1)];
    // An empty saved label marks a box that was not picked, whose text is still the plain one.
    if (!saved.empty()) field.SetText(saved);
    saved.clear();
  }
}

void FieldOrderDlg::DisableAll() {
  for (int box = 1; box <= kBoxCount; ++box) FieldBox(box).Disable();
}

// Only a pick disables a box while fewer than three are picked, and a click checks a box before
// its command arrives, so a picked box is one both checked and disabled.
bool FieldOrderDlg::IsPicked(int box) const {
  const kit::CheckBox& field = FieldBox(box);
  return field.IsChecked() && !field.IsEnabled();
}

void FieldOrderDlg::PickField(int box) {
  // The range is tested before IsPicked, because FieldBox indexes its array without a check.
  if (sortCount >= kMaxSortFields || box < 1 || box > BoxCount() || IsPicked(box)) return;
  kit::CheckBox& field = FieldBox(box);
  const std::string name = field.Text();
  sortNames[static_cast<size_t>(sortCount)] = name;
  ++sortCount;
  savedLabels[static_cast<size_t>(box - 1)] = name;
  field.SetText(RankedLabel(name, sortCount));
  field.Check();
  field.Disable();
}

void FieldOrderDlg::CheckSort(const std::vector<std::string>& entries,
                              const std::vector<std::string>& tableFields) {
  if (entries.empty() || tableFields.empty()) return;
  sortCount = 0;
  ClearAll();
  const std::array<std::string, kSortRanks> rankNames = SortPicksByRank(entries);
  // With A(1), B(2) and C(3) stored and B not in the table, A keeps rank 1 and C is picked next,
  // as C(2).
  for (const std::string& name : rankNames) {
    if (name.empty()) continue;
    const int number = FieldNum(tableFields, name);
    if (number >= 0 && number < kBoxCount) PickField(number + 1);
  }
  if (sortCount == kMaxSortFields) DisableAll();
  Repaint();
}
