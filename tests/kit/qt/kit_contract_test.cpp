// What both back ends of the kit must agree on, run once with the script back end and once with
// the Qt back end: modal loops end at Shutdown, a user's click toggles an automatic box before
// the command, a form dialog's OK stores its enabled fields, the file forms move the current
// directory to the chosen file's folder, a program that does not exist fails to start as not
// found, and Enter and Escape give the default and the Cancel button's commands.

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "kit/edit_box.h"
#include "kit/form_dialog.h"
#include "kit/script/scripted_platform.h"
#include "kit/toggle_button.h"
#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

namespace fs = std::filesystem;
using kit::ControlKind;

enum class Form { Open, Save };

// What a test asks of a back end: the platform, and the user's part played its way.
class BackEnd {
 public:
  virtual ~BackEnd() = default;
  virtual kit::Platform& Platform() = 0;
  // Runs `act` once the dialog's modal loop runs.
  virtual void WhileModal(kit::DialogFrame& dialog, std::function<void()> act) = 0;
  virtual void UserClicks(kit::DialogFrame& dialog, int id) = 0;
  // The user replaces the field's text by typing.
  virtual void UserTypes(kit::EditBox& edit, const std::string& text) = 0;
  virtual void UserPicksInNextForm(Form form, const fs::path& file) = 0;
  // The user presses Enter or Escape while `control` has the focus.
  virtual void UserPressesIn(kit::Window& control, kit::Key key) = 0;
  // Makes sure that `program` is not there to start.
  virtual void NoSuchProgram(const std::string&) {}
  // Reports windows still left; a back end without real windows has none to report, and TearDown
  // expects the empty string.
  virtual std::string WindowsLeft() const { return ""; }
};

class ScriptBackEnd : public BackEnd {
 public:
  ScriptBackEnd() {
    platform_.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  }
  kit::Platform& Platform() override { return platform_; }
  void WhileModal(kit::DialogFrame& dialog, std::function<void()> act) override {
    // Queued under the template's id until the modal loop runs. The frame handed in is not needed,
    // since act has captured its own dialog.
    platform_.QueueModal(dialog.TemplateId(), [act](kit::DialogFrame&) { act(); });
  }
  void UserClicks(kit::DialogFrame& dialog, int id) override { dialog.Click(id); }
  void UserTypes(kit::EditBox& edit, const std::string& text) override {
    edit.TextEditedByUser(text);
  }
  void UserPressesIn(kit::Window& control, kit::Key key) override {
    // The key is given to the dialog, which decides by its focus, so the focus must be on the
    // control first.
    control.FocusedByUser();
    control.OwningDialog()->KeyPressed(key);
  }
  void UserPicksInNextForm(Form form, const fs::path& file) override {
    if (form == Form::Open) platform_.QueueOpenFile(file.string());
    if (form == Form::Save) platform_.QueueSaveFile(file.string());
  }
  // The script back end starts nothing: what is there is what it is told.
  void NoSuchProgram(const std::string& program) override { platform_.SetProgramMissing(program); }

 private:
  kit::ScriptedPlatform platform_;
};

