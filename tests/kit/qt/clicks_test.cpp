// A user's click on a button widget reaches the kit through DialogFrame::Click: the dialog's
// Command sees it, an automatic box has toggled by then, and the widgets show the kit's state.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <vector>

#include "kit/edit_box.h"
#include "kit/form_dialog.h"
#include "kit/toggle_button.h"
#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

using kit::ControlKind;

// Boxes 11 and 12 differ in kAutomatic, which decides whether the kit or the dialog does the
// toggling. No caption reads Cancel or Close, so Escape finds no button to press.
kit::DialogTemplate ButtonsTemplate() {
  kit::DialogTemplate t;
  t.id = 951;
  t.caption = "Buttons";
  t.size = {120, 60};
  t.controls = {
      {10, ControlKind::PushButton, "&Go", {5, 5, 45, 19}, kit::kDefaultButton},
      {11, ControlKind::CheckBox, "Auto", {5, 22, 60, 32}, kit::kAutomatic},
      {12, ControlKind::CheckBox, "Manual", {5, 34, 60, 44}, kit::kStyleNone},
      {14, ControlKind::RadioButton, "One", {65, 22, 110, 32}, kit::kAutomatic},
      {15, ControlKind::RadioButton, "Two", {65, 34, 110, 44}, kit::kAutomatic},
      {16, ControlKind::Edit, "one\r\ntwo", {5, 46, 110, 58}, kit::kMultiLine | kit::kReadOnly},
  };
  return t;
}

// Records each command with the kit's check state of the clicked control at that moment.
class RecordingDialog : public kit::FormDialog {
 public:
  RecordingDialog() : kit::FormDialog(nullptr, ButtonsTemplate()) {}
  int Command(int id) override {
    // A push button is no ToggleButton, so the cast gives null and its entry says false.
    auto* toggle = dynamic_cast<kit::ToggleButton*>(FindControl(id));
    seen.push_back({id, toggle && toggle->IsChecked()});
    // The flip follows the log entry, so the entry for 12 holds the state before it.
    if (id == 12 && checkManualOnCommand)
      Get<kit::CheckBox>(12).Check(!Get<kit::CheckBox>(12).IsChecked());
    return 1;
  }
  struct Seen {
    int id;
    bool checked;
    // Lets EXPECT_EQ compare whole logs.
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  bool checkManualOnCommand = false;
};

class ClicksTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    dialog = std::make_unique<RecordingDialog>();
    dialog->Show();
  }
  void TearDown() override {
    // The dialog goes before the base fixture tears down, the reverse of SetUp, so no dialog
    // outlives what the base fixture set up.
    dialog.reset();
    QtFixture::TearDown();
  }
  // click() acts like a mouse click, Qt's own toggle of a checkable button included, so the kit's
  // state and the widget's can differ unless the peer brings them together.
  void ClickWidget(int id) { WidgetAs<QAbstractButton>(*dialog->FindControl(id))->click(); }
  bool WidgetChecked(int id) {
    return WidgetAs<QAbstractButton>(*dialog->FindControl(id))->isChecked();
  }
  bool KitChecked(int id) { return dialog->Get<kit::ToggleButton>(id).IsChecked(); }

  std::unique_ptr<RecordingDialog> dialog;
};

TEST_F(ClicksTest, PushButtonClickReachesTheDialogsCommand) {
  ClickWidget(10);
  EXPECT_EQ(dialog->seen, (std::vector<RecordingDialog::Seen>{{10, false}}));
}

TEST_F(ClicksTest, AutomaticCheckBoxHasToggledWhenTheCommandArrives) {
  ClickWidget(11);
  ClickWidget(11);
  EXPECT_EQ(dialog->seen, (std::vector<RecordingDialog::Seen>{{11, true}, {11, false}}));
  EXPECT_FALSE(KitChecked(11));
  EXPECT_FALSE(WidgetChecked(11));
}

TEST_F(ClicksTest, ManualCheckBoxShowsOnlyWhatTheDialogDecides) {
  // Qt ticks the box on its own at this click; the dialog's Command changes nothing, so the peer
  // must put the widget back to unchecked.
  ClickWidget(12);
  EXPECT_EQ(dialog->seen, (std::vector<RecordingDialog::Seen>{{12, false}}));
  EXPECT_FALSE(WidgetChecked(12)) << "Qt's own toggle must not show";

  dialog->checkManualOnCommand = true;
  // The kit state is still false here, so Command flips it to true and the widget must follow.
  ClickWidget(12);
  EXPECT_TRUE(KitChecked(12));
  EXPECT_TRUE(WidgetChecked(12));
}

