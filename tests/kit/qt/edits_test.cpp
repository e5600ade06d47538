// Edit fields and the simple combo box: typing is offered to the kit window first and reaches
// the kit text, an IntEdit's picture limits what can be typed, the combo's list mirrors the
// kit's entries and selection, and static and edit controls take the colours their dialog
// answers.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/combo_box.h"
#include "kit/dialog_frame.h"
#include "kit/edit_box.h"
#include "kit/int_edit.h"
#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

using kit::ControlKind;

constexpr kit::Color kGrey66{66, 66, 66};
constexpr kit::Color kPhase{200, 0, 0};

// Label 45 is the one the dialog gives no colours, to compare with 44; edit 46 is disabled, which
// Qt paints from a separate colour group.
kit::DialogTemplate FieldsTemplate() {
  kit::DialogTemplate t;
  t.id = 990;
  t.caption = "Fields";
  t.size = {160, 120};
  t.controls = {
      {40, ControlKind::Edit, "", {5, 5, 95, 17}, kit::kStyleNone},
      {41, ControlKind::Edit, "", {5, 20, 95, 44}, kit::kMultiLine},
      {42, ControlKind::Edit, "", {5, 48, 40, 60}, kit::kStyleNone},
      {43, ControlKind::ComboBox, "", {100, 5, 155, 60}, kit::kSorted},
      {44, ControlKind::Label, "phase", {5, 64, 60, 72}, kit::kStyleNone},
      {45, ControlKind::Label, "plain", {5, 74, 60, 82}, kit::kStyleNone},
      {46, ControlKind::Edit, "name", {5, 84, 95, 96}, kit::kReadOnly | kit::kDisabled},
  };
  return t;
}

// Refuses the letter x, as a window that swallows keys does; remembers every key offered.
class PickyEdit : public kit::EditBox {
 public:
  using kit::EditBox::EditBox;
  int Ch(const kit::KeyEvent& key) override {
    offered.push_back(key);
    // 1 means the key is used up and goes no further, 0 lets the field take it.
    return key.code == kit::KeyCode::Character && key.character == 'x' ? 1 : 0;
  }
  std::vector<kit::KeyEvent> offered;
};

// Answers the colour requests of labels 44 and the edit 46, as the main dialog does.
class ColourDialog : public kit::DialogFrame {
 public:
  ColourDialog() : kit::DialogFrame(nullptr, FieldsTemplate()) {}
  int Dispatch(kit::Event& event) override {
    // A request without a control gets id 0, which matches neither 44 nor 46 and goes unanswered.
    const int id = event.control ? event.control->Id() : 0;
    if (event.kind != kit::EventKind::ColorRequest || (id != 44 && id != 46)) return 0;
    event.textColor = id == 44 ? phaseColor : kGrey66;
    event.background = kit::kWhite;
    event.answered = true;
    return 1;
  }
  // Read anew at each request, so a test can change it and see when the controls ask again.
  kit::Color phaseColor = kPhase;
};

QColor Q(kit::Color c) { return QColor(c.red, c.green, c.blue); }

class EditsTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    dialog = std::make_unique<ColourDialog>();
    line = &dialog->Attach<PickyEdit>(40, nullptr);
    lines = &dialog->Attach<PickyEdit>(41, nullptr);
    number = &dialog->Attach<kit::IntEdit>(42, &value, "###");
    dialog->Show();
  }
  void TearDown() override {
    dialog.reset();
    QtFixture::TearDown();
  }
  kit::ComboBox& Combo() { return dialog->Get<kit::ComboBox>(43); }
  // The combo's widget holds a list and an entry field as children; findChild looks them up by
  // type on each call and gives null if there is none.
  QListWidget* List() { return kit::qt::WidgetOf(Combo())->findChild<QListWidget*>(); }
  QLineEdit* Entry() { return kit::qt::WidgetOf(Combo())->findChild<QLineEdit*>(); }

  std::unique_ptr<ColourDialog> dialog;
  // These point into the dialog and are invalid once TearDown resets it.
  PickyEdit* line = nullptr;
  PickyEdit* lines = nullptr;
  kit::IntEdit* number = nullptr;
  int value = 7;
};

TEST_F(EditsTest, TypingIsOfferedKeyByKeyAndReachesTheKitText) {
  TypeInto(*WidgetAs<QLineEdit>(*line), QStringLiteral("axb"));
  EXPECT_EQ(line->Text(), "ab");
  EXPECT_EQ(WidgetAs<QLineEdit>(*line)->text(), QStringLiteral("ab")) << "the x was swallowed";
  ASSERT_EQ(line->offered.size(), 3u);
  EXPECT_EQ(line->offered[1].character, 'x');

  TypeInto(*WidgetAs<QPlainTextEdit>(*lines), QStringLiteral("a\nb"));
  // The widget's single newline becomes CR LF in the kit, and the key is offered as Enter, not as
  // a character.
  EXPECT_EQ(lines->Text(), "a\r\nb") << "kit lines end in CR LF";
  ASSERT_EQ(lines->offered.size(), 3u);
  EXPECT_EQ(lines->offered[1].code, kit::KeyCode::Enter);
}

