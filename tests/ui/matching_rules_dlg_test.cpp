// The Matching Rules dialog alone: what it shows, what Close and Escape keep, the share of the
// addresses that makes a word common, and Classic Rules.

#include <gtest/gtest.h>

#include <string>

#include "kit/edit_box.h"
#include "kit/toggle_button.h"
#include "resources/ids/matching_rules_dialog_ids.h"
#include "ui/matching_rules_dlg.h"
#include "widget_test_platform.h"

using namespace matching_rules_ids;

namespace {

// Runs the Matching Rules dialog on a settings object owned by the fixture. A test assigns the
// starting settings, queues a script that works the controls during the modal run, and compares
// the same object afterwards, since the dialog writes its choices back there. The settings built
// here differ from the classic ones in every choice, so one that is not shown or not kept makes a
// comparison fail.
MatchingSettings EveryRuleOn() {
  MatchingSettings settings;
  settings.rules.alphabet = WordAlphabet::kUnicode;
  settings.rules.spellingSlips = true;
  settings.rules.commonWordsPercent = 2;
  settings.rules.numbersAgree = true;
  settings.wholeList = true;
  return settings;
}

class MatchingRulesDlgTest : public ui_test::WidgetTest {
 protected:
  bool Checked(kit::DialogFrame& shown, int box) {
    return shown.Get<kit::CheckBox>(box).IsChecked();
  }
  // Must stay declared before the dialog: members are built in order, and the dialog's constructor
  // is handed these settings.
  MatchingSettings settings = ClassicMatchingSettings();
  MatchingRulesDlg dialog{nullptr, settings};
};

TEST_F(MatchingRulesDlgTest, ShowsTheSettingsAsTheyAreWhenItOpens) {
  // The dialog was built while the settings were still the classic ones, so finding these values
  // in its controls proves that they are read when it opens.
  settings = EveryRuleOn();
  platform.QueueModal(kTemplate, [this](kit::DialogFrame& shown) {
    for (int box : {kUnicodeBox, kSpellingSlipsBox, kNumbersAgreeBox, kWholeListBox}) {
      EXPECT_TRUE(Checked(shown, box)) << box;
    }
    EXPECT_EQ(shown.Get<kit::EditBox>(kCommonWordsField).Text(), "2");
    shown.Click(kCloseButton);
  });
  dialog.Show();
  dialog.RunModal();
  EXPECT_TRUE(SameSettings(settings, EveryRuleOn()));
}

TEST_F(MatchingRulesDlgTest, CloseAndEscapeKeepTheChoicesShown) {
  struct Case {
    const char* name;
    const char* percent;  // typed into the field
    bool escape;          // closed by Escape, else by Close
    int expectedPercent;
  };
  const Case cases[] = {
      {"Close", "2", false, 2},
      {"Escape", "15", true, 15},
      {"a share above 100 is 100", "250", false, 100},
      {"an empty field is 0", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings = ClassicMatchingSettings();
    // The case can be held by reference because the script runs inside RunModal, within the same
    // pass of the loop.
    platform.QueueModal(kTemplate, [&c](kit::DialogFrame& shown) {
      // Starting from the classic rules all four boxes are clear, so one click turns each on and
      // the result differs from EveryRuleOn in the percentage alone.
      for (int box : {kUnicodeBox, kSpellingSlipsBox, kNumbersAgreeBox, kWholeListBox}) {
        shown.Click(box);
      }
      shown.Get<kit::EditBox>(kCommonWordsField).TextEditedByUser(c.percent);
      if (c.escape) {
        EXPECT_EQ(shown.KeyPressed(kit::Key::Escape), 1);
      } else {
        shown.Click(kCloseButton);
      }
    });
    dialog.Show();
    dialog.RunModal();
    EXPECT_FALSE(dialog.InModalLoop());
    MatchingSettings expected = EveryRuleOn();
    expected.rules.commonWordsPercent = c.expectedPercent;
    EXPECT_TRUE(SameSettings(settings, expected));
  }
}

TEST_F(MatchingRulesDlgTest, ClassicRulesSetsEveryChoiceToTheClassicRules) {
  settings = EveryRuleOn();
  platform.QueueModal(kTemplate, [this](kit::DialogFrame& shown) {
    shown.Click(kClassicButton);
    for (int box : {kUnicodeBox, kSpellingSlipsBox, kNumbersAgreeBox, kWholeListBox}) {
      EXPECT_FALSE(Checked(shown, box)) << box;
    }
    EXPECT_EQ(shown.Get<kit::EditBox>(kCommonWordsField).Text(), "0");
    // A choice made after it counts.
    shown.Click(kSpellingSlipsBox);
    shown.Click(kCloseButton);
  });
  dialog.Show();
  dialog.RunModal();
  MatchingSettings expected = ClassicMatchingSettings();
  expected.rules.spellingSlips = true;
  EXPECT_TRUE(SameSettings(settings, expected));
  EXPECT_FALSE(settings.wholeList);
}

}  // namespace