class QtBackEnd : public BackEnd {
 public:
  kit::Platform& Platform() override { return platform_; }
  void WhileModal(kit::DialogFrame&, std::function<void()> act) override {
    // A zero timer fires once an event loop runs, which here is the one RunModal starts, so this
    // has to be called before RunModal.
    QTimer::singleShot(0, act);
  }
  void UserClicks(kit::DialogFrame& dialog, int id) override {
    auto* button = WidgetAs<QAbstractButton>(*dialog.FindControl(id));
    ASSERT_NE(button, nullptr);
    button->click();
  }
  void UserTypes(kit::EditBox& edit, const std::string& text) override {
    auto* field = WidgetAs<QLineEdit>(edit);
    ASSERT_NE(field, nullptr);
    field->selectAll();
    TypeInto(*field, QString::fromStdString(text));
  }
  void UserPicksInNextForm(Form, const fs::path& file) override {
    WhenModal<QFileDialog>([file](QFileDialog& form) {
      form.selectFile(QString::fromStdString(file.string()));
      // accept is protected in QFileDialog but public in QDialog, hence the cast; being virtual,
      // it still runs the file dialog's own version.
      static_cast<QDialog&>(form).accept();
    });
  }
  void UserPressesIn(kit::Window& control, kit::Key key) override {
    QWidget* widget = kit::qt::WidgetOf(control);
    ASSERT_NE(widget, nullptr);
    // Any key but Enter is sent as Escape, which fits the two keys the tests use. sendEvent goes
    // straight to the widget, so it needs no keyboard focus.
    QKeyEvent press(QEvent::KeyPress, key == kit::Key::Enter ? Qt::Key_Return : Qt::Key_Escape,
                    Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }
  // Qualified because the bare name would find this member and call itself without end.
  std::string WindowsLeft() const override { return kit_qt_test::WindowsLeft(); }

 private:
  kit::qt::QtPlatform platform_;
};

struct BackEndKind {
  const char* name;
  // A factory, not an instance, so each test gets a fresh back end and the Qt one is not built
  // while the tests are still being registered.
  std::function<std::unique_ptr<BackEnd>()> make;
};

// GoogleTest finds this by argument type and uses it to print the parameter by name.
void PrintTo(const BackEndKind& kind, std::ostream* out) { *out << kind.name; }

// OK has the id FormDialog treats as OK and is the default; Cancel has the plain id 15, so Escape
// must find it by caption. Edit 14 starts disabled.
kit::DialogTemplate ContractTemplate() {
  kit::DialogTemplate t;
  t.id = 999;
  t.caption = "Contract";
  t.size = {120, 70};
  t.controls = {
      {11, ControlKind::CheckBox, "Auto", {5, 5, 60, 15}, kit::kAutomatic},
      {12, ControlKind::CheckBox, "Manual", {5, 17, 60, 27}, kit::kStyleNone},
      {13, ControlKind::Edit, "", {5, 30, 100, 42}, kit::kStyleNone},
      {14, ControlKind::Edit, "", {5, 44, 100, 56}, kit::kDisabled},
      {1, ControlKind::PushButton, "OK", {65, 5, 100, 19}, kit::kDefaultButton},
      {15, ControlKind::PushButton, "&Cancel", {65, 22, 100, 36}, kit::kStyleNone},
  };
  return t;
}

// Remembers the check state of box 11 as each command saw it.
class ContractDialog : public kit::FormDialog {
 public:
  ContractDialog() : kit::FormDialog(nullptr, ContractTemplate()) {}
  int Command(int id) override {
    seen.push_back({id, Get<kit::CheckBox>(11).IsChecked()});
    return kit::FormDialog::Command(id);
  }
  std::vector<std::pair<int, bool>> seen;
};

class KitContract : public ::testing::TestWithParam<BackEndKind> {
 protected:
  void SetUp() override {
    backEnd = GetParam().make();
    // Dialogs made in the test body use this platform, so it must be in place before the first
    // one.
    kit::SetPlatform(&backEnd->Platform());
    startDir = fs::current_path();
  }
  void TearDown() override {
    // The file forms may have left the current directory inside folder, so the test goes back
    // before it is deleted.
    fs::current_path(startDir);
    // Empty unless TempFolder was called, so other tests delete nothing.
    if (!folder.empty()) fs::remove_all(folder);
    kit::SetPlatform(nullptr);
    // The test's dialogs are locals and gone by now, so a window still there has leaked.
    EXPECT_EQ(backEnd->WindowsLeft(), "");
  }
  fs::path TempFolder() {
    // The process id keeps test processes that run at the same time apart; the path is kept in
    // folder for TearDown to delete.
    folder = fs::temp_directory_path() / ("kormidex_contract_" + std::to_string(::getpid()));
    fs::create_directories(folder / "in");
    fs::create_directories(folder / "out");
    return folder;
  }

