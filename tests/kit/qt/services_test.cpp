// The Qt platform's services: the help viewer, the wait cursor, the file forms' settings and
// the start of a program.

#include <QAbstractButton>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextBrowser>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

namespace fs = std::filesystem;

class ServicesTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    startDir = fs::current_path();
    folder = fs::temp_directory_path() / ("kormidex_qt_services_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    fs::current_path(startDir);
    fs::remove_all(folder);
    QtFixture::TearDown();
  }
  fs::path startDir;
  fs::path folder;
};

TEST_F(ServicesTest, HelpShowsThePageOfItsFileAndQuitClosesIt) {
  platform.SetHelpSource([](const std::string& file) -> std::optional<std::string> {
    if (file != "KORMIDEX.HLP") return std::nullopt;
    return "<html><head><title>Kormidex Help</title></head><body><p>Open a list.</p></body></html>";
  });
  struct Case {
    const char* file;
    const char* title;
    const char* says;
  };
  const Case cases[] = {{"KORMIDEX.HLP", "Kormidex Help", "Open a list."},
                        {"ABOUT.HLP", "ABOUT.HLP", "The help page ABOUT.HLP is not there."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    platform.Help(c.file, kit::HelpCommand::Contents);
    QTextBrowser* viewer = platform.Viewer().Window();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_TRUE(viewer->toPlainText().contains(QString::fromUtf8(c.says))) << viewer->toPlainText().toStdString();
  }
  platform.Help("KORMIDEX.HLP", kit::HelpCommand::Quit);
  EXPECT_EQ(platform.Viewer().Window(), nullptr);
}

TEST_F(ServicesTest, WaitCursorOverridesUntilTheArrowReturns) {
  EXPECT_EQ(platform.SetCursor(kit::Cursor::Wait), kit::Cursor::Arrow);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_EQ(platform.SetCursor(kit::Cursor::Wait), kit::Cursor::Wait);
  EXPECT_EQ(platform.SetCursor(kit::Cursor::Arrow), kit::Cursor::Wait);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "one override, restored once";
}

TEST_F(ServicesTest, SaveFormTakesTheRequestsSettings) {
  kit::SaveFileRequest request;
  request.title = "Kormidex: Specify Log File";
  request.initialName = (folder / "RUN.LOG").string();
  request.defaultExtension = "LOG";
  request.filters = {{"Log Files (*.log)", "*.log"}, {"All Files (*.*)", "*.*"}};
  request.selectedFilter = 1;
  WhenModal<QFileDialog>([&](QFileDialog& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kormidex: Specify Log File"));
    EXPECT_EQ(form.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(form.nameFilters(), (QStringList{QStringLiteral("Log Files (*.log)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(form.selectedNameFilter(), QStringLiteral("All Files (*)"));
    EXPECT_EQ(form.defaultSuffix(), QStringLiteral("LOG"));
    EXPECT_FALSE(form.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(form.selectedFiles().value(0), QString::fromStdString(request.initialName));
    form.reject();
  });
  EXPECT_EQ(platform.SaveFileForm(request), std::nullopt);
  EXPECT_EQ(fs::current_path(), startDir) << "a cancelled form leaves the directory";
}

TEST_F(ServicesTest, SaveFormRefusesAFolderThatDoesNotExist) {
  kit::SaveFileRequest request;
  request.title = "Save";
  const fs::path missing = folder / "missing" / "OUT.TXT";
  const fs::path good = folder / "OUT.TXT";
  bool warned = false;
  WhenModal<QFileDialog>([&](QFileDialog& form) {
    WhenModal<QMessageBox>([&](QMessageBox& warning) {
      warned = warning.text().contains(QStringLiteral("does not exist"));
      warning.button(QMessageBox::Ok)->click();
    });
    QDialog& asDialog = form;  // QFileDialog hides the accept it overrides
    form.selectFile(QString::fromStdString(missing.string()));
    asDialog.accept();
    EXPECT_TRUE(form.isVisible()) << "the form stays open";
    form.selectFile(QString::fromStdString(good.string()));
    asDialog.accept();
  });
  EXPECT_EQ(platform.SaveFileForm(request), good.string());
  EXPECT_TRUE(warned);
}

TEST_F(ServicesTest, OpenFormStartsOnTheInitialPatternsFilter) {
  kit::OpenFileRequest request;
  request.title = "Kormidex: Specify Viewer";
  request.initialName = "*.exe";
  request.filters = {{"Executable (*.exe)", "*.exe"}, {"All (*.*)", "*.*"}};
  WhenModal<QFileDialog>([](QFileDialog& form) {
    EXPECT_EQ(form.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(form.nameFilters(), (QStringList{QStringLiteral("Executable (*.exe)"), QStringLiteral("All (*)")}));
    EXPECT_EQ(form.selectedNameFilter(), QStringLiteral("Executable (*.exe)"));
    form.reject();
  });
  EXPECT_EQ(platform.OpenFileForm(request), std::nullopt);
}

TEST_F(ServicesTest, StartProgramOfAnExistingProgramSucceeds) {
  EXPECT_GE(platform.StartProgram("true 'one argument' two"), 32u);
}

}  // namespace
}  // namespace kit_qt_test
