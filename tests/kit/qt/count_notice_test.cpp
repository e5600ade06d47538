// Counting a text list on the Qt back end: the "Please Wait" notice is drawn before the count
// starts, and the file-type dialog is off the screen by then.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "answering_platform.h"
#include "qt_test_support.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/wait_sort_dialog_ids.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"

namespace kit_qt_test {
namespace {

namespace fs = std::filesystem;

// Notes each paint of the notice, and whether the file-type dialog was on the screen then.
class NoticePaints : public QObject {
 public:
  explicit NoticePaints(KormidexDlg& main) : main(main) { qApp->installEventFilter(this); }
  ~NoticePaints() override { qApp->removeEventFilter(this); }

  int paints = 0;
  bool fileTypeShown = false;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (event->type() == QEvent::Paint && widget && widget->isWindow() &&
        widget->windowTitle() == QStringLiteral("Please Wait")) {
      ++paints;
      QWidget* fileType = kit::qt::WidgetOf(main.FileTypeDialog());
      fileTypeShown = fileTypeShown || (fileType && fileType->isVisible());
    }
    return false;
  }

 private:
  KormidexDlg& main;
};

TEST(CountNoticeTest, PleaseWaitIsDrawnBeforeTheCountWithTheFileTypeDialogGone) {
  AnsweringPlatform platform;
  kit::SetPlatform(&platform);
  const fs::path saved = fs::current_path();
  char pattern[] = "/tmp/kormidex-qt-count-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  fs::current_path(folder);
  std::ofstream(folder / "KORMIDEX.EXW").close();
  platform.list = (folder / "list.txt").string();
  std::ofstream(platform.list) << "Ann Lee\n1 Elm St\n\nBob Roe\n2 Oak Rd\n";
  {
    KormidexDlg main(nullptr, platform, 1000);
    main.Show();
    NoticePaints notice(main);
    main.Click(main_ids::kOpenButton);  // counts at once: no drain comes before the count ends
    EXPECT_GE(notice.paints, 1);
    EXPECT_FALSE(notice.fileTypeShown);
  }
  fs::current_path(saved);
  fs::remove_all(folder);
  kit::SetPlatform(nullptr);
  EXPECT_EQ(WindowsLeft(), "");
}

}  // namespace
}  // namespace kit_qt_test
