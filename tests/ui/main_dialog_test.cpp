// The main dialog: its state after start-up, the command table, the result-file display,
// CheckFileNames and the locking of the controls for a run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/edit_box.h"
#include "kit/menu.h"
#include "kit/push_button.h"
#include "resources/ids/db_options_dialog_ids.h"
#include "resources/ids/dup_pref_dialog_ids.h"
#include "resources/ids/exclusion_dialog_ids.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/matching_rules_dialog_ids.h"
#include "resources/ids/threshold_dialog_ids.h"
#include "resources/ids/view_log_dialog_ids.h"
#include "support/address_lists.h"
#include "support/program_fixture.h"
#include "ui/xr_long_ctr.h"

using namespace main_ids;

namespace {

// Drives the main dialog on a scripted platform: a test queues answers and file names, clicks
// buttons or sends commands, then reads back the fields, the menu checks and the platform's
// records of messages, file requests, modal runs and help calls. SetUp registers a handler for the
// dialogs that the commands open, so that a modal run ends by itself. OpenList gives the window an
// input and Choose names a result file. The two table-driven tests rebuild the whole fixture for
// every case, because names, switches and recorded calls carry over from one command to the next.
class MainDialogTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // Every dialog the commands open is closed the way a user would close it.
    const std::map<int, int> closeButton{
        {exclusion_ids::kTemplate, exclusion_ids::kClose},
        {threshold_ids::kTemplate, threshold_ids::kClose},
        {db_options_ids::kTemplate, db_options_ids::kCloseButton},
        {dup_pref_ids::kTemplate, dup_pref_ids::kClose},
        {view_log_ids::kTemplate, view_log_ids::kCancel},
        {matching_rules_ids::kTemplate, matching_rules_ids::kCloseButton},
    };
    // The handler takes the button by value because it runs after SetUp has returned, when this
    // loop and its map are gone.
    for (auto [dialog, button] : closeButton) {
      platform.OnModal(dialog, [button](kit::DialogFrame& d) { d.Click(button); });
    }
    // Handled apart from the map, whose entries hold a single click: here the Variable button is
    // pressed before Close.
    platform.OnModal(file_type_ids::kTemplate, [](kit::DialogFrame& d) {
      d.Click(file_type_ids::kVariableButton);
      d.Click(file_type_ids::kCloseButton);
    });
  }

  const std::string& FieldText(int id) { return Dialog().Get<kit::EditBox>(id).Text(); }
  const std::string& ButtonText(int id) { return Dialog().Get<kit::PushButton>(id).Text(); }
  kit::Menu& Menu() { return *Dialog().GetMenu(); }

  // A failed assertion in here ends this helper alone; the calling test is marked as failed but
  // goes on to its next statement.
  void OpenList() {
    WriteFile("list.txt", address_lists::BlankLineList({"ALPHA BETA", "GAMMA DELTA"}));
    OpenText("list.txt");
    ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
  }

  // Chooses a result file's name through its Change button.
  void Choose(int changeButton, const std::string& name) {
    // The name is queued before the click because the click asks for the file and acts on the
    // answer before it returns.
    platform.QueueSaveFile(PathOf(name));
    Dialog().Click(changeButton);
  }

  // Keeps the order of the records, so comparing the result with a list checks the number and the
  // sequence of the messages as well as their words.
  std::vector<std::string> MessageTextsOnly() const {
    std::vector<std::string> texts;
    for (const auto& message : platform.Messages()) texts.push_back(message.text);
    return texts;
  }
};

