// What the window tells of its result files: a run that stopped before its end says how much
// of the input its files hold and which files they are; files that cannot be created are told
// in one message, and a run that could write none does not start; and automatic removal can be
// chosen before a text list's run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/dialog_frame.h"
#include "kit/menu.h"
#include "resources/ids/dup_pref_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "support/run_fixture.h"
#include "ui/dup_pref_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/xr_long_ctr.h"

namespace {

using Message = kit::ScriptedPlatform::MessageRecord;

// Ten addresses in blocks of four; the pairs (0, 1), (4, 5) and (8, 9) are alike.
const std::vector<std::string> kList = {
    "ANN SMITH MAIN", "ANN SMITH MAIN", "BOB JONES HILL", "CAT KING ROAD", "DAN LEE WAY",
    "DAN LEE WAY",    "EVE MOSS LANE",  "FAY HART COURT", "GUS POND ROW",  "GUS POND ROW",
};

class ResultMessagesTest : public RunFixture {
 protected:
  std::vector<const Message*> WithCaption(int captionId) const {
    std::vector<const Message*> found;
    for (const Message& message : platform.Messages()) {
      if (message.caption == res::String(captionId)) found.push_back(&message);
    }
    return found;
  }

  // The addresses a result file holds: one line each, blank lines between.
  long AddressesIn(const std::string& name) const {
    const std::string text = ReadFile(name);
    long count = 0;
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
      if (text[at] != '\n') ++count;
      if (text.find('\n', at) == std::string::npos) break;
    }
    return count;
  }

  // Chooses a result file's name through its Change button; the file is created then, and
  // closed again by turning it off and on, so that the next Begin opens it anew.
  void ChooseAndClose(int changeButton, int enableItem, const std::string& name) {
    platform.QueueSaveFile(name);
    Dialog().Click(changeButton);
    Dialog().MenuCommand(enableItem);
    Dialog().MenuCommand(enableItem);
  }

  std::string CannotCreate(const std::string& name, const std::string& folder) const {
    return "Cannot create " + name + ": no such file or directory in " + folder + ".";
  }
};

// Interrupt, answered Yes, at drains early, midway and late: one message after it says how
// many addresses the output and dup files hold between them, of how many, and names the
// three files.
TEST_F(ResultMessagesTest, AStoppedRunSaysHowManyAddressesItsFilesHoldAndWhere) {
  OpenList(kList);
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  Run();
  ASSERT_NE(Summary(), nullptr) << MessageTexts();
  const std::size_t drains = samples.size();
  ASSERT_GT(drains, 10u);
  for (const std::size_t stopAt : {std::size_t{1}, drains / 2, drains - 2}) {
    SCOPED_TRACE(stopAt);
    platform.ClearMessages();
    Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
    std::size_t drain = 0;
    platform.SetDrainHook([&](int) {
      if (++drain != stopAt) return;
      platform.QueueAnswer(kit::Answer::Yes);
      Dialog().Click(main_ids::kInterruptButton);
    });
    Dialog().Click(main_ids::kBeginButton);
    platform.SetDrainHook(nullptr);
    EXPECT_EQ(Summary(), nullptr);
    const auto stopped = WithCaption(res::kStrCaptionSearchStopped);
    ASSERT_EQ(stopped.size(), 1u) << MessageTexts();
    EXPECT_EQ(&platform.Messages().back(), stopped[0]) << "it comes after the question";
    const long written = AddressesIn("KORMIDEX.OUT") + AddressesIn("KORMIDEX.DUP");
    EXPECT_LT(written, 10);
    EXPECT_EQ(stopped[0]->text,
              "The search stopped before its end: the results of " + std::to_string(written) +
                  " of the 10 addresses were written,\n  the kept addresses to " +
                  PathOf("KORMIDEX.OUT") + "\n  the removed addresses to " +
                  PathOf("KORMIDEX.DUP") + "\n  the log to " + PathOf("KORMIDEX.LOG") +
                  "\n\nThese files are incomplete.  Run the search again for complete results.");
  }
}

// A list rewritten at the same size once its last block has been read is told as changed, as
// the batch tells it, and the run as stopped: no summary.
TEST_F(ResultMessagesTest, AListChangedDuringItsLastBlockIsToldAsChanged) {
  OpenList(kList);
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  std::string rewritten = ReadFile("list.txt");
  std::replace(rewritten.begin(), rewritten.end(), 'A', 'O');
  bool changed = false;
  platform.SetDrainHook([&](int) {
    // The last of the three blocks, once its addresses have been read and searched.
    if (changed || Dialog().OverallBar().Fraction() < 0.8f) return;
    WriteFile("list.txt", rewritten);
    changed = true;
  });
  Dialog().Click(main_ids::kBeginButton);
  platform.SetDrainHook(nullptr);
  ASSERT_TRUE(changed);
  EXPECT_EQ(Summary(), nullptr);
  EXPECT_EQ(WithCaption(res::kStrCaptionError).size(), 1u) << MessageTexts();
  EXPECT_NE(MessageTexts().find(res::String(res::kStrInputChanged)), std::string::npos)
      << MessageTexts();
}

