// Every dialog template against the layout the program's dialogs are written for: caption,
// window style and size, and each control's id, kind, text, place and style in tab order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_layout_table.h"
#include "resources/resources.h"

namespace {

using namespace kit;
using namespace dialog_layout;

// Compares the dialog templates with the expected rows of kDialogs and kControls, field by field
// and in order. The 64 field boxes of dialogs 17000 and 17070 have no rows there: they are
// filtered out by id before the comparison, and two tests of their own check their order, look and
// places. The remaining tests cover the two message dialogs, the list of ids and what a lookup
// does when there is no such template.
constexpr int kFirstFieldBox = 17001;
constexpr int kLastFieldBox = 17064;

bool IsFieldBox(const ControlTemplate& control) {
  // Both ends count, which makes 64 ids.
  return control.id >= kFirstFieldBox && control.id <= kLastFieldBox;
}

std::vector<ControlRow> RowsOf(int dialog) {
  std::vector<ControlRow> rows;
  for (const ControlRow& row : kControls) {
    // Rows keep the order of kControls, so that order is the tab order the templates must have.
    if (row.dialog == dialog) rows.push_back(row);
  }
  return rows;
}

// "x,y widthxheight", so that a wrong place reads as it is written in the tables.
std::string PlaceText(Place at) {
  return std::to_string(at.x) + "," + std::to_string(at.y) + " " + std::to_string(at.width) + "x" +
         std::to_string(at.height);
}

std::string PlaceOf(const Rect& rect) {
  // A Rect holds edges and the table holds sizes: edges 13, 47, 117, 55 read "13,47 104x8".
  return PlaceText({rect.left, rect.top, rect.Width(), rect.Height()});
}

void ExpectControl(const ControlRow& row, const ControlTemplate& control) {
  EXPECT_EQ(control.id, row.id);
  EXPECT_EQ(control.kind, row.kind);
  if (row.text == kDashes) {
    EXPECT_FALSE(control.text.empty());
    EXPECT_EQ(control.text.find_first_not_of('-'), std::string::npos) << control.text;
    // A hyphen is at least two dialog units wide in any dialog font.
    EXPECT_GE(control.text.size() * 2, static_cast<std::size_t>(row.at.width));
  } else {
    EXPECT_EQ(control.text, row.text);
  }
  EXPECT_EQ(PlaceOf(control.rect), PlaceText(row.at));
  EXPECT_EQ(control.style, row.style);
}

TEST(DialogTemplates, CaptionStyleAndSize) {
  for (const DialogRow& row : kDialogs) {
    SCOPED_TRACE(row.id);
    // FindDialog gives null for a missing template, which fails the test; res::Dialog would end
    // the whole test program.
    const DialogTemplate* dialog = res::FindDialog(row.id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->id, row.id);
    EXPECT_EQ(dialog->caption, row.caption);
    EXPECT_EQ(dialog->style, row.style);
    // The parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(dialog->size, (Size{row.width, row.height}));
  }
}

TEST(DialogTemplates, ControlsInTabOrder) {
  for (const DialogRow& dialogRow : kDialogs) {
    SCOPED_TRACE(dialogRow.id);
    // A copy, since the boxes are erased from it and the shared template must stay as it is.
    std::vector<ControlTemplate> controls = res::Dialog(dialogRow.id).controls;
    std::erase_if(controls, IsFieldBox);
    const std::vector<ControlRow> rows = RowsOf(dialogRow.id);
    // The loop indexes both lists by the rows' count, so unequal sizes must stop the test here.
    ASSERT_EQ(controls.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The text may be null in a dashes row, and a null pointer cannot be appended to a string.
      SCOPED_TRACE("control " + std::to_string(i) + " " + (rows[i].text ? rows[i].text : "---"));
      ExpectControl(rows[i], controls[i]);
    }
  }
}

struct BoxGridRow {
  int dialog;
  int width, height;
};

// Box i of a page stands in the left column for i 1 to 8, in the right one for 9 to 16; every
// page uses the same places.
struct BoxPlaceRow {
  int dialog;
  int boxId;
  int x, y;
};

TEST(DialogTemplates, FieldBoxesComeFirstAsBlankAutomaticCheckBoxes) {
  const BoxGridRow grids[] = {{17000, 104, 8}, {17070, 86, 7}};
  for (const BoxGridRow& grid : grids) {
    SCOPED_TRACE(grid.dialog);
    const std::vector<ControlTemplate>& controls = res::Dialog(grid.dialog).controls;
    // Guards the indexing below, which reads the first 64 controls.
    ASSERT_GE(controls.size(), 64u);
    for (int box = 0; box < 64; ++box) {
      SCOPED_TRACE(box);
      const ControlTemplate& control = controls[box];
      // Position and id run together: controls[0] is 17001 and controls[63] is 17064.
      EXPECT_EQ(control.id, kFirstFieldBox + box);
      EXPECT_EQ(control.kind, Kind::CheckBox);
      EXPECT_EQ(control.text, "");
      EXPECT_EQ(control.style, kAutomatic);
      EXPECT_EQ(control.rect.Width(), grid.width);
      EXPECT_EQ(control.rect.Height(), grid.height);
    }
  }
}

TEST(DialogTemplates, FieldBoxPlacesRepeatOnEveryPage) {
  // Samples from four pages of 16 boxes, with rows 13 units apart. Box 17030 is the 14th of the
  // second page, so the sixth in the right column: 47 + 5 * 13 = 112.
  const BoxPlaceRow places[] = {
      {17000, 17001, 13, 47},   {17000, 17002, 13, 60},   {17000, 17008, 13, 138},
      {17000, 17009, 124, 47},  {17000, 17016, 124, 138}, {17000, 17017, 13, 47},
      {17000, 17030, 124, 112}, {17000, 17049, 13, 47},   {17000, 17064, 124, 138},
      {17070, 17001, 13, 37},   {17070, 17008, 13, 128},  {17070, 17009, 138, 37},
      {17070, 17033, 13, 37},   {17070, 17045, 138, 89},  {17070, 17064, 138, 128},
  };
  for (const BoxPlaceRow& place : places) {
    SCOPED_TRACE(std::to_string(place.dialog) + " box " + std::to_string(place.boxId));
    const std::vector<ControlTemplate>& controls = res::Dialog(place.dialog).controls;
    auto box = std::find_if(controls.begin(), controls.end(),
                            [&](const ControlTemplate& c) { return c.id == place.boxId; });
    ASSERT_NE(box, controls.end());
    EXPECT_EQ(box->rect.left, place.x);
    EXPECT_EQ(box->rect.top, place.y);
  }
}

// The two message-only dialogs: a caption and one centred line inside the client area.
TEST(DialogTemplates, WaitAndSplashShowOneCentredLine) {
  struct Row {
    int id;
    const char* caption;
    const char* text;
  };
  const Row rows[] = {
      {8201, "Please Wait", "Kormidex is Cleaning Up Memory..."},
      {8600, "Starting Kormidex", "Please wait while Kormidex is loading..."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const DialogTemplate& dialog = res::Dialog(row.id);
    EXPECT_EQ(dialog.caption, row.caption);
    // Other style bits may be set as well; these two must be.
    EXPECT_EQ(dialog.style & (kPopup | kCaption), kPopup | kCaption);
    ASSERT_EQ(dialog.controls.size(), 1u);
    const ControlTemplate& line = dialog.controls[0];
    EXPECT_EQ(line.kind, Kind::Label);
    EXPECT_EQ(line.text, row.text);
    EXPECT_EQ(line.style, kAlignCenter);
    EXPECT_GE(line.rect.left, 0);
    EXPECT_GE(line.rect.top, 0);
    EXPECT_LE(line.rect.right, dialog.size.width);
    EXPECT_LE(line.rect.bottom, dialog.size.height);
  }
}

TEST(DialogTemplates, LookUpByNumber) {
  const std::vector<int> expected = {100,  116,  230,  244,  260,  270,   403,  771,
                                     1200, 1800, 8200, 8201, 8600, 17000, 17070};
  // Order counts as well as content, so a new dialog needs its id added at the right place in this
  // list.
  EXPECT_EQ(res::DialogIds(), expected);
  // Compares addresses: both lookups must hand out the same object, not equal copies.
  for (int id : expected) EXPECT_EQ(&res::Dialog(id), res::FindDialog(id)) << id;
  EXPECT_EQ(res::FindDialog(0), nullptr);
  // 101 lies just after the existing 100, so a lookup that settles for a neighbour would be
  // caught.
  EXPECT_EQ(res::FindDialog(101), nullptr);
}

TEST(DialogTemplatesDeathTest, MissingTemplateEndsTheProgramNamingIt) {
  // The call runs in a child process, whose error output must match the pattern, so the test
  // program itself goes on. 4242 must stay unused as a dialog id.
  EXPECT_DEATH(res::Dialog(4242), "dialog template 4242");
}

}  // namespace
