#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/field_dlg.h"

namespace kit {
class PushButton;
}

// The sort-order dialog (template 17070): the field dialog's boxes and pages, used to pick up to
// three fields to put the table in order by. A click on a box picks it: the box is checked,
// disabled and labelled with its rank ("NAME(2)"); after the third pick every box is disabled,
// and only "Clear &Sort" undoes picks. The picks are read from SortCount and SortNames; sorting
// the table by them is left to others. Closing with no pick is accepted.
class FieldOrderDlg : public FieldDlg {
 public:
  static constexpr int kMaxSortFields = 3;

  FieldOrderDlg(kit::Window* parent, const std::vector<std::string>& fieldNames);

  int Command(int id) override;

  // Undoes every pick: boxes unchecked, enabled and labelled with their field names again.
  void ClearAll();
  void DisableAll();
  // Picks box `box` (1 to 64) as the next sort field. A box already picked, or a fourth pick,
  // is refused, so the ranks stay 1 to 3 and each label keeps its field name underneath.
  void PickField(int box);
  // Makes the picks again from stored entries such as "NAME(2)": the digit before the last
  // character is the rank, the entry without its last three characters the name. Ranks whose
  // name is not a field of `tableFields` are skipped, so the picks left are ranked without gaps.
  void CheckSort(const std::vector<std::string>& entries,
                 const std::vector<std::string>& tableFields);

  int SortCount() const { return sortCount; }
  // The picked fields' names in the order of picking; entries beyond SortCount are empty.
  const std::array<std::string, kMaxSortFields>& SortNames() const { return sortNames; }

 private:
  bool IsPicked(int box) const;

  int sortCount = 0;
  std::array<std::string, kMaxSortFields> sortNames;
  std::array<std::string, kBoxCount> savedLabels;
  kit::PushButton* clearSortButton = nullptr;
};