// A failed write stops the run too: after its error, the same message names what was written.
TEST_F(ResultMessagesTest, AFailedWriteIsFollowedByWhatTheFilesHold) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  OpenList(kList);
  platform.QueueSaveFile("/dev/full");
  Dialog().Click(main_ids::kOutputChange);
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  Run();
  EXPECT_EQ(Summary(), nullptr);
  const auto stopped = WithCaption(res::kStrCaptionSearchStopped);
  ASSERT_EQ(stopped.size(), 1u) << MessageTexts();
  EXPECT_EQ(&platform.Messages().back(), stopped[0]);
  EXPECT_NE(stopped[0]->text.find("\n  the kept addresses to /dev/full\n"), std::string::npos)
      << stopped[0]->text;
  EXPECT_NE(stopped[0]->text.find("\n  the removed addresses to " + PathOf("KORMIDEX.DUP")),
            std::string::npos)
      << stopped[0]->text;
  const auto errors = WithCaption(res::kStrCaptionError);
  ASSERT_EQ(errors.size(), 1u) << MessageTexts();
  EXPECT_EQ(errors[0]->text, res::String(res::kStrErrorWritingFile) + "/dev/full");
}

// The folder of the chosen names is gone by Begin: one message names each file that cannot be
// created and the folder, and says the run did not start. The output of a text list is given
// up and the run stopped at the log, as before; the next Begin has only the dup file left, and
// with no result file that could be written it does not start either.
TEST_F(ResultMessagesTest, FilesThatCannotBeCreatedAreToldOnceAndARunWritingNoneDoesNotStart) {
  OpenList(kList);
  std::filesystem::create_directory(PathOf("gone"));
  ChooseAndClose(main_ids::kOutputChange, main_ids::kEnableOutput, PathOf("gone/out.txt"));
  ChooseAndClose(main_ids::kLogChange, main_ids::kEnableLog, PathOf("gone/log.txt"));
  ChooseAndClose(main_ids::kDupChange, main_ids::kEnableDup, PathOf("gone/dup.txt"));
  std::filesystem::remove_all(PathOf("gone"));
  int reviews = 0;
  platform.OnModal(review_ids::kTemplate, [&reviews](kit::DialogFrame& shown) {
    ++reviews;
    shown.Click(review_ids::kKeepFirst);
  });
  const std::string gone = PathOf("gone");

  platform.ClearMessages();
  Run();
  ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
  EXPECT_EQ(platform.Messages()[0].caption, res::String(res::kStrCaptionError));
  EXPECT_EQ(platform.Messages()[0].text, CannotCreate(PathOf("gone/out.txt"), gone) + "\n" +
                                             CannotCreate(PathOf("gone/log.txt"), gone) +
                                             res::String(res::kStrRunNotStarted));

  platform.ClearMessages();
  Run();
  ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
  EXPECT_EQ(platform.Messages()[0].text,
            CannotCreate(PathOf("gone/dup.txt"), gone) + res::String(res::kStrRunNotStarted));
  EXPECT_EQ(reviews, 0);
  EXPECT_EQ(Dialog().DupCounter().Count(), 0);
  EXPECT_FALSE(Dialog().OutputEnabled() || Dialog().LogEnabled() || Dialog().DupEnabled());
}

// A text list's run goes on without an output file that cannot be created, and says so.
TEST_F(ResultMessagesTest, ARunThatCanWriteSomeFilesGoesOnAndSaysWithoutWhich) {
  OpenList(kList);
  std::filesystem::create_directory(PathOf("gone"));
  ChooseAndClose(main_ids::kOutputChange, main_ids::kEnableOutput, PathOf("gone/out.txt"));
  std::filesystem::remove_all(PathOf("gone"));
  Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  platform.ClearMessages();
  Run();
  ASSERT_GE(platform.Messages().size(), 2u) << MessageTexts();
  EXPECT_EQ(platform.Messages()[0].text, CannotCreate(PathOf("gone/out.txt"), PathOf("gone")) +
                                             res::String(res::kStrRunGoesOnWithout));
  ASSERT_NE(Summary(), nullptr) << MessageTexts();
  EXPECT_EQ(AddressesIn("KORMIDEX.DUP"), 3);
}

// "Duplicate Removal Preferences" is offered for a text list: automatic removal chosen there
// before Begin removes every pair without a review, keeping the chosen record of each.
TEST_F(ResultMessagesTest, RemovalPreferencesChosenBeforeATextListsRunNeedNoReview) {
  EXPECT_FALSE(Dialog().GetMenu()->IsEnabled(main_ids::kRemovalPreferences)) << "no input yet";
  OpenList({"ANN SMITH MAIN ONE", "ANN SMITH MAIN TWO", "BOB JONES HILL", "CAT KING ROAD"});
  ASSERT_TRUE(Dialog().GetMenu()->IsEnabled(main_ids::kRemovalPreferences));
  platform.QueueModal(dup_pref_ids::kTemplate, [](kit::DialogFrame& shown) {
    shown.Click(dup_pref_ids::kAutomaticButton);
    shown.Click(dup_pref_ids::kKeepHighestButton);
    shown.Click(dup_pref_ids::kClose);
  });
  Dialog().MenuCommand(main_ids::kRemovalPreferences);
  ASSERT_EQ(Dialog().DupPrefDialog().GetMode(), DupPrefMode::DP_KEEP_HIGHEST);
  int reviews = 0;
  platform.OnModal(review_ids::kTemplate, [&reviews](kit::DialogFrame& shown) {
    ++reviews;
    shown.Click(review_ids::kKeepFirst);
  });
  Run();
  ASSERT_NE(Summary(), nullptr) << MessageTexts();
  EXPECT_EQ(reviews, 0);
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), "ANN SMITH MAIN ONE\n\n");
  EXPECT_EQ(Dialog().DupPrefDialog().GetMode(), DupPrefMode::DP_MANUAL) << "as after every run";
}

}  // namespace
