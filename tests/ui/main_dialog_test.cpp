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
#include "support/address_lists.h"
#include "support/program_fixture.h"
#include "ui/xr_long_ctr.h"

namespace {

class MainDialogTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // Every dialog the commands open is closed the way a user would close it.
    const std::map<int, int> closeButton{{116, 129}, {403, 1}, {230, 233}, {244, 1}, {1800, 1803}};
    for (auto [dialog, button] : closeButton) {
      platform.OnModal(dialog, [button](kit::DialogFrame& d) { d.Click(button); });
    }
    platform.OnModal(771, [](kit::DialogFrame& d) {
      d.Click(766);
      d.Click(769);
    });
  }

  const std::string& FieldText(int id) { return Dialog().Get<kit::EditBox>(id).Text(); }
  const std::string& ButtonText(int id) { return Dialog().Get<kit::PushButton>(id).Text(); }
  kit::Menu& Menu() { return *Dialog().GetMenu(); }

  void OpenList() {
    WriteFile("list.txt", address_lists::BlankLineList({"ALPHA BETA", "GAMMA DELTA"}));
    OpenText("list.txt");
    ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
  }

  // Chooses a result file's name through its Change button (112, 115, 172).
  void Choose(int changeButton, const std::string& name) {
    platform.QueueSaveFile(PathOf(name));
    Dialog().Click(changeButton);
  }

  std::vector<std::string> MessageTextsOnly() const {
    std::vector<std::string> texts;
    for (const auto& message : platform.Messages()) texts.push_back(message.text);
    return texts;
  }
};

TEST_F(MainDialogTest, StartsIdleWithTheLogAndDupFilesNamedFromTheStartFolder) {
  EXPECT_EQ(Dialog().StartDirectory(), std::filesystem::canonical(folder).string());
  EXPECT_EQ(FieldText(113), "INACTIVE");
  EXPECT_EQ(ButtonText(112), "Open");
  EXPECT_EQ(FieldText(114), PathOf("KORMIDEX.LOG"));
  EXPECT_EQ(FieldText(171), PathOf("KORMIDEX.DUP"));
  EXPECT_EQ(ButtonText(115), "Change");
  EXPECT_EQ(Dialog().OutputFileName(), PathOf("KORMIDEX.OUT"));
  EXPECT_FALSE(Menu().IsChecked(224));
  EXPECT_TRUE(Menu().IsChecked(225));
  EXPECT_TRUE(Menu().IsChecked(174));
  EXPECT_TRUE(Menu().IsChecked(2701)) << "the output format starts as dBase tables";
  EXPECT_TRUE(Menu().IsChecked(1621));
  for (int item : {1126, 1127, 1128, 247, 1129}) {
    SCOPED_TRACE(item);
    EXPECT_FALSE(Menu().IsEnabled(item));
  }
  EXPECT_TRUE(Menu().IsEnabled(120));
  EXPECT_TRUE(Dialog().Get<kit::PushButton>(106).IsEnabled());
  EXPECT_FALSE(Dialog().Get<kit::PushButton>(111).IsEnabled());
  EXPECT_EQ(Dialog().TotalCounter().Count(), 0);
  EXPECT_FALSE(Dialog().InputReady());
}

TEST_F(MainDialogTest, EveryCommandReachesItsOperation) {
  struct Case {
    int command;
    std::function<void()> prepare;
    std::function<bool()> reached;
  };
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
    return [this, templateId] { return !platform.ModalRuns().empty() && platform.ModalRuns().back() == templateId; };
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
    return [this, caption] { return !platform.Messages().empty() && platform.Messages().back().caption == caption; };
  };
  auto noAnswer = [this] { platform.QueueAnswer(kit::Answer::No); };
  const std::vector<Case> cases = {
      {103, cancelOpen, openTitle("Kormidex: Select Input File")},
      {120, cancelOpen, openTitle("Kormidex: Select Input File")},
      {106, cancelOpen, openTitle("Kormidex: Select Input File")},
      {126, cancelOpen, openTitle("Kormidex: Select Input File")},
      {111, noAnswer, asked("Kormidex:  Interrupt?")},
      {112, cancelSave, savedTitle("Kormidex: Save To File")},
      {121, cancelSave, savedTitle("Kormidex: Save To File")},
      {115, cancelSave, savedTitle("Kormidex: Save Log To File")},
      {122, cancelSave, savedTitle("Kormidex: Save Log To File")},
      {172, cancelSave, savedTitle("Kormidex: Save Dups To File")},
      {173, cancelSave, savedTitle("Kormidex: Save Dups To File")},
      {224, {}, [this] { return Menu().IsChecked(224); }},
      {225, {}, [this] { return !Menu().IsChecked(225); }},
      {174, {}, [this] { return !Menu().IsChecked(174); }},
      {125, {}, ranModal(116)},
      {402, {}, ranModal(403)},
      {1126, {}, ranModal(771)},
      {1127, {}, ranModal(230)},
      {1129, {}, ranModal(244)},
      {1614, {}, [this] { return std::filesystem::file_size(folder / "KORMIDEX.CFG") == 16; }},
      {1900, cancelSave, savedTitle("Save Options to File")},
      {1901, cancelOpen, openTitle("Load Options from File")},
      {1615, noAnswer, asked("Reset Options?")},
      {1621, {}, [this] { return !Dialog().SaveOptionsOnExit(); }},
      {2700, {}, [this] { return Menu().IsChecked(2700) && !Menu().IsChecked(2701); }},
      {2701, {}, [this] { return Menu().IsChecked(2701) && !Menu().IsChecked(2700); }},
      {1619, {}, ranModal(1800)},
      {132, {}, helpShown("ABOUT.HLP")},
      {133, {}, helpShown("KORMIDEX.HLP")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TearDown();
    SetUp();
    Dialog();
    if (c.prepare) c.prepare();
    Dialog().Command(c.command);
    EXPECT_TRUE(c.reached());
  }
}

