// The review dialog's display, without a main dialog: the decisions are tested through whole
// runs, where the main dialog applies them.

#include <gtest/gtest.h>

#include <string>

#include "kit/event.h"
#include "kit/push_button.h"
#include "kit/toggle_button.h"
#include "resources/ids/dup_pref_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "ui/dup_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/xr_edit_box.h"
#include "widget_test_platform.h"

using namespace review_ids;

namespace {

// These six settle a pair, while the two view radio buttons only change what is shown.
// EnableButtons must switch them together, and ShowViewBox must leave them visible.
constexpr int kDecisionButtons[] = {kKeepFirst,   kKeepSecond,           kKeepBoth,
                                    kKeepNeither, kProcessAutomatically, kInterruptSearch};

// Comes before the text of a deleted record: eight spaces, the words, then an empty line. Fields
// are compared whole, so the spaces and line ends count.
const std::string kMarker = "        ** DELETED **\r\n\r\n";
constexpr kit::Color kDeletedGreen{50, 210, 0};

// Hidden means that the view box itself is hidden; the dialog must then show full records
// whichever view button is checked.
enum class View { FullRecords, SelectedFields, Hidden };

// gtest builds a new fixture for each test, so flags, texts and the chosen view never carry over
// from one test to the next, only between the rows of one table.
class DupDlgTest : public ui_test::WidgetTest {
 protected:
  // Sets only the dialog's text members; the boxes change when SetAdr1, SetAdr2, SetDupW or a view
  // button copies the texts in. All four record texts differ, so a mixed-up side or view shows.
  void FillPair() {
    dialog.fullText1 = "JOHN SMITH\r\n1 MAIN ST\r\n";
    dialog.fullText2 = "JON SMITH\r\n1 MAIN STREET\r\n";
    dialog.fieldsText1 = "JOHN SMITH\r\n";
    dialog.fieldsText2 = "JON SMITH\r\n";
    dialog.matchWords = "SMITH 1 MAIN ";
  }
  // The box is shown before the click because an earlier row may have hidden it. For Hidden,
  // Selected Fields is clicked first, so the full text expected afterwards can only come from the
  // box being hidden, not from the checked button.
  void Choose(View view) {
    dialog.ShowViewBox(Visibility::kShown);
    dialog.Click(view == View::FullRecords ? kFullRecords : kSelectedFields);
    if (view == View::Hidden) dialog.ShowViewBox(Visibility::kHidden);
  }
  const std::string& TextOf(int id) { return dialog.Get<XrEditBox>(id).Text(); }
  // The colours the dialog answers when field `id` asks for them.
  kit::Color ColorOf(int id) {
    // An event that carries only a control is the request for colours. The dialog must return 1,
    // mark it answered and give a white background, so these checks are repeated wherever a text
    // colour is tested.
    kit::Event request;
    request.control = &dialog.Get<XrEditBox>(id);
    EXPECT_EQ(dialog.Dispatch(request), 1);
    EXPECT_TRUE(request.answered);
    EXPECT_EQ(request.background, kit::kWhite);
    return request.textColor;
  }
  bool Checked(int id) { return dialog.Get<kit::RadioButton>(id).IsChecked(); }

