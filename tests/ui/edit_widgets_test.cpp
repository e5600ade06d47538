/*
 * Checks two edit fields that take the place of plain fields in a small dialog template: a text
 * box that can refuse typing, and a number field bound to an int. Attach ties a field to a
 * caller's variable, typing changes only the field, and StoreAll writes the field back. The
 * variables must therefore outlive the use of the dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/form_dialog.h"
#include "kit/resource_types.h"
#include "ui/xr_edit_box.h"
#include "ui/xr_int_edit.h"
#include "widget_test_platform.h"

namespace {

constexpr int kTextField = 20;
constexpr int kNumberField = 21;

kit::DialogTemplate EditTemplate() {
  kit::DialogTemplate t;
  t.id = 990;
  t.caption = "Edits";
  t.size = {120, 60};
  // Both fields start as plain edits. Only the text field is multi-line, which lets a test see
  // that an attached box takes over the template's style.
  t.controls = {
      {kTextField, kit::ControlKind::Edit, "", {5, 5, 100, 17}, kit::kMultiLine},
      {kNumberField, kit::ControlKind::Edit, "", {5, 20, 40, 32}, kit::kStyleNone},
      {kit::FormDialog::kOk, kit::ControlKind::PushButton, "OK", {5, 40, 40, 54}, kit::kDefaultButton},
  };
  return t;
}

class XrEditBoxTest : public ui_test::WidgetTest {
 protected:
  kit::FormDialog dialog{nullptr, EditTemplate()};
};

TEST_F(XrEditBoxTest, SwallowsEveryKeyOnlyWhileNotEditable) {
  std::string text = "JOHN SMITH\r\n1 MAIN ST";
  XrEditBox& box = dialog.Attach<XrEditBox>(kTextField, &text, 0);
  // Beside a character, the keys include ones that edit or move the focus, since a locked box
  // consumes those too.
  const kit::KeyEvent keys[] = {
      {kit::KeyCode::Character, 'a'}, {kit::KeyCode::Backspace, 0}, {kit::KeyCode::Delete, 0},
      {kit::KeyCode::Enter, 0},       {kit::KeyCode::Tab, 0},
  };
  for (const kit::KeyEvent& key : keys) {
    SCOPED_TRACE(static_cast<int>(key.code));
    EXPECT_EQ(box.Ch(key), 1) << "not editable: consumed";
    box.Edit(1);
    EXPECT_EQ(box.Ch(key), 0) << "editable: the kit handles it";
    box.Edit(0);
  }
}

TEST_F(XrEditBoxTest, AttachedBoxTakesThePlaceOfTheTemplateFieldBoundToItsText) {
  std::string text = "JOHN SMITH";
  XrEditBox& box = dialog.Attach<XrEditBox>(kTextField, &text, 0);
  EXPECT_EQ(&dialog.Get<XrEditBox>(kTextField), &box);
  EXPECT_EQ(box.Text(), "JOHN SMITH");
  EXPECT_TRUE(box.IsMultiLine());
  EXPECT_EQ(box.Editable(), 0);
  // Changes the field alone; text still holds JOHN SMITH until StoreAll runs.
  box.TextEditedByUser("JANE SMITH");
  dialog.StoreAll();
  EXPECT_EQ(text, "JANE SMITH");
}

TEST_F(XrEditBoxTest, PlacedBoxKeepsItsPlaceStyleTextAndEditable) {
  XrEditBox box(&dialog, 30, kit::Rect{1, 2, 50, 40}, 1, kit::kMultiLine | kit::kReadOnly, "WORDS");
  EXPECT_EQ(box.Id(), 30);
  EXPECT_EQ(box.Rectangle(), (kit::Rect{1, 2, 50, 40}));
  EXPECT_EQ(box.Text(), "WORDS");
  EXPECT_TRUE(box.IsMultiLine());
  EXPECT_TRUE(box.IsReadOnly());
  EXPECT_EQ(box.Editable(), 1);
  // Editable is 1, so the key is left to the kit even though the style says read-only: Ch goes by
  // the editable flag.
  EXPECT_EQ(box.Ch(kit::KeyEvent{kit::KeyCode::Character, 'x'}), 0);
}

class XrIntEditTest : public ui_test::WidgetTest {
 protected:
  kit::FormDialog dialog{nullptr, EditTemplate()};
};

TEST_F(XrIntEditTest, ShowsTheBoundValueUnchanged) {
  int lines = 5;
  XrIntEdit& field = dialog.Attach<XrIntEdit>(kNumberField, &lines, "###");
  EXPECT_EQ(field.Text(), "5");
  EXPECT_EQ(field.Picture(), "###");
  EXPECT_FALSE(field.IsChanged());
}

TEST_F(XrIntEditTest, TypingMarksTheFieldChangedAndStoringConvertsTheText) {
  struct Case {
    const char* typed;
    // 042 is read as decimal 42, not as octal 34, and an empty field stores 0.
    int stored;
  } cases[] = {{"042", 42}, {"", 0}, {"7", 7}, {"999", 999}};
  int lines = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Set back to 5 so that the result must come from the typed text; the empty row has to
    // overwrite it with 0.
    lines = 5;
    XrIntEdit& field = dialog.Attach<XrIntEdit>(kNumberField, &lines, "###");
    field.TextEditedByUser(c.typed);
    EXPECT_TRUE(field.IsChanged());
    dialog.StoreAll();
    EXPECT_EQ(lines, c.stored);
  }
}

}  // namespace
