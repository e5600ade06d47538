/*
 * Builds dialogs from small templates and drives them as a user would, with clicks, key presses
 * and typed text, then checks the commands, control states and stored values that result. Two
 * recording dialogs note the commands they get and pass them on to kit::FormDialog, so its own
 * handling still takes place. For a modal run, a test first registers a script under the
 * template's id with platform.OnModal; RunModal then runs it, and the script has to end the loop
 * through a command or Shutdown. Tests of clicks, keys and focus mostly work on a dialog that is
 * not running.
 */
#include "kit/dialog_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/combo_box.h"
#include "kit/edit_box.h"
#include "kit/form_dialog.h"
#include "kit/int_edit.h"
#include "kit/push_button.h"
#include "kit/script/scripted_platform.h"
#include "kit/toggle_button.h"
#include "support/scripted_test.h"
#include "test_template.h"

namespace {

// Records each command with the check state of box 11 as the command saw it.
class RecordingDialog : public kit::FormDialog {
 public:
  RecordingDialog() : kit::FormDialog(nullptr, kit_test::SmallTemplate()) {}
  int Command(int id) override {
    // Recorded before the base class acts, because a command such as OK shuts the dialog down.
    seen.push_back({id, Get<kit::CheckBox>(11).IsChecked()});
    return kit::FormDialog::Command(id);
  }
  struct Seen {
    int id;
    // The state of box 11 whichever control gave the command, so it tells about a click only where
    // that click was on 11.
    bool autoChecked;
  };
  std::vector<Seen> seen;
};

using DialogFrameTest = ScriptedTest;

// Position and id are separate ways to a control: Children() follows the template's order, so
// index 3 is the edit with id 13, while Get goes by id. Building a dialog does not show it.
TEST_F(DialogFrameTest, BuildsOneControlPerTemplateEntryInOrder) {
  RecordingDialog dialog;
  ASSERT_EQ(dialog.Children().size(), kit_test::SmallTemplate().controls.size());
  EXPECT_EQ(dialog.Children()[0]->Kind(), kit::WindowKind::PushButton);
  EXPECT_EQ(dialog.Children()[3]->Kind(), kit::WindowKind::Edit);
  EXPECT_EQ(dialog.Children()[6]->Kind(), kit::WindowKind::Label);
  EXPECT_EQ(dialog.Get<kit::PushButton>(10).Text(), "&Go");
  EXPECT_TRUE(dialog.Get<kit::PushButton>(10).IsDefault());
  EXPECT_EQ(dialog.Get<kit::PushButton>(10).Rectangle(), (kit::Rect{5, 5, 45, 19}));
  EXPECT_EQ(dialog.Caption(), "Small");
  EXPECT_FALSE(dialog.IsVisible());
}

// Box 11 is automatic and box 12 plain. Both clicks give a command, but only 11 has changed by
// itself, and already when its command is handled; a handler may therefore read the new state.
TEST_F(DialogFrameTest, ClickOnAutomaticCheckBoxTogglesBeforeTheCommandArrives) {
  RecordingDialog dialog;
  dialog.Click(11);
  dialog.Click(12);
  ASSERT_EQ(dialog.seen.size(), 2u);
  EXPECT_TRUE(dialog.seen[0].autoChecked);
  EXPECT_TRUE(dialog.Get<kit::CheckBox>(11).IsChecked());
  EXPECT_FALSE(dialog.Get<kit::CheckBox>(12).IsChecked())
      << "a plain check box is the dialog's to set";
  dialog.Click(11);
  EXPECT_FALSE(dialog.Get<kit::CheckBox>(11).IsChecked());
}

TEST_F(DialogFrameTest, AutomaticRadioButtonUnchecksItsSiblings) {
  RecordingDialog dialog;
  dialog.Click(14);
  dialog.Click(15);
  EXPECT_FALSE(dialog.Get<kit::RadioButton>(14).IsChecked());
  EXPECT_TRUE(dialog.Get<kit::RadioButton>(15).IsChecked());
}

TEST_F(DialogFrameTest, DisabledOrHiddenControlsIgnoreClicks) {
  RecordingDialog dialog;
  dialog.Get<kit::CheckBox>(11).Disable();
  dialog.Click(11);
  dialog.Get<kit::PushButton>(10).Hide();
  dialog.Click(10);
  EXPECT_TRUE(dialog.seen.empty());
  EXPECT_FALSE(dialog.Get<kit::CheckBox>(11).IsChecked());
}

// OK copies a bound control's text to its variable only if the control is enabled at that moment.
// Bind works the other way and shows the variable's value at once.
TEST_F(DialogFrameTest, FormDialogOkStoresEnabledBoundControlsAndShutsDown) {
  RecordingDialog dialog;
  std::string text = "before";
  dialog.Get<kit::EditBox>(13).Bind(&text);
  EXPECT_EQ(dialog.Get<kit::EditBox>(13).Text(), "before");
  // The script runs inside RunModal, so its Click(1) is what lets that call return.
  platform.OnModal(900, [](kit::DialogFrame& d) {
    d.Get<kit::EditBox>(13).TextEditedByUser("typed");
    d.Click(1);
  });
  dialog.RunModal();
  EXPECT_EQ(text, "typed");
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_FALSE(dialog.IsVisible());

  dialog.Get<kit::EditBox>(13).Disable();
  platform.OnModal(900, [](kit::DialogFrame& d) {
    d.Get<kit::EditBox>(13).TextEditedByUser("ignored");
    d.Click(1);
  });
  dialog.RunModal();
  EXPECT_EQ(text, "typed") << "a disabled control keeps its value";
}

// An edit field that the program replaces with its own class keeps its place and template data.
class DigitsEdit : public kit::IntEdit {
 public:
  DigitsEdit(kit::Window* parent, const kit::ControlTemplate& entry, int* value)
      : kit::IntEdit(parent, entry, value, "###") {}
  // Marks the field as edited. The flag must still be off after Attach has shown the bound value,
  // as the next test checks.
  void Change() override { SetChanged(true); }
};

TEST_F(DialogFrameTest, AttachReplacesATemplateControlInPlace) {
  RecordingDialog dialog;
  int value = 7;
  // Attach finds the template entry by id 13 and hands it to the constructor between the dialog
  // and &value. The new control takes over index 3 and the child count stays the same.
  DigitsEdit& edit = dialog.Attach<DigitsEdit>(13, &value);
  EXPECT_EQ(dialog.Children()[3], &edit);
  EXPECT_EQ(dialog.Children().size(), kit_test::SmallTemplate().controls.size());
  EXPECT_EQ(edit.Rectangle(), (kit::Rect{5, 46, 100, 58}));
  EXPECT_EQ(edit.Text(), "7");
  EXPECT_FALSE(edit.IsChanged());
  // The leading zero tells decimal from octal reading: 042 must store 42, not 34.
  edit.TextEditedByUser("042");
  EXPECT_TRUE(edit.IsChanged());
  edit.StoreData();
  EXPECT_EQ(value, 42);
  edit.TextEditedByUser("");
  edit.StoreData();
  EXPECT_EQ(value, 0) << "an empty field stores 0";
}

// Each # of the picture "###" allows one digit, and fewer are accepted, the empty text included,
// so that a field can be cleared and retyped. The picture's length is also the text limit, 3.
TEST_F(DialogFrameTest, IntEditPictureAllowsOnlyItsDigits) {
  RecordingDialog dialog;
  int value = 0;
  DigitsEdit& edit = dialog.Attach<DigitsEdit>(13, &value);
  struct Case {
    const char* text;
    bool accepted;
  } cases[] = {{"", true},      {"7", true},   {"123", true},
               {"1234", false}, {"1a", false}, {"-1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(edit.Accepts(c.text), c.accepted);
  }
  EXPECT_EQ(edit.MaxLength(), 3);
}

TEST_F(DialogFrameTest, FocusFollowsSetFocus) {
  RecordingDialog dialog;
  dialog.Get<kit::EditBox>(13).SetFocus();
  EXPECT_TRUE(dialog.Get<kit::EditBox>(13).HasFocus());
  EXPECT_EQ(dialog.FocusedWindow(), &dialog.Get<kit::EditBox>(13));
  dialog.Get<kit::PushButton>(10).SetFocus();
  EXPECT_FALSE(dialog.Get<kit::EditBox>(13).HasFocus());
}

// A dialog for Enter and Escape: Go (10), Other (11), an edit (13), OK (1) and Cancel (17),
// each with the caption and style a case gives it; an empty caption leaves the button out.
struct KeysLayout {
  // The cases fill these fields by position, so their order matters: {kit::kStyleNone} changes
  // only Go's style and keeps the three default captions.
  unsigned goStyle = kit::kDefaultButton;
  const char* otherCaption = "&Other";
  const char* okCaption = "OK";
  const char* cancelCaption = "&Cancel";
};

kit::DialogTemplate KeysTemplate(const KeysLayout& layout) {
  using kit::ControlKind;
  kit::DialogTemplate t;
  // Scripts for this dialog are registered under this id.
  t.id = 901;
  t.size = {120, 80};
  t.controls = {{10, ControlKind::PushButton, "&Go", {5, 5, 45, 19}, layout.goStyle},
                {11, ControlKind::PushButton, layout.otherCaption, {50, 5, 90, 19}},
                {13, ControlKind::Edit, "", {5, 46, 100, 58}},
                {1, ControlKind::PushButton, layout.okCaption, {5, 60, 45, 74}}};
  // Only this caption is tested for being empty; the others go into the template as given. Cancel
  // comes last, so leaving it out shifts no other control.
  if (*layout.cancelCaption) {
    t.controls.push_back({17, ControlKind::PushButton, layout.cancelCaption, {50, 60, 90, 74}});
  }
  return t;
}

class KeysDialog : public kit::FormDialog {
 public:
  explicit KeysDialog(const KeysLayout& layout) : kit::FormDialog(nullptr, KeysTemplate(layout)) {}
  int Command(int id) override {
    seen.push_back(id);
    return kit::FormDialog::Command(id);
  }
  std::vector<int> seen;
};

// Enter goes to a focused push button first, then to the marked default, then to OK. Escape goes
// by caption, not id: "&Close" is found on 11 in one case and on 1, the OK button, in another.
TEST_F(DialogFrameTest, EnterPressesTheFocusedOrDefaultButtonAndEscapeCancelOrClose) {
  constexpr int kNone = kit::kNoId;
  struct Case {
    const char* name;
    KeysLayout layout;
    int focus;  // the control the program focuses, or kNone
    kit::Key key;
    int command;  // the command the key gives, or kNone
  };
  const Case cases[] = {
      {"Enter presses the marked default", {}, 13, kit::Key::Enter, 10},
      {"Enter presses the push button with the focus", {}, 11, kit::Key::Enter, 11},
      {"without a marked default, OK is it", {kit::kStyleNone}, kNone, kit::Key::Enter, 1},
      {"Escape presses Cancel", {}, 13, kit::Key::Escape, 17},
      {"Escape presses Close", {kit::kDefaultButton, "&Close", "OK", ""}, 13, kit::Key::Escape, 11},
      {"Escape presses a Close that is OK",
       {kit::kDefaultButton, "&Other", "&Close", ""},
       kNone,
       kit::Key::Escape,
       1},
      {"Escape leaves a dialog without Cancel or Close alone",
       {kit::kDefaultButton, "&Other", "OK", ""},
       kNone,
       kit::Key::Escape,
       kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dialog for each case, so that neither the focus nor the recorded commands carry over.
    KeysDialog dialog(c.layout);
    if (c.focus != kNone) dialog.FindControl(c.focus)->SetFocus();
    // KeyPressed returns 1 if the key gave a command and 0 if it found no button; the whole list
    // is compared next, so a second command would fail too.
    EXPECT_EQ(dialog.KeyPressed(c.key), c.command == kNone ? 0 : 1);
    EXPECT_EQ(dialog.seen, c.command == kNone ? std::vector<int>{} : std::vector<int>{c.command});
  }
}

TEST_F(DialogFrameTest, EnterOnADisabledDefaultAndTheCancelCommandStoreNothing) {
  std::string text = "before";
  // Without a Cancel button, the script has to send the cancel command itself. Button 1 is
  // enabled, yet Enter must not fall back to it while the marked default is disabled.
  KeysDialog dialog(KeysLayout{kit::kDefaultButton, "&Other", "&Close", ""});
  dialog.Get<kit::EditBox>(13).Bind(&text);
  dialog.Get<kit::PushButton>(10).Disable();
  platform.OnModal(901, [](kit::DialogFrame& d) {
    d.Get<kit::EditBox>(13).TextEditedByUser("typed");
    d.KeyPressed(kit::Key::Enter);
    EXPECT_TRUE(d.InModalLoop()) << "a disabled default button is not pressed";
    d.Command(kit::FormDialog::kCancelCommand);
    EXPECT_FALSE(d.InModalLoop());
  });
  dialog.RunModal();
  EXPECT_EQ(text, "before");
  EXPECT_FALSE(dialog.IsVisible());
}

// One script serves three runs. The first has no chosen focus and starts on the default, 10; the
// second starts on 13, set by the program; the third is back on 10, so a program's choice counts
// for one run. The script's user focus on 11 never shows up in a later run.
TEST_F(DialogFrameTest, AModalRunStartsOnTheDefaultButtonUnlessTheProgramChoseAFocus) {
  KeysDialog dialog{KeysLayout{}};
  std::vector<int> focused;
  platform.OnModal(901, [&focused](kit::DialogFrame& d) {
    focused.push_back(d.FocusedWindow() ? d.FocusedWindow()->Id() : kit::kNoId);
    d.FindControl(11)->FocusedByUser();
    d.Shutdown();
  });
  dialog.RunModal();
  dialog.FindControl(13)->SetFocus();
  dialog.RunModal();
  dialog.RunModal();
  EXPECT_EQ(focused, (std::vector<int>{10, 13, 10})) << "a user's focus does not outlive the run";
}

TEST_F(DialogFrameTest, SortedComboBoxKeepsCaseInsensitiveOrder) {
  RecordingDialog dialog;
  auto& combo = dialog.Get<kit::ComboBox>(16);
  // Plain byte order would put the capitals first: AND, Of, an, the.
  for (const char* word : {"the", "AND", "Of", "an"}) combo.Add(word);
  EXPECT_EQ(combo.Items(), (std::vector<std::string>{"an", "AND", "Of", "the"}));
  combo.SelectedByUser(2);
  EXPECT_EQ(combo.Text(), "Of");
  // Removing entry 0 moves the selected "Of" from 2 to 1. The next removal takes "Of" itself,
  // which leaves no selection, -1.
  combo.RemoveAt(0);
  EXPECT_EQ(combo.Selection(), 1) << "the selection follows its entry";
  combo.RemoveAt(1);
  EXPECT_EQ(combo.Selection(), -1);
  // All at once: the same order, entries equal ignoring case in the order given.
  combo.SelectedByUser(0);
  // An entry is selected beforehand so that the -1 below shows SetItems clearing the selection.
  combo.SetItems({"the", "AND", "Of", "an", "and"});
  EXPECT_EQ(combo.Items(), (std::vector<std::string>{"an", "AND", "and", "Of", "the"}));
  EXPECT_EQ(combo.Selection(), -1);
}

// Uses no fixture, and the dialog is built inside the death statement, so it exists only in the
// process that is expected to die. The text is matched as a pattern against that process's error
// output.
TEST(DialogFrameDeathTest, MissingControlNamesTemplateAndId) {
  EXPECT_DEATH(
      {
        kit::DialogFrame dialog(nullptr, kit_test::SmallTemplate());
        dialog.Get<kit::PushButton>(77);
      },
      "template 900 has no control 77");
}

}  // namespace