  // Built after the WidgetTest part of the fixture and destroyed before it. It has no parent,
  // preferences dialog or interrupt handler, so the decision buttons are left to
  // DupDlgDecisionTest.
  DupDlg dialog{nullptr};
};

TEST_F(DupDlgTest, StartsHiddenOnFullRecordsWithoutAPair) {
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_TRUE(Checked(kFullRecords));
  EXPECT_FALSE(Checked(kSelectedFields));
  EXPECT_EQ(dialog.deleted1, 0);
  EXPECT_EQ(dialog.deleted2, 0);
  EXPECT_TRUE(dialog.fullText1.empty() && dialog.fullText2.empty() && dialog.matchWords.empty());
  EXPECT_TRUE(dialog.fieldsText1.empty() && dialog.fieldsText2.empty());
  for (int id : {kAddress1Field, kAddress2Field, kWordsField}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(TextOf(id), "");
    EXPECT_EQ(ColorOf(id), kit::kBlack);
  }
}

TEST_F(DupDlgTest, TextFieldsIgnoreTyping) {
  const kit::KeyEvent key{kit::KeyCode::Character, 'x'};
  for (int id : {kAddress1Field, kAddress2Field, kWordsField}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(dialog.Get<XrEditBox>(id).Ch(key), 1);
  }
}

TEST_F(DupDlgTest, SetAdrShowsTheViewsTextMarkedAndGreenWhenDeleted) {
  struct Case {
    const char* name;
    View view;
    // Written to deleted1 or deleted2, whichever side is under test; the other side gets 0.
    int deleted;
    bool fullText;
  };
  const Case cases[] = {
      {"full record", View::FullRecords, 0, true},
      {"full record, deleted", View::FullRecords, 1, true},
      {"selected fields", View::SelectedFields, 0, false},
      {"selected fields, deleted", View::SelectedFields, 1, false},
      {"text input shows the whole address", View::Hidden, 0, true},
      {"text input, deleted", View::Hidden, 1, true},
  };
  FillPair();
  for (const Case& row : cases) {
    // Six rows for two sides make twelve passes over one dialog. Each pass sets the view and both
    // flags and calls both SetAdr methods, otherwise a marker left by the pass before would fail
    // the check of the other field.
    for (int side : {1, 2}) {
      SCOPED_TRACE(std::string(row.name) + ", address " + std::to_string(side));
      Choose(row.view);
      dialog.deleted1 = side == 1 ? row.deleted : 0;
      dialog.deleted2 = side == 2 ? row.deleted : 0;
      dialog.SetAdr1();
      dialog.SetAdr2();

      const int field = side == 1 ? kAddress1Field : kAddress2Field;
      const std::string& full = side == 1 ? dialog.fullText1 : dialog.fullText2;
      const std::string& fields = side == 1 ? dialog.fieldsText1 : dialog.fieldsText2;
      const std::string& shown = row.fullText ? full : fields;
      // For example, "selected fields, deleted" on side 2 expects the marker followed by "JON
      // SMITH\r\n" in green, while address 1 holds "JOHN SMITH\r\n" in black.
      EXPECT_EQ(TextOf(field), row.deleted ? kMarker + shown : shown);
      EXPECT_EQ(ColorOf(field), row.deleted ? kDeletedGreen : kit::kBlack);

      const int otherField = side == 1 ? kAddress2Field : kAddress1Field;
      // None of the texts from FillPair contains this word, so finding it would mean that the
      // marker reached the wrong side.
      EXPECT_EQ(TextOf(otherField).find("DELETED"), std::string::npos);
      EXPECT_EQ(ColorOf(otherField), kit::kBlack);
    }
  }
}

TEST_F(DupDlgTest, ViewButtonsShowTheirTextsWithoutTheMarkerInBlack) {
  FillPair();
  // Both addresses start marked as deleted and the flags are not cleared here, so plain black text
  // after a click shows that the view buttons ignore them.
  dialog.deleted1 = 1;
  dialog.deleted2 = 1;
  dialog.SetAdr1();
  dialog.SetAdr2();
  dialog.Show();
  auto& box1 = dialog.Get<XrEditBox>(kAddress1Field);
  auto& box2 = dialog.Get<XrEditBox>(kAddress2Field);

  struct Case {
    int click;
    bool full;
  };
  // Full Records is clicked twice in a row: a button already checked must still rewrite and
  // repaint both boxes.
  const Case cases[] = {{kSelectedFields, false}, {kFullRecords, true}, {kFullRecords, true}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.click);
    // The platform's counts keep growing, so they are read before each click; one click must add
    // exactly one repaint to each box.
    const int repaints1 = platform.RepaintsOf(box1);
    const int repaints2 = platform.RepaintsOf(box2);
    dialog.Click(row.click);
    EXPECT_EQ(Checked(kFullRecords), row.full);
    EXPECT_EQ(Checked(kSelectedFields), !row.full);
    EXPECT_EQ(TextOf(kAddress1Field), row.full ? dialog.fullText1 : dialog.fieldsText1);
    EXPECT_EQ(TextOf(kAddress2Field), row.full ? dialog.fullText2 : dialog.fieldsText2);
    EXPECT_EQ(ColorOf(kAddress1Field), kit::kBlack);
    EXPECT_EQ(ColorOf(kAddress2Field), kit::kBlack);
    EXPECT_EQ(platform.RepaintsOf(box1), repaints1 + 1);
    EXPECT_EQ(platform.RepaintsOf(box2), repaints2 + 1);
  }
}