TEST_F(MainDialogTest, StartsIdleWithTheLogAndDupFilesNamedFromTheStartFolder) {
  // canonical() resolves symbolic links, so a temporary folder reached through one still compares
  // equal to the directory the dialog reports.
  EXPECT_EQ(Dialog().StartDirectory(), std::filesystem::canonical(folder).string());
  EXPECT_EQ(FieldText(kOutputName), "INACTIVE");
  EXPECT_EQ(ButtonText(kOutputChange), "Open");
  EXPECT_EQ(FieldText(kLogName), PathOf("KORMIDEX.LOG"));
  EXPECT_EQ(FieldText(kDupName), PathOf("KORMIDEX.DUP"));
  EXPECT_EQ(ButtonText(kLogChange), "Change");
  // The output file has its name although its field reads INACTIVE: the field tells whether the
  // file is enabled, while the name is kept behind it.
  EXPECT_EQ(Dialog().OutputFileName(), PathOf("KORMIDEX.OUT"));
  EXPECT_FALSE(Menu().IsChecked(kEnableOutput));
  EXPECT_TRUE(Menu().IsChecked(kEnableLog));
  EXPECT_TRUE(Menu().IsChecked(kEnableDup));
  EXPECT_TRUE(Menu().IsChecked(kDbfOutput)) << "the output format starts as dBase tables";
  EXPECT_TRUE(Menu().IsChecked(kSaveOnExit));
  for (int item : {kFileType, kDbfDeletion, kDbfFields, kSortOrder, kRemovalPreferences}) {
    SCOPED_TRACE(item);
    EXPECT_FALSE(Menu().IsEnabled(item));
  }
  EXPECT_TRUE(Menu().IsEnabled(kOpenMenu));
  // Begin can be pressed without an input because it then asks for the input file, as the command
  // table in the next test expects.
  EXPECT_TRUE(Dialog().Get<kit::PushButton>(kBeginButton).IsEnabled());
  EXPECT_FALSE(Dialog().Get<kit::PushButton>(kInterruptButton).IsEnabled());
  EXPECT_EQ(Dialog().TotalCounter().Count(), 0);
  EXPECT_FALSE(Dialog().InputReady());
}

