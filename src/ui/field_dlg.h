#pragma once

#include <array>
#include <string>
#include <vector>

#include "kit/form_dialog.h"
#include "resources/ids/field_dialog_ids.h"

namespace kit {
class CheckBox;
class PushButton;
}  // namespace kit

// The dBase field dialog (template 17000): the table's fields as labelled check boxes, sixteen
// to a page on up to four pages. The checked boxes are the selection itself; whoever builds an
// address or writes the options file reads them (FieldBox, CheckedLabels). The dialog only knows
// the field names it was built from, in table order: reading the table, and what a selection
// means for the run, are left to others.
//
// Box i (1 to 64) is control field_ids::kFirstBox + i - 1 and stands for field i - 1; fields
// after the 64th are not offered. The pages share the same sixteen places, so only the boxes of
// the page in view are shown, and boxes beyond the field count never are.
class FieldDlg : public kit::FormDialog {
 public:
  static constexpr int kBoxCount = field_ids::kBoxCount;
  static constexpr int kBoxesPerPage = 16;
  static constexpr int kLastPage = kBoxCount / kBoxesPerPage - 1;

  // Built hidden, opening on page 0, with box i labelled by fieldNames[i - 1].
  FieldDlg(kit::Window* parent, const std::vector<std::string>& fieldNames);

  int Command(int id) override;

  void PrevPage();
  void NextPage();
  // Checks the box of every name in `names` that is a field of `tableFields` (exact match, case
  // counted), for the first 64 fields; other names are ignored and no box is unchecked.
  void CheckOff(const std::vector<std::string>& names, const std::vector<std::string>& tableFields);
  // Shows the dialog and runs it modally, again and again after telling the user, until at
  // least one box is checked (once only when the dialog has no box to check).
  void RunUntilAFieldIsChecked();

  // Box `box`, 1 to 64.
  kit::CheckBox& FieldBox(int box) const { return *fieldBoxes[static_cast<size_t>(box - 1)]; }
  int BoxCount() const { return boxCount; }
  int PageIndex() const { return pageIndex; }
  // The names the dialog was built from, all of them, in table order.
  const std::vector<std::string>& FieldNames() const { return fieldNames; }
  int CheckedCount() const;
  // The labels of the checked boxes, in box order.
  std::vector<std::string> CheckedLabels() const;

 protected:
  // For the sort-order dialog, which shares the boxes and the page turning.
  FieldDlg(kit::Window* parent, const kit::DialogTemplate& source,
           const std::vector<std::string>& fieldNames);

  static bool IsBoxId(int id) {
    return id >= field_ids::kFirstBox && id < field_ids::kFirstBox + kBoxCount;
  }
  // The number, counted from 0, of the field named exactly `name`, or -1.
  static int FieldNum(const std::vector<std::string>& tableFields, const std::string& name);

  kit::PushButton& SelectAllButton() const { return *selectAllButton; }
  kit::PushButton& ClearAllButton() const { return *clearAllButton; }

 private:
  void LabelBoxes();
  void ShowPageBoxes();
  void CheckInUse(bool checked);

  std::array<kit::CheckBox*, kBoxCount> fieldBoxes{};
  int boxCount = 0;
  int pageIndex = 0;
  kit::PushButton* selectAllButton = nullptr;
  kit::PushButton* clearAllButton = nullptr;
  kit::PushButton* prevPageButton = nullptr;
  kit::PushButton* nextPageButton = nullptr;
  std::vector<std::string> fieldNames;
};