TEST_F(DupDlgTest, SetAdrRepaintsItsFieldAtOnce) {
  FillPair();
  // The dialog starts hidden. Showing it before the counts are read keeps repaints caused by
  // showing out of the comparison.
  dialog.Show();
  const int before1 = platform.RepaintsOf(dialog.Get<XrEditBox>(kAddress1Field));
  const int before2 = platform.RepaintsOf(dialog.Get<XrEditBox>(kAddress2Field));
  dialog.SetAdr1();
  EXPECT_EQ(platform.RepaintsOf(dialog.Get<XrEditBox>(kAddress1Field)), before1 + 1);
  dialog.SetAdr2();
  EXPECT_EQ(platform.RepaintsOf(dialog.Get<XrEditBox>(kAddress2Field)), before2 + 1);
}

TEST_F(DupDlgTest, SetDupWShowsTheMatchingWordsInBlack) {
  FillPair();
  // With address 1 deleted, its green must not spread to the words field.
  dialog.deleted1 = 1;
  dialog.SetAdr1();
  dialog.SetDupW();
  EXPECT_EQ(TextOf(kWordsField), "SMITH 1 MAIN ");
  EXPECT_EQ(ColorOf(kWordsField), kit::kBlack);
}

TEST_F(DupDlgTest, OtherControlsGetTheDefaultColours) {
  // The same request as in ColorOf, for a control outside the three text fields: the dialog
  // returns 0 and sets no background, not even white.
  kit::Event request;
  request.control = dialog.FindControl(kPercentText);
  ASSERT_NE(request.control, nullptr);
  EXPECT_EQ(dialog.Dispatch(request), 0);
  EXPECT_FALSE(request.answered);
  EXPECT_FALSE(request.background.has_value());
}

TEST_F(DupDlgTest, EnableButtonsSwitchesTheSixDecisionsAndLeavesTheViewButtons) {
  // Going off, on and off again tests both changes, whatever state the buttons start in.
  for (Availability buttons :
       {Availability::kDisabled, Availability::kEnabled, Availability::kDisabled}) {
    const bool enabled = buttons == Availability::kEnabled;
    SCOPED_TRACE(enabled);
    dialog.EnableButtons(buttons);
    for (int id : kDecisionButtons) {
      EXPECT_EQ(dialog.Get<kit::PushButton>(id).IsEnabled(), enabled) << id;
    }
    EXPECT_TRUE(dialog.Get<kit::RadioButton>(kFullRecords).IsEnabled());
    EXPECT_TRUE(dialog.Get<kit::RadioButton>(kSelectedFields).IsEnabled());
  }
}

TEST_F(DupDlgTest, ShowViewBoxShowsOrHidesTheViewButtonsAndTheirFrame) {
  for (Visibility box : {Visibility::kHidden, Visibility::kShown, Visibility::kHidden}) {
    const bool shown = box == Visibility::kShown;
    SCOPED_TRACE(shown);
    dialog.ShowViewBox(box);
    for (int id : {kFullRecords, kSelectedFields, kViewFrame}) {
      EXPECT_EQ(dialog.FindControl(id)->IsVisible(), shown) << id;
    }
    for (int id : kDecisionButtons) EXPECT_TRUE(dialog.FindControl(id)->IsVisible()) << id;
    EXPECT_TRUE(dialog.FindControl(kAddress1Field)->IsVisible());
  }
}

}  // namespace

