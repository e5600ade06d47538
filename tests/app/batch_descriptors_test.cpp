// A program started with standard input, output or error closed must not hand that number to
// the user's table, where the summary line or a warning would then be written. Both programs
// fill the closed descriptors first (app/standard_descriptors.h); the batch also opens a table
// it will not mark for reading only.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/standard_descriptors.h"
#include "batch_fixture.h"
#include "sources/db_file.h"
#include "sources/opened_input.h"

namespace {

const std::string kFixtures = std::string(KORMIDEX_TEST_DIR) + "/../sources/fixtures/dbf/";

class BatchDescriptorsTest : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    table = ReadPath(kFixtures + "08_shapelib_mexico_cities.dbf");
    // The header claims more records than the file holds: a warning on standard error.
    table[4] = static_cast<char>(static_cast<unsigned char>(table[4]) + 3);
    WriteFile("t.dbf", table);
  }

  // Runs the batch in the work folder with descriptor `closed` closed; its exit status.
  int RunWithClosed(int closed, const std::vector<std::string>& args) const {
    const pid_t child = fork();
    if (child == 0) {
      // The descriptors that stay open go to files of the test's own folder.
      RedirectTo(STDOUT_FILENO, root / "stdout");
      RedirectTo(STDERR_FILENO, root / "stderr");
      close(closed);
      Exec(args);
    }
    return WaitFor(child);
  }

  std::string table;
};

TEST_F(BatchDescriptorsTest, ClosedStandardDescriptorsNeverReachTheTable) {
  for (const int closed : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    SCOPED_TRACE("descriptor " + std::to_string(closed) + " closed");
    for (const bool marking : {false, true}) {
      std::vector<std::string> args = {"--replace", "--output", "o.dbf", "--dups",
                                       "d.dbf",     "--log",    "g.log", "t.dbf"};
      if (marking) args.insert(args.begin(), "--delete-duplicates");
      const std::string before = ReadFile("t.dbf");
      EXPECT_EQ(RunWithClosed(closed, args), 0);
      const std::string after = ReadFile("t.dbf");
      // Marks change only flag bytes; a summary or a warning would change far more.
      ASSERT_EQ(after.size(), before.size());
      std::size_t changed = 0;
      for (std::size_t at = 0; at < after.size(); ++at) changed += after[at] != before[at];
      if (!marking) {
        EXPECT_EQ(changed, 0u);
      }
      EXPECT_EQ(after.find("duplicate"), std::string::npos);
      EXPECT_EQ(after.find("Warning"), std::string::npos);
      WriteFile("t.dbf", table);
    }
  }
}

// The window's program fills the descriptors the same way before it opens a table, which it
// opens for writing: what it then prints goes nowhere near the table.
TEST_F(BatchDescriptorsTest, TheWindowsTableNeverTakesAStandardDescriptor) {
  for (const int closed : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    SCOPED_TRACE("descriptor " + std::to_string(closed) + " closed");
    const pid_t child = fork();
    if (child == 0) {
      close(closed);
      if (!FillClosedStandardDescriptors()) _exit(3);
      OpenedInput input(PathOf("t.dbf"), InputForm::kTable);
      if (!input.Opened()) _exit(4);
      const char line[] = "a stray line of the program\n";
      for (int stream = STDOUT_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (write(stream, line, sizeof line - 1) < 0) _exit(5);
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile("t.dbf"), table);
  }
}

// Opened for reading only, a table takes no write at all, whoever asks for one.
TEST_F(BatchDescriptorsTest, ATableOpenedForReadingOnlyTakesNoMark) {
  DbFile readOnly(PathOf("t.dbf"), DbAccess::kReadOnly);
  ASSERT_TRUE(readOnly.IsOpen());
  EXPECT_FALSE(readOnly.SetDelete(1));
  EXPECT_EQ(ReadFile("t.dbf"), table);
}

// A table that cannot be written is searched, as long as no record is to be marked.
TEST_F(BatchDescriptorsTest, AReadOnlyTableIsSearchedUnlessItsRecordsAreToBeMarked) {
  ASSERT_EQ(chmod(PathOf("t.dbf").c_str(), 0444), 0);
  if (access(PathOf("t.dbf").c_str(), W_OK) == 0) GTEST_SKIP() << "running as root";
  const BatchResult searched = Run({"--output", "o.dbf", "t.dbf"});
  EXPECT_EQ(searched.status, 0) << searched.err;
  EXPECT_TRUE(Exists("o.dbf"));
  const BatchResult marking = Run({"--delete-duplicates", "--output", "p.dbf", "t.dbf"});
  EXPECT_EQ(marking.status, 1) << marking.err;
  EXPECT_FALSE(Exists("p.dbf"));
  EXPECT_EQ(ReadFile("t.dbf"), table);
}

}  // namespace
