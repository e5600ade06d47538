// A dialog template becomes widgets of the right classes at the right pixel places, and the
// widgets follow the kit objects when they change.

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "kit/dialog_frame.h"
#include "kit/edit_box.h"
#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

using kit::ControlKind;

// Builds one template with fourteen controls, ids 10 to 23, and checks the Qt widgets that dialogs
// made from it show. The fixture shows such a dialog before each test and destroys it after; tests
// reach its widgets by control id through WidgetFor. The tests that change controls or need
// another template build dialogs of their own, so that no case sees what an earlier one did.
// Expected places come from ExpectedPixels applied to kit rectangles, so no pixel numbers are
// written here.
kit::DialogTemplate EveryKindTemplate() {
  kit::DialogTemplate t;
  t.id = 950;
  t.caption = "Every Kind";
  t.style = kit::kPopup | kit::kCaption | kit::kModalFrame;
  t.size = {160, 122};
  // Rectangles are left, top, right, bottom in dialog units: {5, 5, 45, 19} is 40 wide and 14
  // high. The tests look controls up by id and rely on their styles, so a changed row here changes
  // what they check.
  t.controls = {
      {10, ControlKind::PushButton, "&Go", {5, 5, 45, 19}, kit::kDefaultButton},
      {11, ControlKind::PushButton, "Stop", {50, 5, 90, 19}, kit::kStyleNone},
      {12, ControlKind::CheckBox, "Auto", {5, 22, 60, 32}, kit::kAutomatic},
      {13, ControlKind::RadioButton, "One", {65, 22, 110, 32}, kit::kAutomatic},
      {14, ControlKind::GroupBox, "Group", {100, 36, 155, 80}, kit::kStyleNone},
      {15, ControlKind::Label, "Right", {5, 36, 60, 44}, kit::kAlignRight},
      {16, ControlKind::Label, "Centre", {5, 46, 60, 54}, kit::kAlignCenter},
      {17, ControlKind::Label, "&Left && more", {5, 56, 60, 64}, kit::kStyleNone},
      {18, ControlKind::Frame, "", {5, 66, 60, 70}, kit::kGrayFrame},
      {19, ControlKind::Edit, "one", {5, 72, 95, 84}, kit::kReadOnly},
      {20,
       ControlKind::Edit,
       "two\r\nlines",
       {5, 86, 95, 110},
       kit::kMultiLine | kit::kVerticalScroll},
      {21, ControlKind::ComboBox, "", {100, 82, 155, 120}, kit::kSorted | kit::kVerticalScroll},
      {22, ControlKind::PushButton, "Hidden", {5, 112, 40, 120}, kit::kHidden},
      {23, ControlKind::PushButton, "Off", {45, 112, 80, 120}, kit::kDisabled},
  };
  return t;
}

const kit::Image& TwoPixelIcon() {
  // Two pixels by one, three bytes for each pixel. The icon is handed over by address, and static
  // storage keeps that address good for the rest of the run.
  static const kit::Image icon{2, 1, {255, 0, 0, 0, 0, 255}};
  return icon;
}

class WidgetsTest : public QtFixture {
 protected:
  // The base fixture goes first, so that its preparations are in place before any widget is made.
  // Show() matters as well: Qt calls a child visible only while its ancestors are shown.
  void SetUp() override {
    QtFixture::SetUp();
    dialog = std::make_unique<kit::DialogFrame>(nullptr, EveryKindTemplate());
    dialog->Show();
  }
  void TearDown() override {
    // The reverse of SetUp: the dialog and its widgets go before the base fixture cleans up. Left
    // to the member's destructor, they would go after it.
    dialog.reset();
    QtFixture::TearDown();
  }
  // The id must be one of the dialog's controls, because the result of FindControl is dereferenced
  // unchecked.
  QWidget* WidgetFor(int id) { return kit::qt::WidgetOf(*dialog->FindControl(id)); }

  std::unique_ptr<kit::DialogFrame> dialog;
};

