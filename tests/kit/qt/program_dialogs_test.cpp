// The program's own dialogs under the Qt back end, as a user meets them: the threshold dialog
// starts on Close with Enter and Escape as its keys, the review dialog's matching words show
// from their first word beside a label that is not covered, and the main window's four name
// fields and phase words are drawn in legible colours.

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/run_options.h"
#include "kit/edit_box.h"
#include "kit/static_text.h"
#include "qt_test_support.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/ids/threshold_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "ui/dup_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/thr_dlg.h"

namespace kit_qt_test {
namespace {

namespace fs = std::filesystem;

QColor Q(kit::Color c) { return QColor(c.red, c.green, c.blue); }

// Returns once the press has been handled. A key that the widget ignores passes on to its parents,
// as Qt does with key events.
void Press(QWidget& widget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
}

using ProgramDialogsTest = QtFixture;

TEST_F(ProgramDialogsTest, ThresholdStartsOnCloseWhereEnterAndEscapeKeepTheChange) {
  using namespace threshold_ids;
  struct Case {
    Qt::Key key;
    int expected;  // after -5% from 50
  };
  const Case cases[] = {{Qt::Key_Return, 45}, {Qt::Key_Enter, 45}, {Qt::Key_Escape, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RunOptions options;
    ThrDlg dialog(nullptr, options);
    // Has to be queued before RunModal, which blocks until the dialog closes. The lambda may refer
    // to this round's locals because it runs inside that call.
    WhenModal<QDialog>([&](QDialog& window) {
      QWidget* focused = window.focusWidget();
      ASSERT_NE(focused, nullptr);
      EXPECT_EQ(focused, kit::qt::WidgetOf(*dialog.FindControl(kClose)));
      EXPECT_TRUE(WidgetAs<QPushButton>(*dialog.FindControl(kClose))->isDefault());
      WidgetAs<QPushButton>(*dialog.FindControl(kMinusFive))->click();
      // The focus is still where it was, since click() works the button without moving it.
      Press(*focused, c.key);
      // Without this way out, a key that fails to close the dialog would leave RunModal waiting
      // and hang the test program.
      if (dialog.InModalLoop()) {
        ADD_FAILURE() << "the key left the dialog open";
        dialog.Shutdown();
      }
    });
    dialog.RunModal();
    // One click takes 5 off the 50, so 45 after Escape shows that this key closes the dialog
    // without undoing the change.
    EXPECT_EQ(dialog.Thresh(), c.expected);
  }
}

TEST_F(ProgramDialogsTest, ReviewShowsTheMatchingWordsFromTheFirstBesideAWholeLabel) {
  using namespace review_ids;
  DupDlg dialog(nullptr);
  dialog.Show();
  dialog.matchWords =
      "MARY SMITH 12 OAK STREET SPRINGFIELD IL 62701 APARTMENT 4B SECOND FLOOR REAR";
  dialog.SetDupW();
  const std::string percent = "100%" + res::String(res::kStrMatchOnWords);
  dialog.Get<kit::StaticText>(kPercentText).SetText(percent);
  auto* words = WidgetAs<QLineEdit>(*dialog.FindControl(kWordsField));
  auto* label = WidgetAs<QLabel>(*dialog.FindControl(kPercentText));
  ASSERT_NE(words, nullptr);
  ASSERT_NE(label, nullptr);
  // The next check needs this: in a field wide enough for its text the cursor's place would not
  // matter. Setting a QLineEdit's text leaves the cursor at the end, which scrolls a long text to
  // its last words.
  EXPECT_GT(words->fontMetrics().horizontalAdvance(words->text()), words->width()) << "a long text";
  EXPECT_EQ(words->cursorPosition(), 0) << "the first word is in sight";
  const QString shown =
      QString::fromStdString("100%" + res::String(res::kStrMatchOnWords)).trimmed();
  // Measures the text and not the label widget, whose own width may reach further; blanks at the
  // end are trimmed, as covering them hides nothing. A label at 10 with 80 pixels of text needs
  // the field at 90 or beyond.
  EXPECT_LE(label->x() + label->fontMetrics().horizontalAdvance(shown), words->x())
      << "the field covers the label's colon";
}

// The main window in a folder of its own, as the program starts in one.
class MainWindowTest : public QtFixture {
 protected:
  // The folder becomes current before the dialog is built, so that relative paths used from then
  // on lead into it. The pattern is an array because mkdtemp writes the chosen name over the X's.
  void SetUp() override {
    QtFixture::SetUp();
    saved = fs::current_path();
    char pattern[] = "/tmp/kormidex-qt-main-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    fs::current_path(folder);
    std::ofstream(folder / "KORMIDEX.EXW").close();
    dialog = std::make_unique<KormidexDlg>(nullptr, kit::ThePlatform(), 1000);
    dialog->Show();
  }
  // The dialog goes first: the base class takes the platform away and then expects no window left,
  // and a member would be destroyed only after that. The folder is left before it is removed.
  void TearDown() override {
    dialog.reset();
    fs::current_path(saved);
    fs::remove_all(folder);
    QtFixture::TearDown();
  }
  // Qt paints a disabled widget from the palette's Disabled group, so the colour is read there.
  QColor NameColour(int id) {
    return WidgetAs<QLineEdit>(*dialog->FindControl(id))
        ->palette()
        .color(QPalette::Disabled, QPalette::Text);
  }

  fs::path saved, folder;
  std::unique_ptr<KormidexDlg> dialog;
};

TEST_F(MainWindowTest, NameFieldsAreDarkOnWhiteAndGreyOnlyWhileInactive) {
  using namespace main_ids;
  const QColor dark = Q(kit::kBlack);
  const QColor grey(128, 128, 128);
  // The steps build on one another in one dialog, so their order matters: dup is switched off in
  // the second and is still grey in the third, which toggles only the log.
  struct Step {
    const char* name;
    std::vector<int> toggles;  // menu commands
    QColor input, output, log, dup;
  };
  const Step steps[] = {
      {"at start the output is inactive", {}, dark, grey, dark, dark},
      {"output on, dup off", {kEnableOutput, kEnableDup}, dark, dark, dark, grey},
      {"log off", {kEnableLog}, dark, dark, grey, grey},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (int command : step.toggles) dialog->MenuCommand(command);
    EXPECT_EQ(NameColour(kInputName), step.input);
    EXPECT_EQ(NameColour(kOutputName), step.output);
    EXPECT_EQ(NameColour(kLogName), step.log);
    EXPECT_EQ(NameColour(kDupName), step.dup);
    // The background has to stay white in every step, also where the text turns grey.
    for (int id : {kInputName, kOutputName, kLogName, kDupName}) {
      EXPECT_EQ(WidgetAs<QLineEdit>(*dialog->FindControl(id))
                    ->palette()
                    .color(QPalette::Disabled, QPalette::Base),
                Q(kit::kWhite));
    }
  }
}

TEST_F(MainWindowTest, PhaseWordsAreDarkOnThePhasesColour) {
  auto* words = WidgetAs<QLabel>(dialog->PhaseText1());
  ASSERT_NE(words, nullptr);
  dialog->EnterPhase(RunPhase::kFillingMatrix);
  EXPECT_EQ(words->text(), QStringLiteral("Filling"));
  EXPECT_EQ(words->palette().color(QPalette::WindowText), Q(kit::kBlack));
  EXPECT_EQ(words->palette().color(QPalette::Window), Q(dialog->PhaseColor()));
  // Pins the colour itself; the line above only shows that label and dialog agree.
  EXPECT_EQ(dialog->PhaseColor(), (kit::Color{210, 210, 0}));
  dialog->ClearDisplay();
  EXPECT_EQ(words->palette().color(QPalette::Window), Q(kit::kWhite)) << "no phase, no colour";
}

}  // namespace
}  // namespace kit_qt_test
