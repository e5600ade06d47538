// The Qt platform's services: the help viewer (its pages, Close, Escape, Back and where it
// opens), the wait cursor, the file forms' settings and the start of a program.

#include <QAbstractButton>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

namespace fs = std::filesystem;

// Fixture for tests that open file forms or write files. The folder's name carries the process id,
// so test programs running at the same time don't share it. Tests of one process get the same path
// one after another, each finding it newly made because TearDown removes it.
class ServicesTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    // Taken before the test body runs, since a file form can change the working directory of the
    // whole process.
    startDir = fs::current_path();
    folder = fs::temp_directory_path() / ("kormidex_qt_services_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The directory goes back first. If the process still stood in the folder when it was removed,
    // the next SetUp's fs::current_path() would have no directory to report and would throw.
    fs::current_path(startDir);
    fs::remove_all(folder);
    QtFixture::TearDown();
  }
  fs::path startDir;
  fs::path folder;
};

// Two pages of the source: the manual, with a place further down and a link to the other.
std::optional<std::string> TwoPages(const std::string& file) {
  if (file == "KORMIDEX.HLP") {
    // The first link is a bare fragment, which stays on this page; the second names another file.
    // The Back test follows both kinds.
    return "<html><head><title>Kormidex Help</title></head><body><p>Open a list.</p>"
           "<p><a href=\"#keys\">Keyboard</a> <a href=\"ABOUT.HLP\">About</a></p>"
           "<h2 id=\"keys\">Keyboard</h2></body></html>";
  }
  if (file == "ABOUT.HLP")
    return "<html><head><title>About</title></head><body>About</body></html>";
  // Any other name has no page; the viewer then has to show its own notice and use the file name
  // as the title.
  return std::nullopt;
}

