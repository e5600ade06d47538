// The result files of kormidex-batch as one set: two spellings of one file are refused, a set
// is put in place whole whatever the length of its names, a name another program takes during
// the run is never replaced without --replace, and names that are no file are refused clearly.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "batch_fixture.h"

namespace {

const char kList[] = "ANN SMITH MAIN\n\nBOB JONES HILL\n\nANN SMITH MAIN ST\n\nCAT KING LAKE\n";
const char kKept[] = "ANN SMITH MAIN\n\nBOB JONES HILL\n\nCAT KING LAKE\n";

class BatchCommitTest : public BatchFixture {
 protected:
  // Waits for a started program, killing it when it has not ended after 20 seconds.
  static int WaitAtMost(pid_t child) {
    int status = 0;
    for (int waited = 0; waited < 2000; ++waited) {
      if (waitpid(child, &status, WNOHANG) == child) {
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -2;
  }

  // Whether the program has made its copy of standard input: it has checked its result names.
  static bool CopyingInput(pid_t child) {
    const std::filesystem::path fds = "/proc/" + std::to_string(child) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
      const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
      if (target.find("kormidex-input-") != std::string::npos) return true;
    }
    return false;
  }
};

// Each row names one file twice, whether or not it exists yet: the run writes nothing.
TEST_F(BatchCommitTest, TwoSpellingsOfOneResultFileAreRefused) {
  WriteFile("list.txt", kList);
  std::filesystem::create_directory(work / "sub");
  std::filesystem::create_directory_symlink(work / "sub", work / "alias");
  const struct {
    std::vector<std::string> args;
    std::string first, second;
  } cases[] = {
      {{"--output", PathOf("r.txt"), "--dups", PathOf("./r.txt")},
       PathOf("r.txt"),
       PathOf("./r.txt")},
      {{"--output", PathOf("sub/r.txt"), "--dups", PathOf("alias/r.txt")},
       PathOf("sub/r.txt"),
       PathOf("alias/r.txt")},
      {{"--log", PathOf("sub") + "//KORMIDEX.OUT", "--output", PathOf("sub/KORMIDEX.OUT")},
       PathOf("sub/KORMIDEX.OUT"),
       PathOf("sub") + "//KORMIDEX.OUT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[3]);
    std::vector<std::string> args = c.args;
    args.push_back("list.txt");
    const BatchResult run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.first), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.second), std::string::npos) << run.err;
    for (const char* name : {"r.txt", "sub/r.txt", "sub/KORMIDEX.OUT", "KORMIDEX.LOG",
                             "KORMIDEX.DUP", "KORMIDEX.OUT"}) {
      EXPECT_FALSE(Exists(name)) << name;
    }
  }
}

// A dup file name near the longest a folder takes: the set is put in place whole.
TEST_F(BatchCommitTest, ALongResultNameIsReplacedWithTheOthers) {
  WriteFile("list.txt", kList);
  const std::string longName(245, 'd');
  for (const std::string& name : {std::string("o.txt"), std::string("g.log"), longName}) {
    WriteFile(name, "old\n");
  }
  const BatchResult run =
      Run({"--replace", "--output", "o.txt", "--log", "g.log", "--dups", longName, "list.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile("o.txt"), kKept);
  EXPECT_EQ(ReadFile(longName), "ANN SMITH MAIN ST\n\n");
  EXPECT_NE(ReadFile("g.log"), "old\n");
  EXPECT_EQ(Names().size(), 5u);
  const BatchResult tooLong =
      Run({"--replace", "--output", "o.txt", "--dups", std::string(300, 'd'), "list.txt"});
  EXPECT_EQ(tooLong.status, 1);
  EXPECT_NE(tooLong.err.find("too long"), std::string::npos) << tooLong.err;
  EXPECT_EQ(ReadFile("o.txt"), kKept);
}

// The output name is free when the run starts and taken by another program while the run reads
// its input: the run ends with status 2, that file as the other program left it and no other
// result written.
TEST_F(BatchCommitTest, AResultFileThatAppearsDuringTheRunIsNotReplaced) {
  int feed[2];
  ASSERT_EQ(pipe2(feed, O_CLOEXEC), 0);  // the child keeps only its standard input
  const pid_t child =
      Start({"--output", "o.txt", "--dups", "d.txt", "--log", "g.log", "-"}, feed[0]);
  close(feed[0]);
  for (int waited = 0; waited < 1000 && !CopyingInput(child); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(CopyingInput(child)) << "the run never reached its input";
  WriteFile("o.txt", "another program's\n");
  ASSERT_EQ(write(feed[1], kList, sizeof kList - 1), static_cast<ssize_t>(sizeof kList - 1));
  close(feed[1]);
  const BatchResult run = Wait(child);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(PathOf("o.txt") + " already exists"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile("o.txt"), "another program's\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.EXW", "o.txt"}));
}

// A pipe that nothing reads is refused at once rather than waited for.
TEST_F(BatchCommitTest, APipeThatNothingReadsIsRefused) {
  WriteFile("list.txt", kList);
  ASSERT_EQ(mkfifo(PathOf("out.fifo").c_str(), 0644), 0);
  const pid_t child = Start({"--replace", "--output", "out.fifo", "list.txt"});
  const int status = WaitAtMost(child);
  EXPECT_EQ(status, 1) << "the run waited for a reader";
  const std::string err = ReadPath(root / "stderr");
  EXPECT_NE(err.find("out.fifo is a pipe that nothing reads from"), std::string::npos) << err;
  EXPECT_FALSE(Exists("KORMIDEX.LOG"));
}

// "-" names standard input; as a result file it is refused, before anything is read.
TEST_F(BatchCommitTest, DashAsAResultNameIsRefused) {
  WriteFile("list.txt", kList);
  for (const char* option : {"--output", "--log", "--dups"}) {
    SCOPED_TRACE(option);
    for (const char* input : {"list.txt", "-"}) {
      const BatchResult run = Run({option, "-", input});
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, std::string("kormidex-batch: ") + option +
                             " -: a result file needs a file name; results are never written "
                             "to standard output\n");
      EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.EXW", "list.txt"}));
    }
  }
}

}  // namespace