  std::unique_ptr<BackEnd> backEnd;
  fs::path startDir;
  fs::path folder;
};

TEST_P(KitContract, RunModalReturnsAfterShutdownFromAHandler) {
  ContractDialog dialog;
  bool ranModal = false;
  backEnd->WhileModal(dialog, [&] {
    // Taken inside the loop, since both are false again once RunModal returns; it also stays false
    // if the handler never runs.
    ranModal = dialog.InModalLoop() && dialog.IsVisible();
    dialog.Shutdown();
  });
  dialog.RunModal();
  EXPECT_TRUE(ranModal);
  EXPECT_FALSE(dialog.InModalLoop());
  EXPECT_FALSE(dialog.IsVisible());
}

TEST_P(KitContract, UsersClickTogglesAnAutomaticBoxBeforeTheCommand) {
  ContractDialog dialog;
  dialog.Show();
  backEnd->UserClicks(dialog, 11);
  backEnd->UserClicks(dialog, 12);
  backEnd->UserClicks(dialog, 11);
  // Each entry holds box 11: on after the first click, still on when 12 is clicked, off after the
  // third.
  EXPECT_EQ(dialog.seen, (std::vector<std::pair<int, bool>>{{11, true}, {12, true}, {11, false}}));
  EXPECT_FALSE(dialog.Get<kit::CheckBox>(12).IsChecked());
}

TEST_P(KitContract, FormDialogOkStoresTheEnabledBoundFields) {
  std::string typed = "before";
  std::string disabled = "kept";
  ContractDialog dialog;
  auto& field = dialog.Attach<kit::EditBox>(13, &typed);
  dialog.Attach<kit::EditBox>(14, &disabled).Disable();
  // Differs from the variable, so a wrongly stored disabled field would show as "changed".
  dialog.FindControl(14)->SetText("changed");
  backEnd->WhileModal(dialog, [&] {
    backEnd->UserTypes(field, "LIST.TXT");
    backEnd->UserClicks(dialog, kit::FormDialog::kOk);
  });
  dialog.RunModal();
  EXPECT_EQ(typed, "LIST.TXT");
  EXPECT_EQ(disabled, "kept");
  EXPECT_FALSE(dialog.InModalLoop());
}

TEST_P(KitContract, EnterAndEscapeInAFieldPressTheDefaultAndCancelButtons) {
  const std::pair<kit::Key, int> cases[] = {{kit::Key::Enter, kit::FormDialog::kOk},
                                            {kit::Key::Escape, 15}};
  for (const auto& [key, command] : cases) {
    SCOPED_TRACE(command);
    ContractDialog dialog;
    dialog.Show();
    backEnd->UserPressesIn(dialog.Get<kit::EditBox>(13), key);
    ASSERT_EQ(dialog.seen.size(), 1u);
    EXPECT_EQ(dialog.seen[0].first, command);
  }
}

TEST_P(KitContract, FileFormsMakeTheChosenFilesFolderCurrent) {
  const fs::path base = TempFolder();
  const fs::path input = base / "in" / "list.txt";
  // The temporary stream closes at the end of the statement, so the file exists in full before the
  // Open form picks it; the Save target need not exist.
  std::ofstream(input) << "A\n";
  struct Case {
    Form form;
    fs::path chosen;
    std::function<std::optional<std::string>()> run;
  };
  const Case cases[] = {
      {Form::Open, input,
       [] {
         return kit::ThePlatform().OpenFileForm(
             kit::OpenFileRequest{"Open", "*.txt", {{"Text", "*.txt"}}});
       }},
      {Form::Save, base / "out" / "KORMIDEX.OUT",
       [] {
         kit::SaveFileRequest request;
         request.title = "Save";
         return kit::ThePlatform().SaveFileForm(request);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.filename().string());
    // Back to the start, so a changed directory must come from this case's form.
    fs::current_path(startDir);
    backEnd->UserPicksInNextForm(c.form, c.chosen);
    const std::optional<std::string> name = c.run();
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(fs::path(*name), c.chosen);
    EXPECT_EQ(fs::current_path(), c.chosen.parent_path());
  }
}

TEST_P(KitContract, ProgramThatDoesNotExistFailsToStart) {
  // Just the program's name is registered, while the lines below add an argument, so StartProgram
  // has to split off the first word.
  backEnd->NoSuchProgram("/nonexistent/kormidex-viewer");
  backEnd->NoSuchProgram("kormidex-no-such-viewer");
  for (const char* line :
       {"/nonexistent/kormidex-viewer LOG.TXT", "kormidex-no-such-viewer LOG.TXT", ""}) {
    SCOPED_TRACE(line);
    // The empty line names no program at all and must be answered the same way.
    EXPECT_EQ(kit::ThePlatform().StartProgram(line), kit::kProgramNotFound);
  }
}

// Each TEST_P runs once per kind; the last argument turns the kind into the test name's suffix,
// for which GoogleTest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BothBackEnds, KitContract,
    ::testing::Values(BackEndKind{"Script",
                                  [] { return std::unique_ptr<BackEnd>(new ScriptBackEnd); }},
                      BackEndKind{"Qt", [] { return std::unique_ptr<BackEnd>(new QtBackEnd); }}),
    [](const ::testing::TestParamInfo<BackEndKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kit_qt_test