// Each decision button ends the modal run with its decision; the finder applies it.
// "Process Automatically" takes the mode picked in the preferences dialog, and "Interrupt
// Search" ends the run only when the interrupt handler says the run was stopped.
class DupDlgDecisionTest : public ui_test::WidgetTest {};

TEST_F(DupDlgDecisionTest, EachButtonEndsTheModalRunWithItsDecision) {
  struct Case {
    int button;
    int prefChoice;  // the preferences dialog's radio button, 0 for none
    // What the interrupt handler returns when asked whether the run was stopped.
    bool stopAnswer;
    Decision decision;
    DupPrefMode mode;
    // False only in the last row, where the handler says no and the dialog must stay open; that
    // row's decision and mode are not compared.
    bool ended;
  } cases[] = {
      {kKeepFirst, 0, false, Decision::kKeepFirst, DupPrefMode::DP_MANUAL, true},
      {kKeepSecond, 0, false, Decision::kKeepSecond, DupPrefMode::DP_MANUAL, true},
      {kKeepBoth, 0, false, Decision::kKeepBoth, DupPrefMode::DP_MANUAL, true},
      {kKeepNeither, 0, false, Decision::kKeepNeither, DupPrefMode::DP_MANUAL, true},
      {kProcessAutomatically, dup_pref_ids::kKeepLowestButton, false, Decision::kAutomatic,
       DupPrefMode::DP_KEEP_LOWEST, true},
      {kProcessAutomatically, dup_pref_ids::kKeepHighestButton, false, Decision::kAutomatic,
       DupPrefMode::DP_KEEP_HIGHEST, true},
      {kProcessAutomatically, dup_pref_ids::kManualButton, false, Decision::kAutomatic,
       DupPrefMode::DP_MANUAL, true},
      {kInterruptSearch, 0, true, Decision::kInterrupt, DupPrefMode::DP_MANUAL, true},
      {kInterruptSearch, 0, false, Decision::kKeepBoth, DupPrefMode::DP_MANUAL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    RunOptions options;
    // New options and preferences for each row keep a mode picked in one row from reaching the
    // next.
    DupPrefDlg preferences(nullptr, options);
    int asked = 0;
    DupDlg dialog(nullptr, &preferences, [&] {
      ++asked;
      return c.stopAnswer;
    });
    // Queued ahead of the review script but used during it, when Process Automatically opens the
    // preferences. A new preferences dialog starts on manual with greyed keep buttons that ignore
    // clicks, so the two keep rows also need the review dialog to have enabled them by then.
    if (c.prefChoice) {
      platform.QueueModal(dup_pref_ids::kTemplate, [&](kit::DialogFrame& shown) {
        shown.Click(c.prefChoice);
        shown.Click(dup_pref_ids::kClose);
      });
    }
    bool ended = true;
    platform.QueueModal(review_ids::kTemplate, [&](kit::DialogFrame& shown) {
      shown.Click(c.button);
      // Read inside the script, right after the click, to tell a loop ended by the button from one
      // ended by the Shutdown below, which lets RunModal return when the button did not end it.
      ended = !shown.InModalLoop();
      if (!ended) shown.Shutdown();
    });
    dialog.Show();
    dialog.RunModal();
    EXPECT_EQ(ended, c.ended);
    // Only Interrupt Search may consult the handler, and just once.
    EXPECT_EQ(asked, c.button == kInterruptSearch ? 1 : 0);
    if (!c.ended) continue;
    EXPECT_EQ(dialog.Answer().decision, c.decision);
    EXPECT_EQ(dialog.Answer().mode, c.mode);
  }
}