// Sends each command to a fresh dialog and looks for the trace it leaves: a recorded request,
// modal run, help call or message, or a changed setting. Commands that ask for a file or an answer
// get a cancel or a No, so they end at their question.
TEST_F(MainDialogTest, EveryCommandReachesItsOperation) {
  // An empty prepare is skipped. reached is a function because its records exist only once the
  // command has run.
  struct Case {
    int command;
    std::function<void()> prepare;
    std::function<bool()> reached;
  };
  // The inner lambda copies the title, since the parameter is gone when the case is evaluated. The
  // test for an empty list has to come first, as back() on an empty list is undefined. These rules
  // hold for the other helpers below too.
  auto savedTitle = [this](const std::string& title) {
    return [this, title] {
      return !platform.SaveRequests().empty() && platform.SaveRequests().back().title == title;
    };
  };
  auto openTitle = [this](const std::string& title) {
    return [this, title] {
      return !platform.OpenRequests().empty() && platform.OpenRequests().back().title == title;
    };
  };
  auto ranModal = [this](int templateId) {
    return [this, templateId] {
      return !platform.ModalRuns().empty() && platform.ModalRuns().back() == templateId;
    };
  };
  auto cancelSave = [this] { platform.QueueSaveFile(std::nullopt); };
  auto cancelOpen = [this] { platform.QueueOpenFile(std::nullopt); };
  auto helpShown = [this](const std::string& file) {
    return [this, file] {
      return !platform.HelpCalls().empty() && platform.HelpCalls().back().file == file &&
             platform.HelpCalls().back().command == kit::HelpCommand::Contents;
    };
  };
  auto asked = [this](const std::string& caption) {
    return [this, caption] {
      return !platform.Messages().empty() && platform.Messages().back().caption == caption;
    };
  };
  auto noAnswer = [this] { platform.QueueAnswer(kit::Answer::No); };
  // The expected switch states follow from the start state: the output starts unchecked, so one
  // command checks it, while the log and dup files start checked, so one command unchecks them.
  // Begin without an input is recognized by the same file request as Open.
  const std::vector<Case> cases = {
      {kOpenButton, cancelOpen, openTitle("Kormidex: Select Input File")},
      {kOpenMenu, cancelOpen, openTitle("Kormidex: Select Input File")},
      {kBeginButton, cancelOpen, openTitle("Kormidex: Select Input File")},
      {kBeginMenu, cancelOpen, openTitle("Kormidex: Select Input File")},
      {kInterruptButton, noAnswer, asked("Kormidex:  Interrupt?")},
      {kOutputChange, cancelSave, savedTitle("Kormidex: Save To File")},
      {kOutputMenu, cancelSave, savedTitle("Kormidex: Save To File")},
      {kLogChange, cancelSave, savedTitle("Kormidex: Save Log To File")},
      {kLogMenu, cancelSave, savedTitle("Kormidex: Save Log To File")},
      {kDupChange, cancelSave, savedTitle("Kormidex: Save Dups To File")},
      {kDupMenu, cancelSave, savedTitle("Kormidex: Save Dups To File")},
      {kEnableOutput, {}, [this] { return Menu().IsChecked(kEnableOutput); }},
      {kEnableLog, {}, [this] { return !Menu().IsChecked(kEnableLog); }},
      {kEnableDup, {}, [this] { return !Menu().IsChecked(kEnableDup); }},
      {kExclusionWords, {}, ranModal(exclusion_ids::kTemplate)},
      {kThreshold, {}, ranModal(threshold_ids::kTemplate)},
      {kFileType, {}, ranModal(file_type_ids::kTemplate)},
      {kDbfDeletion, {}, ranModal(db_options_ids::kTemplate)},
      {kRemovalPreferences, {}, ranModal(dup_pref_ids::kTemplate)},
      {kSaveStartupOptions,
       {},
       [this] { return std::filesystem::file_size(folder / "KORMIDEX.CFG") == 16; }},
      {kSaveNamedOptions, cancelSave, savedTitle("Save Options to File")},
      {kLoadNamedOptions, cancelOpen, openTitle("Load Options from File")},
      {kResetOptions, noAnswer, asked("Reset Options?")},
      {kSaveOnExit, {}, [this] { return !Dialog().SaveOptionsOnExit(); }},
      {kWholeList,
       {},
       [this] { return Menu().IsChecked(kWholeList) && Dialog().SearchesWholeList(); }},
      {kMatchingRules, {}, ranModal(matching_rules_ids::kTemplate)},
      {kAsciiOutput,
       {},
       [this] { return Menu().IsChecked(kAsciiOutput) && !Menu().IsChecked(kDbfOutput); }},
      {kDbfOutput,
       {},
       [this] { return Menu().IsChecked(kDbfOutput) && !Menu().IsChecked(kAsciiOutput); }},
      {kViewLog, {}, ranModal(view_log_ids::kTemplate)},
      {kAbout, {}, helpShown("ABOUT.HLP")},
      {kHelp, {}, helpShown("KORMIDEX.HLP")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The framework has already called SetUp once, so a case first takes that fixture down and
    // then builds its own. Keeping the two calls paired leaves one live fixture for the
    // framework's closing TearDown.
    TearDown();
    SetUp();
    Dialog();
    if (c.prepare) c.prepare();
    // Command is used instead of a click or MenuCommand because some of these controls are grayed
    // in an idle dialog, Interrupt and the file type item among them, and MenuCommand returns 0
    // for a grayed item without running it.
    Dialog().Command(c.command);
    EXPECT_TRUE(c.reached());
  }
}

TEST_F(MainDialogTest, ExitWritesTheOptionsClosesHelpAndEndsTheModalLoop) {
  // Exit is clicked from inside the main dialog's own modal run, so the return of RunModal is
  // already part of the check. Saving on exit is checked from the start, which is why the options
  // file is expected afterwards.
  platform.OnModal(kTemplate, [](kit::DialogFrame& main) { main.Click(kExitButton); });
  Dialog().RunModal();
  EXPECT_FALSE(Dialog().InModalLoop());
  ASSERT_FALSE(platform.HelpCalls().empty());
  EXPECT_EQ(platform.HelpCalls().back().command, kit::HelpCommand::Quit);
  EXPECT_TRUE(std::filesystem::exists(folder / "KORMIDEX.CFG"));
}

TEST_F(MainDialogTest, DisablingAResultFileClosesItsStreamAndShowsInactive) {
  // Choosing a name creates the file at once, so the log has an open stream here without any run.
  Choose(kLogChange, "run.log");
  ASSERT_TRUE(Dialog().HasLogFile());
  Dialog().MenuCommand(kEnableLog);
  EXPECT_FALSE(Dialog().HasLogFile());
  EXPECT_EQ(FieldText(kLogName), "INACTIVE");
  EXPECT_EQ(ButtonText(kLogChange), "Open");
  EXPECT_FALSE(Menu().IsChecked(kEnableLog));
  Dialog().MenuCommand(kEnableLog);
  // Turning the log off closes the stream but keeps the name: turned on again, the field shows
  // run.log and not the KORMIDEX.LOG of the start.
  EXPECT_EQ(FieldText(kLogName), PathOf("run.log"));
  EXPECT_EQ(ButtonText(kLogChange), "Change");
}

TEST_F(MainDialogTest, CheckFileNamesDisablesTheFileThatCollides) {
  // In these cases the file just chosen is the one turned off, and the input never gives way. The
  // last case reaches the open list through a "./" in the path, which a plain comparison of the
  // two strings would take for another file.
  struct Case {
    const char* name;
    int changeButton;
    std::string chosen;
    std::string message;
    int menuItem;
  } cases[] = {
      {"output is the input", kOutputChange, "list.txt",
       "Input file and Output file must be different.", kEnableOutput},
      {"log is the input", kLogChange, "list.txt", "Input file and Log file must be different.",
       kEnableLog},
      {"dup is the input", kDupChange, "list.txt", "Input file and Dup file must be different.",
       kEnableDup},
      {"log is the output", kLogChange, "KORMIDEX.OUT",
       "Output file and Log file must be different.", kEnableLog},
      {"dup is the output", kDupChange, "KORMIDEX.OUT",
       "Output file and Dup file must be different.", kEnableDup},
      {"dup is the log", kDupChange, "KORMIDEX.LOG", "Dup file and Log file must be different.",
       kEnableDup},
      {"another spelling of the input", kOutputChange, "./list.txt",
       "Input file and Output file must be different.", kEnableOutput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OpenList();
    // Choosing a result file creates it, so the collision has to be found before the file is
    // opened for writing; otherwise the list would be emptied. The copy taken here proves that it
    // was not.
    const std::string input = ReadFile("list.txt");
    platform.ClearMessages();
    Choose(c.changeButton, c.chosen);
    ASSERT_FALSE(platform.Messages().empty());
    EXPECT_EQ(platform.Messages().back().text, c.message);
    EXPECT_EQ(platform.Messages().back().caption, "Kormidex:  Error");
    EXPECT_EQ(platform.Messages().back().icon, kit::Icon::Warning);
    EXPECT_FALSE(Menu().IsChecked(c.menuItem));
    EXPECT_EQ(ReadFile("list.txt"), input) << "the input is left untouched";
  }
}

// Shows that the loser is fixed by the pair and not by which file changed last: the output is the
// one turned on again, yet the log is turned off. A disabled file takes no part in the checks,
// which is how the log can take the name same.txt in the first place.
TEST_F(MainDialogTest, CheckFileNamesRunsItsChecksInOrderOnTheFlagsAsLeft) {
  OpenList();
  Choose(kOutputChange, "same.txt");
  Dialog().MenuCommand(kEnableOutput);  // output off
  Choose(kLogChange, "same.txt");       // the log may share the name of a disabled output
  platform.ClearMessages();
  Dialog().MenuCommand(
      kEnableOutput);  // output on again: the log gives way, the dup file is unaffected
  EXPECT_EQ(MessageTextsOnly(),
            (std::vector<std::string>{"Output file and Log file must be different."}));
  EXPECT_FALSE(Dialog().LogEnabled());
  EXPECT_TRUE(Dialog().OutputEnabled());
  EXPECT_TRUE(Dialog().DupEnabled());
}

// Letter case is all that separates the two names. If the check folded case before comparing, the
// output would be turned off as a collision with the input.
TEST_F(MainDialogTest, NamesThatDifferOnlyInLetterCaseAreDifferentFiles) {
  OpenList();
  platform.ClearMessages();
  Choose(kOutputChange, "LIST.TXT");
  EXPECT_TRUE(Dialog().OutputEnabled()) << MessageTexts();
}

TEST_F(MainDialogTest, ARunLocksEveryControlButInterruptAndGraysAllThreeMenus) {
  // No search is started: the lock is applied directly and lifted again further down, so both
  // directions are checked on the same dialog.
  Dialog().EnableButtons(Availability::kDisabled);
  for (int position = 0; position < 3; ++position) EXPECT_FALSE(Menu().IsPositionEnabled(position));
  for (int button : {kOpenButton, kExitButton, kBeginButton, kOutputChange, kLogChange, kDupChange})
    EXPECT_FALSE(Dialog().Get<kit::PushButton>(button).IsEnabled());
  EXPECT_TRUE(Dialog().Get<kit::PushButton>(kInterruptButton).IsEnabled());
  // The Help item is not disabled itself; graying the menu it stands in is enough for its command
  // to return 0 and open nothing.
  EXPECT_EQ(Dialog().MenuCommand(kHelp), 0);
  EXPECT_TRUE(platform.HelpCalls().empty()) << "F1 is grayed with the Help menu";
  Dialog().EnableButtons(Availability::kEnabled);
  for (int position = 0; position < 3; ++position) EXPECT_TRUE(Menu().IsPositionEnabled(position));
  // Interrupt is the mirror image of the other buttons: enabled while they are locked and grayed
  // once they are free.
  EXPECT_FALSE(Dialog().Get<kit::PushButton>(kInterruptButton).IsEnabled());
}

}  // namespace
