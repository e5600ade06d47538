// The menu "MENU_1", walked in order with the path of pop-ups above each item, and accelerator
// table 8300.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

// One expected line of the flattened menu, compared field by field with the FlatItem at the same
// index.
struct MenuRow {
  const char* path;  // the pop-ups above the item, "/"-separated
  int id;            // kit::kNoId for a pop-up
  const char* text;
  bool grayed;
  bool checked;
};

// Besides being the expected id, this value tells the test that the item must have items below it;
// see the last check in the loop.
constexpr int kPopup = kit::kNoId;

// Rows stand in depth-first order, a pop-up just before its own items, because the comparison goes
// by index: a menu item added in the middle needs its row at the same place. The text of item 133
// is split in two literals because a hex escape takes as many hex digits as follow it, so the F of
// "F1" would otherwise become part of \x09.
const MenuRow kMenu[] = {
    {"", kPopup, "&File", false, false},
    {"&File", 120, "&Open File for Input...", false, false},
    {"&File", 121, "&Specify Output File...", false, false},
    {"&File", 122, "Specify &Log File...", false, false},
    {"&File", 173, "Specify &Dup File...", false, false},
    {"&File", 126, "&Begin Processing", false, false},
    {"&File", 1619, "&View Log File...", false, false},
    {"&File", 123, "E&xit", false, false},
    {"", kPopup, "&Options", false, false},
    {"&Options", 125, "&Search Exclusion Words...", false, false},
    {"&Options", 402, "&Modify Threshold...", false, false},
    {"&Options", 1622, "Search &Whole List", false, true},
    {"&Options", 1623, "Matching &Rules...", false, false},
    {"&Options", 1624, "&Preview Matches...", true, false},
    {"&Options", 1126, "Specify ASCII File &Type...", true, false},
    {"&Options", kPopup, "&DBF Options", false, false},
    {"&Options/&DBF Options", 1127, "&DBF Deletion Options...", true, false},
    {"&Options/&DBF Options", 1128, "Select DBF &Fields...", true, false},
    {"&Options/&DBF Options", 247, "Select DBF &Sort Order...", true, false},
    {"&Options/&DBF Options", 1129, "Duplicate &Removal Preferences...", true, false},
    {"&Options", kPopup, "&File Output Options", false, false},
    {"&Options/&File Output Options", 224, "Enable &Output File", false, false},
    {"&Options/&File Output Options", 225, "Enable &Log File", false, true},
    {"&Options/&File Output Options", 174, "Enable &Dup File", false, true},
    {"&Options/&File Output Options", kPopup, "Output &Format", false, false},
    {"&Options/&File Output Options/Output &Format", 2700, "&ASCII Output", false, false},
    {"&Options/&File Output Options/Output &Format", 2701, "&DBF Output", true, true},
    {"&Options", kPopup, "&Options Load/Save", false, false},
    {"&Options/&Options Load/Save", 1614, "&Save Options to Startup File", false, false},
    {"&Options/&Options Load/Save", 1900, "Save Options to &Named File...", false, false},
    {"&Options/&Options Load/Save", 1901, "&Load Options from Named File...", false, false},
    {"&Options/&Options Load/Save", 1615, "&Reset Options to Defaults", false, false},
    {"&Options/&Options Load/Save", 1621, "Save Options on E&xit", false, true},
    {"", kPopup, "&Help", false, false},
    {"&Help", 132, "&About", false, false},
    {"&Help", 133,
     "&Help\x09"
     "F1",
     false, false},
};

// The path is a copy, but the item pointer leads into the menu tree given to Flatten, which must
// outlive the list.
struct FlatItem {
  std::string path;
  const kit::MenuItemTemplate* item;
};

// Appends an item before descending into it, which gives the order of kMenu. Results are added to
// the end of out, so the recursive calls share one list.
void Flatten(const std::vector<kit::MenuItemTemplate>& items, const std::string& path,
             std::vector<FlatItem>& out) {
  for (const kit::MenuItemTemplate& item : items) {
    out.push_back({path, &item});
    if (item.items.empty()) continue;
    // The separator is left out at the top level, so paths have no leading slash: "" and
    // "&Options" give "&Options", and "&DBF Options" below it gives "&Options/&DBF Options".
    Flatten(item.items, path.empty() ? item.text : path + "/" + item.text, out);
  }
}

TEST(MainMenu, ItemsTextsAndInitialStatesInOrder) {
  const kit::MenuTemplate& menu = res::MainMenu();
  EXPECT_EQ(menu.name, "MENU_1");
  ASSERT_EQ(menu.menus.size(), 3u);
  std::vector<FlatItem> flat;
  Flatten(menu.menus, "", flat);
  // Must stop the test on a mismatch, since the loop uses one index for both lists and would run
  // past the end of kMenu.
  ASSERT_EQ(flat.size(), std::size(kMenu));
  for (std::size_t i = 0; i < flat.size(); ++i) {
    const MenuRow& row = kMenu[i];
    SCOPED_TRACE(row.text);
    const kit::MenuItemTemplate& item = *flat[i].item;
    EXPECT_EQ(flat[i].path, row.path);
    EXPECT_EQ(item.id, row.id);
    EXPECT_EQ(item.text, row.text);
    EXPECT_EQ(item.grayed, row.grayed);
    EXPECT_EQ(item.checked, row.checked);
    // Ties the two marks of a pop-up together: an item with kPopup as its id must have items, and
    // one with a command id must have none.
    EXPECT_EQ(item.items.empty(), row.id != kPopup);
  }
}

TEST(Accelerators, F1GivesHelpInTable8300Only) {
  const std::vector<kit::Accelerator> table = res::Accelerators(8300);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].key, kit::Key::F1);
  // The same id as the "&Help" item in kMenu whose text shows F1, so key and menu item give one
  // command.
  EXPECT_EQ(table[0].command, 133);
  // An id without a table gives an empty list, not an error.
  EXPECT_TRUE(res::Accelerators(8301).empty());
  EXPECT_TRUE(res::Accelerators(0).empty());
}

}  // namespace
