// The dBase field dialog and the sort-order dialog. Both show the table's fields as 64 check
// boxes without text, sixteen to a page: every page uses the same sixteen places (two columns of
// eight), and the dialog shows only the boxes of the page in view.

#include <utility>
#include <vector>

#include "resources/dialog_templates.h"
#include "resources/ids/field_dialog_ids.h"
#include "resources/ids/field_order_dialog_ids.h"
#include "resources/template_layout.h"

namespace res::templates {

using namespace res::layout;

namespace {

constexpr int kBoxesPerPage = 16;
constexpr int kBoxesPerColumn = 8;
constexpr int kRowStep = 13;

// Where the boxes of a page stand, and how large each box is.
struct BoxGrid {
  int leftColumn;
  int rightColumn;
  int top;
  int width;
  int height;
};

ControlTemplate FieldBox(int boxNumber, const BoxGrid& grid) {
  const int onPage = (boxNumber - 1) % kBoxesPerPage;
  const int column = onPage < kBoxesPerColumn ? grid.leftColumn : grid.rightColumn;
  const int row = onPage % kBoxesPerColumn;
  return Place(field_ids::kFirstBox + boxNumber - 1, Kind::CheckBox, "",
               {column, grid.top + kRowStep * row, grid.width, grid.height}, kAutomatic);
}

// The boxes come first in the tab order, then the template's other controls.
std::vector<ControlTemplate> BoxesFollowedBy(const BoxGrid& grid,
                                             std::vector<ControlTemplate> others) {
  std::vector<ControlTemplate> controls;
  controls.reserve(field_ids::kBoxCount + others.size());
  for (int box = 1; box <= field_ids::kBoxCount; ++box) controls.push_back(FieldBox(box, grid));
  for (ControlTemplate& other : others) controls.push_back(std::move(other));
  return controls;
}

}  // namespace

// Kept one control a line, in tab order, as the dialogs are laid out.
// clang-format off

kit::DialogTemplate FieldDialog() {
  using namespace field_ids;
  const BoxGrid grid{13, 124, 47, 104, 8};
  return {kTemplate, "Kormidex: Fields to Include", kModalDialogStyle, {264, 173},
          BoxesFollowedBy(grid, {
      Place(kCloseButton, Kind::PushButton, "&Close", {200, 159, 40, 11}),
      Place(kNoId, Kind::Label,
            "Please select which fields should be considered in the search for duplicates.",
            {3, 4, 252, 8}),
      Place(kNoId, Kind::Label,
            "The fields marked with an X will be included.  Try to include those fields",
            {3, 13, 256, 8}),
      Place(kNoId, Kind::Label,
            "which identify an address as unique (such as the person's last name), and",
            {3, 22, 244, 8}),
      Place(kNoId, Kind::Label,
            "exclude fields which are highly repetitive (such as the state in a regional list).",
            {3, 31, 247, 8}),
      DashedLine({-2, 39, 187, 8}),
      DashedLine({184, 39, 80, 8}),
      DashedLine({-2, 149, 187, 7}),
      DashedLine({184, 149, 80, 8}),
      Place(kSelectAllButton, Kind::PushButton, "&Select All", {152, 159, 40, 11}),
      Place(kPrevPageButton, Kind::PushButton, "&Prev Page", {8, 159, 40, 11}),
      Place(kNextPageButton, Kind::PushButton, "&Next Page", {56, 159, 40, 11}),
      Place(kClearAllButton, Kind::PushButton, "Clea&r All", {104, 159, 40, 11}),
  })};
}

// The two tiny untitled buttons are the field dialog's select and clear buttons, which the
// sort-order dialog inherits and hides.
kit::DialogTemplate FieldOrderDialog() {
  using namespace field_order_ids;
  const BoxGrid grid{13, 138, 37, 86, 7};
  return {kTemplate, "Kormidex: Sort Order", kModalDialogStyle, {244, 169},
          BoxesFollowedBy(grid, {
      Place(kInstructions, Kind::Label,
            "Please select up to three fields to sort on.  Try to select a sort order",
            {10, 7, 227, 8}),
      Place(kNoId, Kind::Label, "that is likely to place probable duplicates near each other.",
            {10, 16, 223, 8}),
      DashedLine({-2, 26, 187, 8}),
      DashedLine({184, 26, 60, 8}),
      DashedLine({-2, 141, 187, 6}),
      DashedLine({184, 141, 60, 6}),
      Place(kClearSortButton, Kind::PushButton, "Clear &Sort", {140, 152, 41, 12}),
      Place(kCloseButton, Kind::PushButton, "&Close", {187, 152, 41, 12}),
      Place(kSelectAllButton, Kind::PushButton, "", {210, 20, 9, 2}),
      Place(kPrevPageButton, Kind::PushButton, "&Prev Page", {16, 152, 41, 12}),
      Place(kNextPageButton, Kind::PushButton, "&Next Page", {63, 152, 41, 12}),
      Place(kClearAllButton, Kind::PushButton, "", {207, 20, 9, 2}),
  })};
}

// clang-format on

}  // namespace res::templates