TEST_F(ServicesTest, HelpShowsThePageOfItsFileAndQuitClosesIt) {
  platform.SetHelpSource(TwoPages);
  struct Case {
    const char* file;
    const char* title;
    const char* says;
  };
  // There is no Quit between the two cases, so the second also checks that a later Help call
  // replaces the title and text of the page before it.
  const Case cases[] = {{"KORMIDEX.HLP", "Kormidex Help", "Open a list."},
                        {"MISSING.HLP", "MISSING.HLP", "The help page MISSING.HLP is not there."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    platform.Help(c.file, kit::HelpCommand::Contents);
    QWidget* window = platform.Viewer().Window();
    // Fatal, because the next lines dereference the window.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_TRUE(platform.Viewer().Page()->toPlainText().contains(QString::fromUtf8(c.says)));
  }
  platform.Help("KORMIDEX.HLP", kit::HelpCommand::Quit);
  EXPECT_EQ(platform.Viewer().Window(), nullptr);
}

// The help window's shortcut for `keys`, or null.
QShortcut* ShortcutFor(const kit::qt::HelpViewer& viewer, const QKeySequence& keys) {
  // findChildren searches the whole tree below the window, so a shortcut owned by a nested widget
  // is found too. The context must match as well as the keys: one that works only while a single
  // widget has the focus is passed over. The window must be open.
  for (QShortcut* shortcut : viewer.Window()->findChildren<QShortcut*>()) {
    if (shortcut->key() == keys && shortcut->context() == Qt::WindowShortcut) return shortcut;
  }
  return nullptr;
}

// The user presses `keys` in the help window: its window shortcut for them fires.
void Press(const kit::qt::HelpViewer& viewer, const QKeySequence& keys) {
  // Emitting the signal runs what is connected to the shortcut without a real key event, so the
  // window needs neither focus nor activation. A missing shortcut ends only this helper; the
  // calling test goes on with a recorded failure.
  QShortcut* shortcut = ShortcutFor(viewer, keys);
  ASSERT_NE(shortcut, nullptr) << keys.toString().toStdString();
  emit shortcut->activated();
}

TEST_F(ServicesTest, HelpWindowClosesByItsButtonOrEscape) {
  platform.SetHelpSource(TwoPages);
  struct Case {
    const char* how;
    std::function<void(const kit::qt::HelpViewer&)> close;
  };
  const Case cases[] = {
      {"Close button", [](const kit::qt::HelpViewer& viewer) { viewer.CloseButton()->click(); }},
      {"Escape",
       [](const kit::qt::HelpViewer& viewer) { Press(viewer, QKeySequence(Qt::Key_Escape)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Opened anew for each case, so the second case also checks that the viewer can build a window
    // after the first was destroyed.
    platform.Help("KORMIDEX.HLP", kit::HelpCommand::Contents);
    // A QPointer turns null when its widget is destroyed; a plain pointer would dangle and could
    // not be tested below.
    QPointer<QWidget> window = platform.Viewer().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(platform.Viewer().CloseButton()->text(), QStringLiteral("&Close"));
    c.close(platform.Viewer());
    // No event loop runs here, and a deleteLater() waits for one. Sending the deferred deletions
    // by hand makes the window go before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two separate facts: the widget is destroyed, and the viewer no longer hands out a pointer to
    // it.
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(platform.Viewer().Window(), nullptr);
  }
}

TEST_F(ServicesTest, HelpGoesBackFromALinkByButtonOrAltLeft) {
  platform.SetHelpSource(TwoPages);
  struct Case {
    const char* link;
    const char* title;  // after following the link
    std::function<void(const kit::qt::HelpViewer&)> back;
  };
  const auto button = [](const kit::qt::HelpViewer& viewer) { viewer.BackButton()->click(); };
  const auto altLeft = [](const kit::qt::HelpViewer& viewer) {
    Press(viewer, QKeySequence(Qt::ALT | Qt::Key_Left));
  };
  // In the last case the link leads to a place on the same page, so the title stays the same while
  // Back must still become enabled.
  const Case cases[] = {
      {"ABOUT.HLP", "About", button},
      {"ABOUT.HLP", "About", altLeft},
      {"#keys", "Kormidex Help", button},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.link));
    // Closing first gives each case a window without history; otherwise the pages of the case
    // before could leave Back enabled at the check below.
    platform.Help("KORMIDEX.HLP", kit::HelpCommand::Quit);
    platform.Help("KORMIDEX.HLP", kit::HelpCommand::Contents);
    const kit::qt::HelpViewer& viewer = platform.Viewer();
    EXPECT_FALSE(viewer.BackButton()->isEnabled()) << "nothing to go back to yet";
    // Stands for a click on the link. The address is resolved against the current page first, as
    // QTextBrowser does before it emits this signal.
    emit viewer.Page()->anchorClicked(
        viewer.Page()->source().resolved(QUrl(QString::fromUtf8(c.link))));
    EXPECT_EQ(viewer.Window()->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_TRUE(viewer.BackButton()->isEnabled());
    c.back(viewer);
    EXPECT_EQ(viewer.Page()->source().path(), QStringLiteral("KORMIDEX.HLP"));
    EXPECT_EQ(viewer.Window()->windowTitle(), QStringLiteral("Kormidex Help"));
  }
  platform.Help("KORMIDEX.HLP", kit::HelpCommand::Quit);
}

TEST_F(ServicesTest, HelpOpensCentredOnTheModalWindow) {
  // Away from the screen's middle, with room around it for the viewer.
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner;
  // The owner's centre lies 9 pixels right of and 9 below the screen's: -140 + 149 and -90 + 99. A
  // viewer centred on the screen would thus be about 18 off by manhattanLength and miss the limit
  // of 4 below.
  owner.setGeometry(QRect(room.center() + QPoint(-140, -90), QSize(300, 200)));
  owner.setWindowModality(Qt::ApplicationModal);
  owner.show();
  platform.Help("KORMIDEX.HLP", kit::HelpCommand::Contents);
  QWidget* window = platform.Viewer().Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->parentWidget(), &owner);
  const QPoint offset = window->frameGeometry().center() - owner.frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << ", " << offset.y();
  // Closed while the owner still lives. The help window is its child, and the owner's destructor
  // would otherwise delete it.
  platform.Help("KORMIDEX.HLP", kit::HelpCommand::Quit);
}

TEST_F(ServicesTest, WaitCursorOverridesUntilTheArrowReturns) {
  EXPECT_EQ(platform.SetCursor(kit::Cursor::Wait), kit::Cursor::Arrow);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt keeps override cursors on a stack, one restore for each set. The second Wait must therefore
  // push nothing, or the single Arrow below would leave one override behind.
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
  // Counted from zero, so 1 picks "All Files". The form shows its pattern *.* as a plain *, in the
  // label too.
  request.selectedFilter = 1;
  // Registered before SaveFileForm, which returns only when the form is closed; the handler does
  // its checks while the form is open and then rejects it.
  WhenModal<QFileDialog>([&](QFileDialog& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kormidex: Specify Log File"));
    EXPECT_EQ(form.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(form.nameFilters(),
              (QStringList{QStringLiteral("Log Files (*.log)"), QStringLiteral("All Files (*)")}));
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
    // The warning opens inside the first accept() below, so its handler has to be in place before
    // that call.
    WhenModal<QMessageBox>([&](QMessageBox& warning) {
      warned = warning.text().contains(QStringLiteral("does not exist"));
      warning.button(QMessageBox::Ok)->click();
    });
    // The call is virtual, so the file form's own accept still runs, with its check of the folder.
    QDialog& asDialog = form;  // QFileDialog hides the accept it overrides
    form.selectFile(QString::fromStdString(missing.string()));
    asDialog.accept();
    EXPECT_TRUE(form.isVisible()) << "the form stays open";
    // This folder exists and the file does not, so no question about overwriting comes up and the
    // form closes with the name.
    form.selectFile(QString::fromStdString(good.string()));
    asDialog.accept();
  });
  EXPECT_EQ(platform.SaveFileForm(request), good.string());
  EXPECT_TRUE(warned);
}

TEST_F(ServicesTest, OpenFormStartsOnTheInitialPatternsFilter) {
  kit::OpenFileRequest request;
  request.title = "Kormidex: Specify Viewer";
  // A pattern instead of a file name. It equals the pattern of the first filter, which the form
  // must then have selected.
  request.initialName = "*.exe";
  request.filters = {{"Executable (*.exe)", "*.exe"}, {"All (*.*)", "*.*"}};
  WhenModal<QFileDialog>([](QFileDialog& form) {
    EXPECT_EQ(form.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(form.nameFilters(),
              (QStringList{QStringLiteral("Executable (*.exe)"), QStringLiteral("All (*)")}));
    EXPECT_EQ(form.selectedNameFilter(), QStringLiteral("Executable (*.exe)"));
    form.reject();
  });
  EXPECT_EQ(platform.OpenFileForm(request), std::nullopt);
}

TEST_F(ServicesTest, StartProgramOfAnExistingProgramSucceeds) {
  // Results of 32 and up mean success, as with WinExec. The quotes keep "one argument" together,
  // and the command true ignores its arguments.
  EXPECT_GE(platform.StartProgram("true 'one argument' two"), 32u);
}

}  // namespace
}  // namespace kit_qt_test
