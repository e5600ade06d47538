/*
 * Drives the file-type dialog through its buttons, its line-count field and its setters, and
 * checks the layout it shows, the count it stores and the message boxes it raises. Some tests use
 * the fixture's dialog throughout, while the table-driven ones for showing and closing build a
 * fresh dialog for each row, so that no layout or count leaks into the next. The platform object
 * is shared within a test: it records the message boxes and runs the handler queued for a modal
 * dialog, which therefore has to be queued before RunModal is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/platform.h"
#include "kit/toggle_button.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "ui/siz_dlg.h"
#include "ui/xr_int_edit.h"
#include "widget_test_platform.h"

using namespace file_type_ids;

namespace {

// What the file-type dialog shows of its layout.
struct Layout {
  // The stored kind and the checked button are compared separately because they can disagree:
  // ST_DBF set after ST_CONST leaves the constant button checked and the field enabled.
  SizeStatusType status;
  bool constantChecked;
  bool variableChecked;
  bool fieldEnabled;
};

class SizDlgTest : public ui_test::WidgetTest {
 protected:
  // Takes the dialog as a parameter so that tests with a dialog of their own can use the same
  // lookup and layout checks as those using the fixture's.
  static XrIntEdit& Field(SizDlg& shown) { return shown.Get<XrIntEdit>(kLinesField); }
  XrIntEdit& Field() { return Field(dialog); }
  static void ExpectLayout(SizDlg& shown, const Layout& expected) {
    EXPECT_EQ(shown.SizeStatus(), expected.status);
    EXPECT_EQ(shown.Get<kit::RadioButton>(kConstantButton).IsChecked(), expected.constantChecked);
    EXPECT_EQ(shown.Get<kit::RadioButton>(kVariableButton).IsChecked(), expected.variableChecked);
    EXPECT_EQ(Field(shown).IsEnabled(), expected.fieldEnabled);
    // The constant layout hands the field the focus for the count.
    if (expected.status == SizeStatusType::ST_CONST) {
      // Focus is checked in this one direction; for the other layouts nothing is claimed about
      // where it is.
      EXPECT_TRUE(Field(shown).HasFocus());
    }
  }
  void ExpectLayout(const Layout& expected) { ExpectLayout(dialog, expected); }
  // Every message box must be the one asking for a line count.
  void ExpectOnlyLineCountMessages(size_t count) {
    // A wrong count leaves this helper at once, but the calling test goes on with its next line.
    ASSERT_EQ(platform.Messages().size(), count);
    for (const auto& message : platform.Messages()) {
      EXPECT_EQ(message.text, "Please enter an address length of 1 or more lines");
      EXPECT_EQ(message.caption, "Kormidex:  Error");
      EXPECT_EQ(message.buttons, kit::Buttons::Ok);
      EXPECT_EQ(message.icon, kit::Icon::Exclamation);
    }
  }

  // Without a main dialog closing re-opens nothing.
  RunOptions options;
  // Must stay declared after the options, since members are initialised in declaration order and
  // this initialiser uses them.
  SizDlg dialog{nullptr, options};
};

// Before it is shown or given a kind, the dialog has neither layout button checked, although its
// kind is already ST_DBF.
TEST_F(SizDlgTest, StartsAsADbaseInputWithTheLineCountGreyed) {
  ExpectLayout({SizeStatusType::ST_DBF, false, false, false});
  EXPECT_EQ(dialog.AdrSize(), 0);
  EXPECT_EQ(Field().Text(), "0");
  EXPECT_FALSE(Field().IsChanged());
  EXPECT_EQ(Field().Picture(), "###");
  EXPECT_EQ(dialog.reopenOnClose, 1);
  EXPECT_EQ(dialog.dbfInput, 1);
  EXPECT_FALSE(dialog.IsVisible());
}

// The rows run on one dialog and depend on their order. ST_DBF appears twice with different
// expectations: after ST_CONST the constant button stays checked, after ST_DYNA the variable one
// does.
TEST_F(SizDlgTest, SetSizeStatusAppliesTheTextLayoutsAndOnlyStoresTheDbaseKind) {
  struct Case {
    SizeStatusType status;
    Layout expected;
  };
  const Case cases[] = {
      {SizeStatusType::ST_DYNA, {SizeStatusType::ST_DYNA, false, true, false}},
      {SizeStatusType::ST_CONST, {SizeStatusType::ST_CONST, true, false, true}},
      {SizeStatusType::ST_DBF,
       {SizeStatusType::ST_DBF, true, false, true}},  // the constant layout of the row before stays
      {SizeStatusType::ST_DYNA, {SizeStatusType::ST_DYNA, false, true, false}},
      {SizeStatusType::ST_DBF, {SizeStatusType::ST_DBF, false, true, false}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(NumberOf(row.status));
    dialog.SetSizeStatus(row.status);
    ExpectLayout(row.expected);
  }
}

TEST_F(SizDlgTest, ShowingAppliesTheLayoutAgainSoADbaseKindBecomesVariable) {
  struct Case {
    const char* name;
    // Kinds set in this order before the Show call. ST_CONST followed by ST_DBF gives a dBase kind
    // over constant buttons, and Show then turns both the kind and the buttons to variable.
    std::vector<SizeStatusType> before;
    bool show;
    Layout expected;
  };
  const Case cases[] = {
      {"fresh dialog shown", {}, true, {SizeStatusType::ST_DYNA, false, true, false}},
      {"variable shown",
       {SizeStatusType::ST_DYNA},
       true,
       {SizeStatusType::ST_DYNA, false, true, false}},
      {"constant shown",
       {SizeStatusType::ST_CONST},
       true,
       {SizeStatusType::ST_CONST, true, false, true}},
      {"dBase kind over the constant layout shown",
       {SizeStatusType::ST_CONST, SizeStatusType::ST_DBF},
       true,
       {SizeStatusType::ST_DYNA, false, true, false}},
      {"dBase kind hidden",
       {SizeStatusType::ST_CONST, SizeStatusType::ST_DBF},
       false,
       {SizeStatusType::ST_DYNA, false, true, false}},
      {"variable hidden",
       {SizeStatusType::ST_DYNA},
       false,
       {SizeStatusType::ST_DYNA, false, true, false}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    RunOptions freshOptions;
    SizDlg fresh(nullptr, freshOptions);
    for (SizeStatusType status : row.before) fresh.SetSizeStatus(status);
    // Called with false as well: hiding applies the layout just as showing does, so the hidden
    // dBase row also ends as ST_DYNA.
    fresh.Show(row.show);
    EXPECT_EQ(fresh.IsVisible(), row.show);
    ExpectLayout(fresh, row.expected);
  }
}

TEST_F(SizDlgTest, LayoutButtonsSwitchBetweenVariableAndConstant) {
  dialog.Show();
  dialog.Click(kVariableButton);
  ExpectLayout({SizeStatusType::ST_DYNA, false, true, false});
  dialog.Click(kConstantButton);
  ExpectLayout({SizeStatusType::ST_CONST, true, false, true});
}

TEST_F(SizDlgTest, CloseAsksForALineCountOnTheConstantLayoutUntilOneIsGiven) {
  struct Step {
    // A Click step uses the id and ignores the text; a Type step uses the text and ignores the id.
    enum { Click, Type } action;
    int id;
    std::string text;
  };
  const Step closeIt{Step::Click, kCloseButton, ""};
  const Step chooseVariable{Step::Click, kVariableButton, ""};
  auto type = [](std::string text) { return Step{Step::Type, 0, std::move(text)}; };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    size_t messages;
    bool closed;
    SizeStatusType status;
    // The count expected from AdrSize at the end, whichever layout is chosen: typing 5 and then
    // choosing variable still gives 5.
    int lines;
  };
  const Case cases[] = {
      {"constant without a count", {closeIt}, 1, false, SizeStatusType::ST_CONST, 0},
      {"typed count", {type("4"), closeIt}, 0, true, SizeStatusType::ST_CONST, 4},
      {"typed zero", {type("0"), closeIt}, 1, false, SizeStatusType::ST_CONST, 0},
      {"emptied field counts as 0", {type(""), closeIt}, 1, false, SizeStatusType::ST_CONST, 0},
      {"asked twice, then typed",
       {closeIt, closeIt, type("12"), closeIt},
       2,
       true,
       SizeStatusType::ST_CONST,
       12},
      {"three digits", {type("999"), closeIt}, 0, true, SizeStatusType::ST_CONST, 999},
      {"variable never asks", {chooseVariable, closeIt}, 0, true, SizeStatusType::ST_DYNA, 0},
      {"asked, then variable chosen",
       {closeIt, chooseVariable, closeIt},
       1,
       true,
       SizeStatusType::ST_DYNA,
       0},
      {"a typed count is kept with the variable layout",
       {type("5"), chooseVariable, closeIt},
       0,
       true,
       SizeStatusType::ST_DYNA,
       5},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Messages gather on the shared platform, so without this a row would also count the boxes of
    // the rows before it.
    platform.ClearMessages();
    RunOptions freshOptions;
    SizDlg fresh(nullptr, freshOptions);
    fresh.Show();
    // Each row starts on the constant layout with a count of 0. In "asked twice, then typed" the
    // first two closes each raise a box and leave the dialog open; after 12 is typed the third
    // closes it, giving 2 messages and 12 lines.
    fresh.Click(kConstantButton);
    for (const Step& step : row.steps) {
      if (step.action == Step::Click) {
        fresh.Click(step.id);
      } else {
        Field(fresh).TextEditedByUser(step.text);
      }
    }
    ExpectOnlyLineCountMessages(row.messages);
    EXPECT_EQ(fresh.IsVisible(), !row.closed);
    EXPECT_EQ(fresh.SizeStatus(), row.status);
    EXPECT_EQ(fresh.AdrSize(), row.lines);
  }
}

// The handler runs inside RunModal, so the refused first close has to be observed there; after
// RunModal returns, the loop has already ended.
TEST_F(SizDlgTest, ModalDialogStaysOpenUntilTheTypedCountIsStoredOnClose) {
  bool openAfterFirstClose = false;
  platform.QueueModal(kTemplate, [&](kit::DialogFrame& shown) {
    shown.Click(kConstantButton);
    shown.Click(kCloseButton);
    openAfterFirstClose = shown.InModalLoop();
    // The handler receives the base DialogFrame, which the fixture's Field helper does not accept,
    // so the field is fetched directly.
    auto& field = shown.Get<XrIntEdit>(kLinesField);
    field.TextEditedByUser("3");
    EXPECT_TRUE(field.IsChanged());
    shown.Click(kCloseButton);
  });
  dialog.RunModal();
  EXPECT_TRUE(openAfterFirstClose);
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_FALSE(dialog.IsVisible());
  ExpectOnlyLineCountMessages(1);
  EXPECT_EQ(dialog.SizeStatus(), SizeStatusType::ST_CONST);
  EXPECT_EQ(dialog.AdrSize(), 3);
}

TEST_F(SizDlgTest, SetAdrSizeShowsTheCountAsUnchangedAndCloseKeepsIt) {
  dialog.Show();
  Field().TextEditedByUser("8");
  // Replaces the typed 8 and clears the changed flag the typing had set, so the close below must
  // leave 6 in place and not bring back 8.
  dialog.SetAdrSize(6);
  EXPECT_EQ(dialog.AdrSize(), 6);
  EXPECT_EQ(Field().Text(), "6");
  EXPECT_FALSE(Field().IsChanged());
  dialog.Click(kCloseButton);
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(dialog.AdrSize(), 6);
}

// A new list's dialog offers the variable layout: Enter (Close, the default) takes it at once,
// with no question about a line count.
TEST_F(SizDlgTest, ANewListsDialogClosesAtOnceOnTheVariableLayout) {
  platform.QueueModal(kTemplate, [](kit::DialogFrame& shown) {
    EXPECT_EQ(shown.KeyPressed(kit::Key::Enter), 1);
    EXPECT_FALSE(shown.InModalLoop());
  });
  dialog.RunModal();
  ExpectOnlyLineCountMessages(0);
  // No layout button was clicked: running the dialog was enough to turn the initial ST_DBF into
  // ST_DYNA.
  EXPECT_EQ(dialog.SizeStatus(), SizeStatusType::ST_DYNA);
}

}  // namespace