TEST_F(MainDialogTest, ExitWritesTheOptionsClosesHelpAndEndsTheModalLoop) {
  platform.OnModal(100, [](kit::DialogFrame& main) { main.Click(104); });
  Dialog().RunModal();
  EXPECT_FALSE(Dialog().InModalLoop());
  ASSERT_FALSE(platform.HelpCalls().empty());
  EXPECT_EQ(platform.HelpCalls().back().command, kit::HelpCommand::Quit);
  EXPECT_TRUE(std::filesystem::exists(folder / "KORMIDEX.CFG"));
}

TEST_F(MainDialogTest, DisablingAResultFileClosesItsStreamAndShowsInactive) {
  Choose(115, "run.log");
  ASSERT_TRUE(Dialog().HasLogFile());
  Dialog().MenuCommand(225);
  EXPECT_FALSE(Dialog().HasLogFile());
  EXPECT_EQ(FieldText(114), "INACTIVE");
  EXPECT_EQ(ButtonText(115), "Open");
  EXPECT_FALSE(Menu().IsChecked(225));
  Dialog().MenuCommand(225);
  EXPECT_EQ(FieldText(114), PathOf("run.log"));
  EXPECT_EQ(ButtonText(115), "Change");
}

TEST_F(MainDialogTest, CheckFileNamesDisablesTheFileThatCollides) {
  struct Case {
    const char* name;
    int changeButton;
    std::string chosen;
    std::string message;
    int menuItem;
  } cases[] = {
      {"output is the input", 112, "list.txt", "Input file and Output file must be different.", 224},
      {"log is the input", 115, "list.txt", "Input file and Log file must be different.", 225},
      {"dup is the input", 172, "list.txt", "Input file and Dup file must be different.", 174},
      {"log is the output", 115, "KORMIDEX.OUT", "Output file and Log file must be different.", 225},
      {"dup is the output", 172, "KORMIDEX.OUT", "Output file and Dup file must be different.", 174},
      {"dup is the log", 172, "KORMIDEX.LOG", "Dup file and Log file must be different.", 174},
      {"another spelling of the input", 112, "./list.txt", "Input file and Output file must be different.", 224},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OpenList();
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

TEST_F(MainDialogTest, CheckFileNamesRunsItsChecksInOrderOnTheFlagsAsLeft) {
  OpenList();
  Choose(112, "same.txt");
  Dialog().MenuCommand(224);  // output off
  Choose(115, "same.txt");    // the log may share the name of a disabled output
  platform.ClearMessages();
  Dialog().MenuCommand(224);  // output on again: the log gives way, the dup file is unaffected
  EXPECT_EQ(MessageTextsOnly(), (std::vector<std::string>{"Output file and Log file must be different."}));
  EXPECT_FALSE(Dialog().LogEnabled());
  EXPECT_TRUE(Dialog().OutputEnabled());
  EXPECT_TRUE(Dialog().DupEnabled());
}

TEST_F(MainDialogTest, NamesThatDifferOnlyInLetterCaseAreDifferentFiles) {
  OpenList();
  platform.ClearMessages();
  Choose(112, "LIST.TXT");
  EXPECT_TRUE(Dialog().OutputEnabled()) << MessageTexts();
}

TEST_F(MainDialogTest, ARunLocksEveryControlButInterruptAndGraysAllThreeMenus) {
  Dialog().EnableButtons(0);
  for (int position = 0; position < 3; ++position) EXPECT_FALSE(Menu().IsPositionEnabled(position));
  for (int button : {103, 104, 106, 112, 115, 172}) EXPECT_FALSE(Dialog().Get<kit::PushButton>(button).IsEnabled());
  EXPECT_TRUE(Dialog().Get<kit::PushButton>(111).IsEnabled());
  EXPECT_EQ(Dialog().MenuCommand(133), 0);
  EXPECT_TRUE(platform.HelpCalls().empty()) << "F1 is grayed with the Help menu";
  Dialog().EnableButtons(1);
  for (int position = 0; position < 3; ++position) EXPECT_TRUE(Menu().IsPositionEnabled(position));
  EXPECT_FALSE(Dialog().Get<kit::PushButton>(111).IsEnabled());
}

}  // namespace
