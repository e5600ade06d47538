// The menu bar shows the kit Menu as it was last drawn, a chosen item reaches the dialog's
// Command through MenuCommand, and the accelerator F1 is a shortcut for its command.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <gtest/gtest.h>

#include <vector>

#include "kit/dialog_frame.h"
#include "kit/menu.h"
#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

// Runs a small dialog with three menus and one button, and compares the state held in kit::Menu
// with the QActions on the bar. SetUp shows a fresh MenuDialog for the test and finds its bar; the
// tests then change the kit's menu, look at the actions before and after Draw(), or trigger an
// action and read the ids that Command stored in commands. Items are addressed by id, top menus by
// their position from 0, because Popup gives them kNoId.
constexpr int kOpen = 201;
constexpr int kExit = 202;
constexpr int kCheckMe = 301;
constexpr int kDeep = 311;
constexpr int kHelp = 133;

kit::MenuItemTemplate Item(int id, const char* text, bool grayed = false, bool checked = false) {
  return kit::MenuItemTemplate{id, text, grayed, checked, {}};
}

kit::MenuItemTemplate Popup(const char* text, std::vector<kit::MenuItemTemplate> items) {
  return kit::MenuItemTemplate{kit::kNoId, text, false, false, std::move(items)};
}

kit::MenuTemplate TestMenu() {
  return kit::MenuTemplate{"TEST",
                           {Popup("&File", {Item(kOpen, "&Open..."), Item(kExit, "E&xit")}),
                            Popup("&Options", {Item(kCheckMe, "&Check me", false, true),
                                               Popup("&Sub", {Item(kDeep, "&Deep", true)})}),
                            Popup("&Help", {Item(kHelp, "&Help\tF1")})}};
}

class MenuDialog : public kit::DialogFrame {
 public:
  MenuDialog() : kit::DialogFrame(nullptr, Template()) {
    SetMenu(std::make_unique<kit::Menu>(TestMenu()));
    SetAccelerators({{kit::Key::F1, kHelp}});
  }
  int Command(int id) override {
    commands.push_back(id);
    return 0;
  }
  std::vector<int> commands;

 private:
  // Static because the constructor calls it while the base class is still to be built.
  static kit::DialogTemplate Template() {
    kit::DialogTemplate t;
    t.id = 980;
    t.caption = "Menu";
    t.size = {120, 60};
    t.controls = {{10, kit::ControlKind::PushButton, "Go", {5, 5, 45, 19}, kit::kStyleNone}};
    return t;
  }
};

class MenuTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    dialog = std::make_unique<MenuDialog>();
    dialog->Show();
    bar = kit::qt::WidgetOf(*dialog)->findChild<QMenuBar*>();
  }
  void TearDown() override {
    dialog.reset();
    QtFixture::TearDown();
  }
  // The action shown with this text anywhere in the bar.
  QAction* Action(const QString& text) {
    // The search goes through submenus as well, and the text has to match in full, with the
    // ampersand and the tab: "&Help" is the top menu, "&Help\tF1" its item.
    for (QAction* action : bar->findChildren<QAction*>()) {
      if (action->text() == text) return action;
    }
    ADD_FAILURE() << "no action " << text.toStdString();
    return nullptr;
  }
  QAction* TopMenu(int position) { return bar->actions().value(position); }
  kit::Menu& Menu() { return *dialog->GetMenu(); }

  std::unique_ptr<MenuDialog> dialog;
  QMenuBar* bar = nullptr;
};

TEST_F(MenuTest, BarShowsTheMenusAboveTheClientArea) {
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 3);
  EXPECT_EQ(TopMenu(0)->text(), QStringLiteral("&File"));
  EXPECT_EQ(TopMenu(2)->text(), QStringLiteral("&Help"));
  EXPECT_EQ(Action(QStringLiteral("&Help\tF1"))->isEnabled(), true);
  EXPECT_TRUE(Action(QStringLiteral("&Check me"))->isChecked());
  EXPECT_FALSE(Action(QStringLiteral("&Deep"))->isEnabled());

  QWidget* client = kit::qt::WidgetOf(*dialog->FindControl(10))->parentWidget();
  EXPECT_EQ(client->y(), bar->height());
  EXPECT_GT(bar->height(), 0);
  // The template's 120 by 60 is the size of the client area alone; the bar's height is added to
  // the window and not taken from the controls.
  EXPECT_EQ(kit::qt::WidgetOf(*dialog)->height(),
            bar->height() + ExpectedPixels({0, 0, 120, 60}).height());
}