TEST_F(WidgetsTest, EveryControlBecomesAWidgetOfItsKindAtItsPixelPlace) {
  struct Case {
    int id;
    const char* widgetClass;
  };
  const Case cases[] = {{10, "QPushButton"},  {11, "QPushButton"},    {12, "QCheckBox"},
                        {13, "QRadioButton"}, {14, "QGroupBox"},      {15, "QLabel"},
                        {16, "QLabel"},       {17, "QLabel"},         {18, "QFrame"},
                        {19, "QLineEdit"},    {20, "QPlainTextEdit"}, {21, "QWidget"},
                        {22, "QPushButton"},  {23, "QPushButton"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QWidget* widget = WidgetFor(c.id);
    ASSERT_NE(widget, nullptr);
    // inherits() accepts derived classes too, so "QWidget" for the combo box 21 holds for any
    // widget. What that widget is made of is checked with the styles.
    EXPECT_TRUE(widget->inherits(c.widgetClass)) << widget->metaObject()->className();
    EXPECT_EQ(widget->geometry(), ExpectedPixels(dialog->FindControl(c.id)->Rectangle()));
  }
}

TEST_F(WidgetsTest, DialogHasTheTemplatesCaptionAndFixedClientSize) {
  auto* window = WidgetAs<QDialog>(*dialog);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Every Kind"));
  EXPECT_EQ(QApplication::font().pointSize(), 9) << "the dialog font";
  EXPECT_TRUE(window->isVisible());
  const QRect client = ExpectedPixels(kit::Rect{0, 0, 160, 122});
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(window->minimumSize(), client.size());
  EXPECT_EQ(window->maximumSize(), client.size());
  EXPECT_EQ(WidgetFor(10)->parentWidget()->geometry(), client) << "no menu: the client area is all";
}

TEST_F(WidgetsTest, WidgetsShowTheTemplatesStyles) {
  EXPECT_TRUE(qobject_cast<QPushButton*>(WidgetFor(10))->isDefault());
  EXPECT_FALSE(qobject_cast<QPushButton*>(WidgetFor(11))->isDefault());
  // Qt radio buttons exclude their siblings by default, which would compete with the kit's own
  // handling of groups.
  EXPECT_FALSE(qobject_cast<QRadioButton*>(WidgetFor(13))->autoExclusive()) << "the kit decides";
  // alignment() holds vertical bits as well; the mask leaves the horizontal ones to compare.
  EXPECT_EQ(qobject_cast<QLabel*>(WidgetFor(15))->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  EXPECT_EQ(qobject_cast<QLabel*>(WidgetFor(16))->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  EXPECT_EQ(qobject_cast<QLabel*>(WidgetFor(17))->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
  // The single "&" that marks the mnemonic is dropped, and "&&" becomes one "&".
  EXPECT_EQ(qobject_cast<QLabel*>(WidgetFor(17))->text(), QStringLiteral("Left & more"));
  EXPECT_FALSE(qobject_cast<QLabel*>(WidgetFor(17))->wordWrap()) << "one line: show what fits";
  EXPECT_EQ(qobject_cast<QFrame*>(WidgetFor(18))->frameShape(), QFrame::Box);
  EXPECT_TRUE(qobject_cast<QLineEdit*>(WidgetFor(19))->isReadOnly());
  auto* lines = qobject_cast<QPlainTextEdit*>(WidgetFor(20));
  // The kit text separates lines with "\r\n", while toPlainText() gives "\n".
  EXPECT_EQ(lines->toPlainText(), QStringLiteral("two\nlines"));
  EXPECT_EQ(lines->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The combo box is a plain widget around a line edit and a list, so its parts are found as
  // children.
  EXPECT_NE(WidgetFor(21)->findChild<QLineEdit*>(), nullptr);
  EXPECT_TRUE(WidgetFor(21)->findChild<QListWidget*>()->isVisible()) << "the list is always shown";
  // This tells something only because the dialog itself is shown; in a hidden dialog isVisible()
  // is false for each child.
  EXPECT_FALSE(WidgetFor(22)->isVisible());
  EXPECT_FALSE(WidgetFor(23)->isEnabled());
}

TEST_F(WidgetsTest, WidgetsFollowTheKitObjects) {
  struct Case {
    const char* what;
    // `change` acts on the kit object and `shown` reads the Qt widget, so a case passes only when
    // the change has travelled from one to the other.
    std::function<void(kit::DialogFrame&)> change;
    std::function<bool(kit::DialogFrame&)> shown;
  };
  auto button = [](kit::DialogFrame& d) {
    return qobject_cast<QPushButton*>(kit::qt::WidgetOf(*d.FindControl(11)));
  };
  // The focus case asks the window for its focusWidget(), which Qt keeps even while the window is
  // not the active one, so the case does not depend on the desktop.
  const Case cases[] = {
      {"text", [](kit::DialogFrame& d) { d.FindControl(11)->SetText("Halt"); },
       [&](kit::DialogFrame& d) { return button(d)->text() == QStringLiteral("Halt"); }},
      {"disabled", [](kit::DialogFrame& d) { d.FindControl(11)->Disable(); },
       [&](kit::DialogFrame& d) { return !button(d)->isEnabled(); }},
      {"hidden", [](kit::DialogFrame& d) { d.FindControl(11)->Hide(); },
       [&](kit::DialogFrame& d) { return !button(d)->isVisible(); }},
      {"moved",
       [](kit::DialogFrame& d) {
         d.FindControl(11)->SetRectangle({60, 40, 100, 60});
       },
       [&](kit::DialogFrame& d) {
         return button(d)->geometry() == ExpectedPixels({60, 40, 100, 60});
       }},
      {"caption", [](kit::DialogFrame& d) { d.SetCaption("Renamed"); },
       [](kit::DialogFrame& d) {
         return kit::qt::WidgetOf(d)->windowTitle() == QStringLiteral("Renamed");
       }},
      {"read-only", [](kit::DialogFrame& d) { d.Get<kit::EditBox>(19).SetReadOnly(false); },
       [](kit::DialogFrame& d) { return !WidgetAs<QLineEdit>(*d.FindControl(19))->isReadOnly(); }},
      {"edit text", [](kit::DialogFrame& d) { d.FindControl(20)->SetText("a\r\nb\r\nc"); },
       [](kit::DialogFrame& d) {
         return WidgetAs<QPlainTextEdit>(*d.FindControl(20))->toPlainText() ==
                QStringLiteral("a\nb\nc");
       }},
      {"focus", [](kit::DialogFrame& d) { d.FindControl(11)->SetFocus(); },
       [&](kit::DialogFrame& d) { return button(d)->window()->focusWidget() == button(d); }},
      {"icon", [](kit::DialogFrame& d) { d.SetIcon(&TwoPixelIcon()); },
       [](kit::DialogFrame& d) { return !kit::qt::WidgetOf(d)->windowIcon().isNull(); }},
      {"sent to back", [](kit::DialogFrame& d) { d.FindControl(11)->SendToBack(); },
       [&](kit::DialogFrame& d) {
         // Qt keeps sibling widgets in stacking order, the lowest first. Control 10 precedes 11 in
         // the template, so button 11 is not first until it is sent back.
         return button(d)->parentWidget()->children().first() == button(d);
       }},
      {"dialog hidden", [](kit::DialogFrame& d) { d.Hide(); },
       [](kit::DialogFrame& d) { return !kit::qt::WidgetOf(d)->isVisible(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog for each case: hiding or disabling button 11 in one would spoil the next.
    kit::DialogFrame fresh(nullptr, EveryKindTemplate());
    fresh.Show();
    // Without this check a case whose condition already holds at the start would pass though
    // nothing followed the change.
    EXPECT_FALSE(c.shown(fresh)) << "shown before the change";
    c.change(fresh);
    EXPECT_TRUE(c.shown(fresh));
  }
}

TEST_F(WidgetsTest, OneLineLabelTooNarrowForItsTextGrowsAwayFromItsAlignedEdge) {
  struct Case {
    unsigned style;
    const char* what;
    std::function<bool(const QRect& shown, const QRect& place)> keepsItsEdge;
  };
  const Case cases[] = {
      {kit::kStyleNone, "left",
       [](const QRect& s, const QRect& p) { return s.left() == p.left(); }},
      {kit::kAlignRight, "right",
       [](const QRect& s, const QRect& p) { return s.right() == p.right(); }},
      {kit::kAlignCenter, "centre",
       [](const QRect& s, const QRect& p) {
         // Centres are whole pixels, so an odd difference in width can shift them by one: 20
         // pixels from 0 have their centre at 9, and 33 pixels from -6 have theirs at 10.
         return std::abs(s.center().x() - p.center().x()) <= 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::DialogTemplate t = EveryKindTemplate();
    const kit::Rect narrow{120, 100, 140, 108};
    // The label is the dialog's one control, 20 units wide, far too narrow for this text.
    t.controls = {{30, ControlKind::Label, "A label much wider than its place", narrow, c.style}};
    kit::DialogFrame labels(nullptr, t);
    labels.Show();
    auto* label = WidgetAs<QLabel>(*labels.FindControl(30));
    const QRect place = ExpectedPixels(narrow);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    EXPECT_TRUE(c.keepsItsEdge(label->geometry(), place));

    // The label must return to the template's place, so growth has to be worked out from that
    // place and not from the present geometry. The same QLabel is read again, so SetText must keep
    // the widget.
    labels.FindControl(30)->SetText("Fits");
    EXPECT_EQ(label->geometry(), place) << "a text that fits keeps the template's place";
  }
}

TEST_F(WidgetsTest, ControlsAddedLaterGetTheirWidgetsAndDroppedPeersTakeThem) {
  // The dialog is already shown here, so the edit box must have its widget without another Show().
  auto& edit = dialog->Attach<kit::EditBox>(19, nullptr);
  ASSERT_NE(WidgetAs<QLineEdit>(edit), nullptr);
  EXPECT_EQ(WidgetAs<QLineEdit>(edit)->geometry(), ExpectedPixels(edit.Rectangle()));
  // A QPointer turns null when its widget is destroyed. No event loop runs before the check, so a
  // deletion put off with deleteLater() would fail it.
  QPointer<QWidget> window = kit::qt::WidgetOf(*dialog);
  dialog->DropPeers();
  EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace kit_qt_test