TEST_F(EditsTest, KitTextShowsWithoutCountingAsTyping) {
  line->SetText("shown");
  lines->SetText("one\r\ntwo");
  EXPECT_EQ(WidgetAs<QLineEdit>(*line)->text(), QStringLiteral("shown"));
  EXPECT_EQ(WidgetAs<QPlainTextEdit>(*lines)->toPlainText(), QStringLiteral("one\ntwo"));
  EXPECT_TRUE(line->offered.empty());
  // The widget holds a bare newline, so a display that counted as typing could write the text back
  // changed.
  EXPECT_EQ(lines->Text(), "one\r\ntwo");
}

TEST_F(EditsTest, PictureLimitsWhatCanBeTyped) {
  auto* field = WidgetAs<QLineEdit>(*number);
  EXPECT_EQ(field->text(), QStringLiteral("7"));
  EXPECT_EQ(field->maxLength(), 3);
  field->selectAll();
  // The selected 7 is replaced by 1, the picture refuses a, 2 and 3 fill the three places, and 4
  // and 5 no longer fit.
  TypeInto(*field, QStringLiteral("1a2345"));
  EXPECT_EQ(number->Text(), "123");
  number->StoreData();
  EXPECT_EQ(value, 123);
}

TEST_F(EditsTest, ComboListMirrorsTheKitsEntriesAndSelection) {
  Combo().Add("beta");
  Combo().Add("Alpha");
  Combo().Add("gamma");
  ASSERT_EQ(List()->count(), 3);
  EXPECT_EQ(List()->item(0)->text(), QStringLiteral("Alpha"));
  EXPECT_EQ(List()->item(1)->text(), QStringLiteral("beta"));

  // Sorted, the entries are Alpha, beta, gamma, so 2 is gamma; a selection made in code moves the
  // list row but fills in no text.
  Combo().Select(2);
  EXPECT_EQ(List()->currentRow(), 2);
  EXPECT_EQ(Combo().Text(), "") << "the program's selection leaves the field alone";

  List()->setCurrentRow(1);  // as a user's pick
  EXPECT_EQ(Combo().Selection(), 1);
  EXPECT_EQ(Combo().Text(), "beta");
  EXPECT_EQ(Entry()->text(), QStringLiteral("beta"));

  // This removes the selected entry, so kit and list must both end with no selection rather than
  // slide to gamma.
  Combo().RemoveAt(1);
  EXPECT_EQ(List()->count(), 2);
  EXPECT_EQ(Combo().Selection(), -1);
  EXPECT_TRUE(List()->selectedItems().isEmpty());

  Combo().Clear();
  // Typing then replaces whatever the field holds; "THE" needs no matching entry.
  Entry()->selectAll();
  TypeInto(*Entry(), QStringLiteral("THE"));
  EXPECT_EQ(Combo().Text(), "THE");
}

TEST_F(EditsTest, ControlsShowTheColoursTheirDialogAnswers) {
  auto* phase = WidgetAs<QLabel>(*dialog->FindControl(44));
  auto* plain = WidgetAs<QLabel>(*dialog->FindControl(45));
  auto* name = WidgetAs<QLineEdit>(*dialog->FindControl(46));
  EXPECT_EQ(phase->palette().color(QPalette::WindowText), Q(kPhase));
  EXPECT_EQ(phase->palette().color(QPalette::Window), Q(kit::kWhite));
  EXPECT_TRUE(phase->autoFillBackground());
  // Qt sets this attribute when a widget is given a palette of its own, so unset means that the
  // peer left the label's colours alone.
  EXPECT_FALSE(plain->testAttribute(Qt::WA_SetPalette)) << "unanswered: default colours";
  EXPECT_FALSE(name->isEnabled());
  // Qt takes a disabled widget's colours from the Disabled group, so the answer has to be written
  // there as well.
  EXPECT_EQ(name->palette().color(QPalette::Disabled, QPalette::Text), Q(kGrey66))
      << "a disabled field keeps the answered colour";
  EXPECT_EQ(name->palette().color(QPalette::Disabled, QPalette::Base), Q(kit::kWhite));

  dialog->phaseColor = kit::kBlack;
  // Repaint makes the control ask its dialog again; below, SetText alone does the same.
  dialog->FindControl(44)->Repaint();
  EXPECT_EQ(phase->palette().color(QPalette::WindowText), Q(kit::kBlack));
  dialog->phaseColor = kGrey66;
  dialog->FindControl(44)->SetText("Writing");
  EXPECT_EQ(phase->palette().color(QPalette::WindowText), Q(kGrey66));
}

}  // namespace
}  // namespace kit_qt_test
