/*
 * Offers a table's fields as check boxes spread over pages. The boxes are numbered from 1 and
 * field n of the table, counted from 0, has box n + 1; boxCount is how many are in use and
 * pageIndex, counted from 0, says which are in view. Turning a page only hides and shows boxes, so
 * checks on other pages survive and are counted at the end. RunUntilAFieldIsChecked repeats the
 * modal run until there is a selection, which CheckedLabels then returns.
 */
#include "ui/field_dlg.h"

#include <algorithm>

#include "kit/platform.h"
#include "kit/push_button.h"
#include "kit/toggle_button.h"
#include "resources/ids/field_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"

using namespace field_ids;

FieldDlg::FieldDlg(kit::Window* parent, const std::vector<std::string>& fieldNames)
    : FieldDlg(parent, res::Dialog(kTemplate), fieldNames) {}

// Takes the template as an argument, so another dialog can reuse the paging if its template has
// the same control ids.
FieldDlg::FieldDlg(kit::Window* parent, const kit::DialogTemplate& source,
                   const std::vector<std::string>& fieldNames)
    : kit::FormDialog(parent, source),
      selectAllButton(&Get<kit::PushButton>(kSelectAllButton)),
      clearAllButton(&Get<kit::PushButton>(kClearAllButton)),
      prevPageButton(&Get<kit::PushButton>(kPrevPageButton)),
      nextPageButton(&Get<kit::PushButton>(kNextPageButton)),
      fieldNames(fieldNames) {
  for (kit::PushButton* button :
       {selectAllButton, clearAllButton, prevPageButton, nextPageButton}) {
    button->Show();
  }
  prevPageButton->Disable();
  for (int box = 1; box <= kBoxCount; ++box) {
    // The box ids must be consecutive in the template: box 1 has kFirstBox, box 2 the id after it.
    fieldBoxes[static_cast<size_t>(box - 1)] = &Get<kit::CheckBox>(kFirstBox + box - 1);
    FieldBox(box).Hide();
    FieldBox(box).Uncheck();
  }
  // Sets boxCount, on which the page buttons and the starting page below depend.
  LabelBoxes();
  nextPageButton->Enable(boxCount > kBoxesPerPage);
  // Turning back from the page past the last box leaves page 0 in view with its buttons right.
  pageIndex = boxCount / kBoxesPerPage;
  // With exactly two full pages of boxes the index starts at 2 and two turns bring it to 0. With
  // less than one page there is no turn, and the boxes stay as LabelBoxes showed them.
  for (int turns = pageIndex; turns > 0; --turns) PrevPage();
}

void FieldDlg::LabelBoxes() {
  // Fields beyond the last box get none and cannot be chosen here.
  const int labelled = std::min(static_cast<int>(fieldNames.size()), kBoxCount);
  for (int box = 1; box <= labelled; ++box) {
    FieldBox(box).SetText(fieldNames[static_cast<size_t>(box - 1)]);
    FieldBox(box).Show();
  }
  boxCount = labelled;
}

int FieldDlg::Command(int id) {
  int handled = 1;
  switch (id) {
    case kSelectAllButton: CheckInUse(true); break;
    case kClearAllButton: CheckInUse(false); break;
    case kPrevPageButton: PrevPage(); break;
    case kNextPageButton: NextPage(); break;
    default: handled = kit::FormDialog::Command(id); break;
  }
  Repaint();
  return handled;
}

// Select All and Clear All reach every box in use, on every page.
void FieldDlg::CheckInUse(bool checked) {
  for (int box = 1; box <= boxCount; ++box) FieldBox(box).Check(checked);
}

void FieldDlg::PrevPage() {
  if (pageIndex == 0) return;
  --pageIndex;
  if (pageIndex == 0) prevPageButton->Disable();
  // Next is offered only if a box exists beyond this page: on page 0, exactly kBoxesPerPage boxes
  // leave it disabled.
  nextPageButton->Enable((pageIndex + 1) * kBoxesPerPage < boxCount);
  ShowPageBoxes();
}

void FieldDlg::NextPage() {
  if (pageIndex == kLastPage) return;
  prevPageButton->Enable();
  ++pageIndex;
  // The second condition stops at the last page the dialog has, in step with the guard above.
  nextPageButton->Enable((pageIndex + 1) * kBoxesPerPage < boxCount && pageIndex < kLastPage);
  ShowPageBoxes();
}

void FieldDlg::ShowPageBoxes() {
  for (int box = 1; box <= kBoxCount; ++box) FieldBox(box).Hide();
  const int first = pageIndex * kBoxesPerPage + 1;
  // Cuts a partly filled page at the last box in use. On a page past the end, last is less than
  // first and nothing is shown.
  const int last = std::min(first + kBoxesPerPage - 1, boxCount);
  for (int box = first; box <= last; ++box) FieldBox(box).Show();
}

int FieldDlg::FieldNum(const std::vector<std::string>& tableFields, const std::string& name) {
  // The match is exact, including case; of two equal names the first is found.
  const auto found = std::find(tableFields.begin(), tableFields.end(), name);
  if (found == tableFields.end()) return -1;
  return static_cast<int>(found - tableFields.begin());
}

void FieldDlg::CheckOff(const std::vector<std::string>& names,
                        const std::vector<std::string>& tableFields) {
  if (names.empty() || tableFields.empty()) return;
  for (const std::string& name : names) {
    const int number = FieldNum(tableFields, name);
    // Names the table lacks (-1) and fields without a box are skipped. Checks are only added:
    // boxes already checked stay so. The position in tableFields picks the box, so its order must
    // be that of the names the dialog was made with.
    if (number >= 0 && number < kBoxCount) FieldBox(number + 1).Check();
  }
  Repaint();
}

void FieldDlg::RunUntilAFieldIsChecked() {
  Show();
  RunModal();
  // A dialog without boxes could never be closed for good; a table always has a field.
  while (CheckedCount() == 0 && boxCount > 0) {
    kit::ThePlatform().MessageBox(res::String(res::kStrNoFieldSelected),
                                  res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                  kit::Icon::None);
    // Runs the same dialog again, and the loop then counts the checks anew.
    RunModal();
  }
}

int FieldDlg::CheckedCount() const {
  int checked = 0;
  for (const kit::CheckBox* box : fieldBoxes) checked += box->IsChecked() ? 1 : 0;
  return checked;
}

std::vector<std::string> FieldDlg::CheckedLabels() const {
  std::vector<std::string> labels;
  // The labels come out in table order, whatever order the user checked them in, and include boxes
  // on pages not in view.
  for (const kit::CheckBox* box : fieldBoxes) {
    if (box->IsChecked()) labels.push_back(box->Text());
  }
  return labels;
}