TEST_F(MenuTest, StatesChangeOnTheScreenWhenTheMenuIsDrawn) {
  Menu().Gray(kOpen);
  Menu().Check(kExit);
  Menu().Check(kCheckMe, false);
  Menu().EnablePosition(2, false);
  Menu().SetText(kExit, "&Quit");
  EXPECT_TRUE(Action(QStringLiteral("&Open..."))->isEnabled()) << "not drawn yet";
  EXPECT_TRUE(TopMenu(2)->isEnabled()) << "not drawn yet";

  Menu().Draw();
  EXPECT_FALSE(Action(QStringLiteral("&Open..."))->isEnabled());
  EXPECT_TRUE(Action(QStringLiteral("&Quit"))->isChecked());
  EXPECT_FALSE(Action(QStringLiteral("&Check me"))->isChecked());
  EXPECT_FALSE(TopMenu(2)->isEnabled());
  EXPECT_TRUE(TopMenu(1)->isEnabled());
}

TEST_F(MenuTest, ChosenItemReachesCommandOnlyWhileItCanBeChosen) {
  Action(QStringLiteral("&Open..."))->trigger();
  // Grayed in the template, and a disabled QAction emits nothing on trigger(), so kDeep is not in
  // the list below.
  Action(QStringLiteral("&Deep"))->trigger();
  Action(QStringLiteral("&Check me"))->trigger();
  EXPECT_EQ(dialog->commands, (std::vector<int>{kOpen, kCheckMe}));
  // trigger() flips a checkable action by itself, and Command here leaves the kit's state alone,
  // so the mark has to be put back.
  EXPECT_TRUE(Action(QStringLiteral("&Check me"))->isChecked()) << "the check mark is the kit's";

  Menu().EnablePosition(0, false);  // grayed in the kit, not yet drawn
  // The QAction still looks enabled without a Draw(), so the refusal has to come from the kit's
  // state: the count stays at 2.
  Action(QStringLiteral("&Open..."))->trigger();
  EXPECT_EQ(dialog->commands.size(), 2u);
}

TEST_F(MenuTest, F1IsAWindowShortcutForItsMenuCommand) {
  QShortcut* f1 = nullptr;
  for (QShortcut* shortcut : kit::qt::WidgetOf(*dialog)->findChildren<QShortcut*>()) {
    if (shortcut->key() == QKeySequence(Qt::Key_F1)) f1 = shortcut;
  }
  ASSERT_NE(f1, nullptr);
  EXPECT_EQ(f1->context(), Qt::WindowShortcut);
  EXPECT_TRUE(f1->isEnabled());

  emit f1->activated();
  EXPECT_EQ(dialog->commands, (std::vector<int>{kHelp}));

  // This grays the menu that holds the kHelp item, not the item itself. Emitting activated
  // directly bypasses the shortcut's enabled flag, so disabling the shortcut alone would not keep
  // the count at 1.
  Menu().EnablePosition(2, false);
  Menu().Draw();
  emit f1->activated();
  EXPECT_EQ(dialog->commands.size(), 1u) << "a grayed Help menu blocks F1 too";
}

TEST_F(MenuTest, MenuDrawnInsideItsOwnCommandKeepsWorking) {
  class Redrawing : public MenuDialog {
   public:
    int Command(int id) override {
      // The redraw happens while the QAction's trigger() is still on the stack, and the test uses
      // the same pointer again afterwards, so Draw() has to update the existing actions;
      // rebuilding them would leave open dangling.
      GetMenu()->Check(id, !GetMenu()->IsChecked(id));
      GetMenu()->Draw();
      return MenuDialog::Command(id);
    }
  };
  Redrawing redrawing;
  redrawing.Show();
  auto* redrawBar = kit::qt::WidgetOf(redrawing)->findChild<QMenuBar*>();
  QAction* open = nullptr;
  for (QAction* action : redrawBar->findChildren<QAction*>()) {
    if (action->text() == QStringLiteral("&Open...")) open = action;
  }
  ASSERT_NE(open, nullptr);
  open->trigger();
  EXPECT_TRUE(open->isChecked());
  open->trigger();
  EXPECT_FALSE(open->isChecked());
  EXPECT_EQ(redrawing.commands, (std::vector<int>{kOpen, kOpen}));
}

}  // namespace
}  // namespace kit_qt_test
