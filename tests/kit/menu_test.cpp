/*
 * Checks the states a kit::Menu takes from its template and how commands are filtered: MenuCommand
 * on a dialog reaches Command when the item and its top menu are enabled.
 */
#include "kit/menu.h"

#include <gtest/gtest.h>

#include "kit/dialog_frame.h"
#include "test_template.h"

namespace {

// The two flags of an entry are grayed and checked, so Deep (2) starts disabled and Check (3)
// ticked; entries that open a menu carry kNoId.
kit::MenuTemplate TwoMenus() {
  kit::MenuTemplate t;
  t.name = "TEST";
  t.menus = {
      {kit::kNoId, "&File", false, false,
       {{1, "&Open", false, false, {}},
        {kit::kNoId, "&More", false, false, {{2, "&Deep", true, false, {}}}}}},
      {kit::kNoId, "&Options", false, false, {{3, "&Check", false, true, {}}}},
  };
  return t;
}

class CommandCounter : public kit::DialogFrame {
 public:
  CommandCounter() : kit::DialogFrame(nullptr, kit_test::SmallTemplate()) {}
  int Command(int id) override {
    commands.push_back(id);
    return 0;
  }
  std::vector<int> commands;
};

TEST(MenuTest, ItemsStartInTheirTemplateStateAndChange) {
  kit::Menu menu(TwoMenus());
  EXPECT_EQ(menu.Name(), "TEST");
  EXPECT_TRUE(menu.IsEnabled(1));
  EXPECT_FALSE(menu.IsEnabled(2));
  EXPECT_TRUE(menu.IsChecked(3));
  menu.Enable(2);
  menu.Check(3, false);
  menu.SetText(1, "&Open...");
  EXPECT_TRUE(menu.IsEnabled(2));
  EXPECT_FALSE(menu.IsChecked(3));
  EXPECT_EQ(menu.Find(1)->text, "&Open...");
  EXPECT_FALSE(menu.Has(99));
}

TEST(MenuTest, GrayedTopMenuBlocksItsItemsFromReachingTheDialog) {
  CommandCounter dialog;
  dialog.SetMenu(std::make_unique<kit::Menu>(TwoMenus()));
  kit::Menu& menu = *dialog.GetMenu();
  dialog.MenuCommand(1);
  dialog.MenuCommand(2);  // grayed item
  // File has no id and is addressed by position. Item 1 is not touched itself, yet its second
  // command is held back, which leaves 1 and 3 in the log.
  menu.EnablePosition(0, false);
  EXPECT_FALSE(menu.IsPositionEnabled(0));
  dialog.MenuCommand(1);
  dialog.MenuCommand(3);
  EXPECT_EQ(dialog.commands, (std::vector<int>{1, 3}));
}

TEST(MenuTest, DrawIsCounted) {
  kit::Menu menu(TwoMenus());
  menu.Draw();
  menu.Draw();
  EXPECT_EQ(menu.DrawCount(), 2);
}

}  // namespace
