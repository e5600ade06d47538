// Saving the options file, the rules file or the exclusion words when the disk takes only a few
// bytes (a file size limit stands in for a full disk): the save fails and the previous file is
// as it was.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "settings/exclusion_file.h"
#include "settings/rules_file.h"
#include "settings/stored_options.h"
#include "support/temp_folder_test.h"

namespace {

class FailedSaveTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past the limit a write fails instead of raising SIGXFSZ.
    previousHandler = signal(SIGXFSZ, SIG_IGN);
  }
  void TearDown() override {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    TempFolderTest::TearDown();
  }

  // Runs `save` while no file may grow past `bytes`.
  void WithDiskOf(rlim_t bytes, const std::function<void()>& save) {
    rlimit small = saved;
    small.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    save();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  }

  rlimit saved{};
  sighandler_t previousHandler = SIG_DFL;
};

TEST_F(FailedSaveTest, AFailedSaveKeepsThePreviousFile) {
  const std::vector<std::string> words(50, "A-WORD-LONG-ENOUGH-TO-PASS-THE-LIMIT");
  const struct {
    const char* name;
    std::function<bool(const std::string&)> save;
  } savers[] = {
      {"KORMIDEX.CFG",
       [&words](const std::string& path) {
         return WriteStoredOptions(path, StoredOptions{}, &words, &words);
       }},
      {"KORMIDEX.EXW",
       [&words](const std::string& path) {
         return WriteExclusionFile(path, words) == ExclusionFileResult::Done;
       }},
      {"KORMIDEX.INI",
       [](const std::string& path) { return WriteRulesFile(path, DefaultMatchingSettings()); }},
  };
  for (const auto& saver : savers) {
    SCOPED_TRACE(saver.name);
    const std::string previous(200, 'x');
    Write(saver.name, previous);
    bool saved = true;
    WithDiskOf(64, [&] { saved = saver.save(Path(saver.name)); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(saver.name), previous);
    EXPECT_EQ(Entries(), 1) << "no temporary file is left";
    EXPECT_TRUE(saver.save(Path(saver.name))) << "with room on the disk it is saved";
    EXPECT_NE(Read(saver.name), previous);
    std::filesystem::remove(Path(saver.name));
  }
}

}  // namespace
