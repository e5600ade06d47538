/*
 * Checks the platform that stands in for a user and a screen: answers, modal handlers and file
 * names are prepared first, then the kit calls run into them and the records are read back. Each
 * test installs the platform as the kit's current one, which is how a dialog's modal run reaches
 * it. Whatever the script leaves open goes to a failure handler, here a list the tests can
 * inspect, so an expected failure does not fail the test.
 */
#include "kit/script/scripted_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/dialog_frame.h"
#include "kit/push_button.h"
#include "../test_template.h"

namespace {

// Go, id 10, is the one command that ends it; any other leaves the dialog open. Its template's id,
// 900, is the key for modal handlers.
class ClosingDialog : public kit::DialogFrame {
 public:
  ClosingDialog() : kit::DialogFrame(nullptr, kit_test::SmallTemplate()) {}
  int Command(int id) override {
    if (id == 10) Shutdown();
    return 0;
  }
};

class ScriptedPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.SetFailureHandler([this](const std::string& what) { failures.push_back(what); });
    kit::SetPlatform(&platform);
  }
  // The kit's pointer is cleared before the platform, a member of this fixture, is destroyed.
  void TearDown() override { kit::SetPlatform(nullptr); }
  kit::ScriptedPlatform platform;
  std::vector<std::string> failures;
};

TEST_F(ScriptedPlatformTest, RecordsEveryMessageBoxAndAnswersFromTheQueueThenTheAnswerer) {
  platform.QueueAnswer(kit::Answer::No);
  platform.SetAnswerer([](const kit::ScriptedPlatform::MessageRecord& m) {
    return m.caption == "Ask" ? kit::Answer::Yes : kit::Answer::Ok;
  });
  // The queued No wins although the answerer would say Yes. It is used up here, so the second box
  // reaches the answerer.
  EXPECT_EQ(platform.MessageBox("one", "Ask", kit::Buttons::YesNo, kit::Icon::Question), kit::Answer::No);
  EXPECT_EQ(platform.MessageBox("two", "Ask", kit::Buttons::YesNo, kit::Icon::Question), kit::Answer::Yes);
  ASSERT_EQ(platform.Messages().size(), 2u);
  EXPECT_EQ(platform.Messages()[1].text, "two");
  EXPECT_EQ(platform.Messages()[1].icon, kit::Icon::Question);
  EXPECT_TRUE(failures.empty());
}

TEST_F(ScriptedPlatformTest, AnUnansweredQuestionIsAFailureAnsweredNo) {
  EXPECT_EQ(platform.MessageBox("Sure?", "Q", kit::Buttons::YesNo, kit::Icon::Question), kit::Answer::No);
  // A box with only an Ok button has one possible answer, so it is no failure; the count below
  // stays at 1.
  EXPECT_EQ(platform.MessageBox("Note", "Q", kit::Buttons::Ok, kit::Icon::Information), kit::Answer::Ok);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Sure?"), std::string::npos);
}

TEST_F(ScriptedPlatformTest, ModalDialogThatNoHandlerShutsDownFailsInsteadOfHanging) {
  ClosingDialog dialog;
  dialog.RunModal();
  EXPECT_FALSE(dialog.InModalLoop());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("900"), std::string::npos);

  platform.QueueModal(900, [](kit::DialogFrame& d) { d.Click(10); });
  dialog.RunModal();
  EXPECT_EQ(failures.size(), 1u);
  // Both runs are recorded, including the one that failed.
  EXPECT_EQ(platform.ModalRuns(), (std::vector<int>{900, 900}));
}

TEST_F(ScriptedPlatformTest, OneShotHandlersRunBeforeTheLastingOne) {
  ClosingDialog dialog;
  std::vector<int> order;
  // The lasting handler is registered first, so the order 1, 2 shows that the kind of handler
  // decides and not the order of registration.
  platform.OnModal(900, [&](kit::DialogFrame& d) { order.push_back(2); d.Click(10); });
  platform.QueueModal(900, [&](kit::DialogFrame& d) { order.push_back(1); d.Click(10); });
  dialog.RunModal();
  dialog.RunModal();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ScriptedPlatformTest, DrainHookSeesTheDrainNumber) {
  std::vector<int> seen;
  platform.SetDrainHook([&](int n) { seen.push_back(n); });
  platform.DrainMessages();
  platform.DrainMessages();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(ScriptedPlatformTest, ConfirmedFileFormChangesToTheFilesFolder) {
  auto before = std::filesystem::current_path();
  auto folder = std::filesystem::temp_directory_path() / "kormidex-form-test";
  std::filesystem::create_directories(folder);
  platform.QueueSaveFile((folder / "out.txt").string());
  platform.QueueOpenFile(std::nullopt);
  auto saved = platform.SaveFileForm({});
  // canonical() because the temporary folder may be reached through a symbolic link, while
  // current_path() reports the resolved path.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder));
  // Going back gives the cancelled form a known directory to leave alone, and takes the process
  // out of the folder removed at the end.
  std::filesystem::current_path(before);
  auto opened = platform.OpenFileForm({"Open", "*.txt", {}});
  EXPECT_FALSE(opened.has_value());
  EXPECT_EQ(std::filesystem::current_path(), before) << "a cancelled form leaves the directory";
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(platform.OpenRequests().at(0).initialName, "*.txt");
  std::filesystem::remove_all(folder);
}

TEST_F(ScriptedPlatformTest, StartProgramSplitsTheLineAndReportsTheOldResultCodes) {
  EXPECT_GE(platform.StartProgram("view '/a b/run.log'"), 32u);
  platform.SetStartSucceeds(false);
  EXPECT_LT(platform.StartProgram("nothing"), 32u);
  EXPECT_LT(platform.StartProgram("   "), 32u);
  // The refused "nothing" is recorded too; the blank line names no program and is not, which makes
  // two entries from three calls.
  ASSERT_EQ(platform.StartedPrograms().size(), 2u);
  EXPECT_EQ(platform.StartedPrograms()[0], (std::vector<std::string>{"view", "/a b/run.log"}));
}

}  // namespace
