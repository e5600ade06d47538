// Modal loops: a modal dialog started inside a drain ends when it is shut down, nested loops
// end in the order of their calls, and a message box returns the answer clicked in it.

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/dialog_frame.h"
#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

// Checks how modal loops start, nest and end, and how a message box turns a click into an answer.
// RunModal and MessageBox block their caller, so what is to happen inside them is queued
// beforehand, with zero-delay timers or WhenModal, and runs once the loop handles events. The
// dialog tests end with ModalDepth() back at 0, and two of them record the order of steps in a
// log.
kit::DialogTemplate EmptyTemplate(int id, const char* caption) {
  kit::DialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.size = {80, 40};
  return t;
}

using ModalTest = QtFixture;

TEST_F(ModalTest, ModalDialogStartedInsideADrainEndsWhenShutDown) {
  kit::DialogFrame dialog(nullptr, EmptyTemplate(960, "Inner"));
  std::vector<std::string> log;
  QTimer::singleShot(0, [&] {
    // Queued before RunModal blocks, so it fires inside the modal loop; placed after that call, it
    // would not be queued until the loop had ended.
    QTimer::singleShot(0, [&] {
      QWidget* window = kit::qt::WidgetOf(dialog);
      // The checks feed the log rather than assert, so Shutdown() is reached whatever they find
      // and the loop can end.
      if (window && window->isVisible() && window->windowModality() == Qt::ApplicationModal &&
          platform.ModalDepth() == 1) {
        log.push_back("shown application-modal");
      }
      dialog.Shutdown();
    });
    dialog.RunModal();
    log.push_back("returned");
  });
  platform.DrainMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"shown application-modal", "returned"}));
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_FALSE(kit::qt::WidgetOf(dialog)->isVisible());
  EXPECT_EQ(platform.ModalDepth(), 0);
}

TEST_F(ModalTest, OuterLoopShutDownFirstReturnsAfterTheInnerOne) {
  kit::DialogFrame outer(nullptr, EmptyTemplate(961, "Outer"));
  kit::DialogFrame inner(&outer, EmptyTemplate(962, "Inner"));
  std::vector<std::string> log;
  QTimer::singleShot(0, [&] {    // in the outer loop
    QTimer::singleShot(0, [&] {  // in the inner loop
      // The RunModal call of outer lies beneath that of inner on the stack, so it cannot return
      // yet; its shutdown has to be remembered until inner is done.
      outer.Shutdown();
      log.push_back("outer shut down");
      // One more turn of the inner loop, at depth 2, shows that shutting down outer did not end
      // inner as well.
      QTimer::singleShot(0, [&] {
        if (inner.InModalLoop() && platform.ModalDepth() == 2) log.push_back("inner still runs");
        inner.Shutdown();
      });
    });
    inner.RunModal();
    log.push_back("inner returned");
  });
  outer.RunModal();
  log.push_back("outer returned");
  EXPECT_EQ(log, (std::vector<std::string>{"outer shut down", "inner still runs", "inner returned",
                                           "outer returned"}));
  EXPECT_EQ(platform.ModalDepth(), 0);
}

TEST_F(ModalTest, DialogShutDownWhileBeingShownRunsNoLoop) {
  class ClosesWhenShown : public kit::DialogFrame {
   public:
    ClosesWhenShown() : kit::DialogFrame(nullptr, EmptyTemplate(963, "Quick")) {}
    void Show(bool show) override {
      kit::DialogFrame::Show(show);
      // InModalLoop() is already true when RunModal shows the dialog, so this shuts it down before
      // the loop starts; RunModal has to notice that after Show returns.
      if (show && InModalLoop()) Shutdown();
    }
  };
  ClosesWhenShown dialog;
  dialog.RunModal();  // would never return if a loop were started
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_EQ(platform.ModalDepth(), 0);
}

TEST_F(ModalTest, MessageBoxReturnsTheAnswerClicked) {
  struct Case {
    kit::Buttons buttons;
    kit::Icon icon;
    QMessageBox::StandardButtons shownButtons;
    QMessageBox::Icon shownIcon;
    QMessageBox::StandardButton click;
    kit::Answer answer;
  };
  const Case cases[] = {
      {kit::Buttons::YesNo, kit::Icon::Question, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Question, QMessageBox::Yes, kit::Answer::Yes},
      {kit::Buttons::YesNo, kit::Icon::Stop, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Critical, QMessageBox::No, kit::Answer::No},
      {kit::Buttons::Ok, kit::Icon::Exclamation, QMessageBox::Ok, QMessageBox::Warning,
       QMessageBox::Ok, kit::Answer::Ok},
      {kit::Buttons::OkCancel, kit::Icon::Information, QMessageBox::Ok | QMessageBox::Cancel,
       QMessageBox::Information, QMessageBox::Cancel, kit::Answer::Cancel},
      {kit::Buttons::YesNoCancel, kit::Icon::None,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon,
       QMessageBox::Cancel, kit::Answer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.click));
    // The expectations on the box sit in a callback, so without this flag they could be skipped
    // unnoticed if no box came up.
    bool looked = false;
    WhenModal<QMessageBox>([&](QMessageBox& box) {
      looked = true;
      EXPECT_EQ(box.windowTitle(), QStringLiteral("Kormidex:  Error"));
      EXPECT_EQ(box.text(), QStringLiteral("Line one.\n\nLine two."));
      EXPECT_EQ(box.standardButtons(), c.shownButtons);
      EXPECT_EQ(box.icon(), c.shownIcon);
      EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
      // Last, because the click closes the box and lets MessageBox return.
      box.button(c.click)->click();
    });
    EXPECT_EQ(platform.MessageBox("Line one.\n\nLine two.", "Kormidex:  Error", c.buttons, c.icon),
              c.answer);
    EXPECT_TRUE(looked);
  }
}

TEST_F(ModalTest, MessageBoxClosedWithoutAButtonAnswersNoOrCancel) {
  struct Case {
    kit::Buttons buttons;
    kit::Answer answer;
  };
  // Closing gives the answer of the button QMessageBox treats as escape: Cancel where there is
  // one, else No, and a lone Ok counts as Ok.
  const Case cases[] = {{kit::Buttons::YesNo, kit::Answer::No},
                        {kit::Buttons::OkCancel, kit::Answer::Cancel},
                        {kit::Buttons::YesNoCancel, kit::Answer::Cancel},
                        {kit::Buttons::Ok, kit::Answer::Ok}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    WhenModal<QMessageBox>([](QMessageBox& box) { box.close(); });
    EXPECT_EQ(platform.MessageBox("Closed?", "Caption", c.buttons, kit::Icon::Question), c.answer);
  }
}

}  // namespace
}  // namespace kit_qt_test