TEST_F(ClicksTest, AutomaticRadioButtonsFollowTheKitAcrossSiblings) {
  ClickWidget(14);
  ClickWidget(15);
  EXPECT_FALSE(KitChecked(14));
  EXPECT_TRUE(KitChecked(15));
  EXPECT_FALSE(WidgetChecked(14));
  EXPECT_TRUE(WidgetChecked(15));
  ClickWidget(15);
  EXPECT_TRUE(WidgetChecked(15)) << "clicking a checked automatic radio button keeps it checked";
}

TEST_F(ClicksTest, DisabledOrHiddenControlIgnoresTheClick) {
  dialog->FindControl(10)->Disable();
  WidgetAs<QAbstractButton>(*dialog->FindControl(10))->click();
  dialog->FindControl(11)->Hide();
  // click() on a disabled widget does nothing in Qt itself, but a hidden one still answers it, so
  // here the kit's state must be seen to stay unchanged.
  WidgetAs<QAbstractButton>(*dialog->FindControl(11))->click();
  EXPECT_TRUE(dialog->seen.empty());
  EXPECT_FALSE(KitChecked(11));
}

TEST_F(ClicksTest, FrameCloseOnlyAsksTheKitDialogAndEscapeWithoutCancelDoesNothing) {
  class CountingDialog : public kit::DialogFrame {
   public:
    CountingDialog() : kit::DialogFrame(nullptr, ButtonsTemplate()) {}
    // Counts the request without passing it on, so nothing here ends the dialog.
    void CloseRequested() override { ++requests; }
    int Command(int) override { return ++commands; }
    int requests = 0;
    int commands = 0;
  };
  CountingDialog counting;
  counting.Show();
  QWidget* window = kit::qt::WidgetOf(counting);
  // QWidget::close hides the window if its close event is accepted; a window still visible means
  // that the event was turned down.
  window->close();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window, &escape);
  EXPECT_EQ(counting.requests, 1);
  EXPECT_EQ(counting.commands, 0) << "the dialog has no Cancel or Close button";
  EXPECT_TRUE(window->isVisible()) << "closing is the kit dialog's decision";
  EXPECT_TRUE(counting.IsVisible());
}

// Swallows every key offered, as a field that only shows its text does.
class ShowingEdit : public kit::EditBox {
 public:
  using kit::EditBox::EditBox;
  int Ch(const kit::KeyEvent&) override { return 1; }
};

// Return in a button presses that button; anywhere else (a check box, a read-only text) the
// kit's default button; the kit learns where the user put the focus.
TEST_F(ClicksTest, ReturnPressesTheFocusedButtonElseTheKitsDefault) {
  dialog->Attach<ShowingEdit>(16);
  QWidget* window = kit::qt::WidgetOf(*dialog);
  auto* go = WidgetAs<QPushButton>(*dialog->FindControl(10));
  EXPECT_TRUE(go->isDefault());
  struct Case {
    int focus;  // where the Return is typed
    int command;
  };
  // The expected command is 10 throughout: check box 11 passes Return on to the default button,
  // button 10 presses itself, and edit 16 swallows keys in Ch yet must not keep Return from the
  // default.
  const Case cases[] = {{11, 10}, {10, 10}, {16, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    dialog->seen.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(kit::qt::WidgetOf(*dialog->FindControl(c.focus)), &press);
    ASSERT_EQ(dialog->seen.size(), 1u);
    EXPECT_EQ(dialog->seen[0].id, c.command);
  }
  // Qt gives the keyboard focus to a widget of the active window, so activation is asked for and
  // its events handled before setFocus.
  window->activateWindow();
  QApplication::processEvents();
  kit::qt::WidgetOf(*dialog->FindControl(12))->setFocus();
  EXPECT_EQ(dialog->FocusedWindow(), dialog->FindControl(12)) << "the user's focus reaches the kit";
}

// A command that destroys the dialog whose button was clicked must not leave the peer working
// on a dead widget.
TEST_F(ClicksTest, CommandMayDestroyTheDialogOfTheClickedButton) {
  class SelfEnding : public kit::DialogFrame {
   public:
    explicit SelfEnding(std::unique_ptr<SelfEnding>& owner)
        : kit::DialogFrame(nullptr, ButtonsTemplate()), owner_(owner) {}
    int Command(int) override {
      // Deletes this object while its own Command still runs, so nothing after it may touch a
      // member.
      owner_.reset();
      return 1;
    }

   private:
    std::unique_ptr<SelfEnding>& owner_;
  };
  std::unique_ptr<SelfEnding> ending;
  // The constructor gets a reference to a pointer that is still null; that works because it just
  // binds the reference and uses it later, in Command.
  ending = std::make_unique<SelfEnding>(ending);
  ending->Show();
  WidgetAs<QAbstractButton>(*ending->FindControl(11))->click();
  EXPECT_EQ(ending, nullptr);
}

}  // namespace
}  // namespace kit_qt_test
