// kormidex-batch when its input cannot be read twice, when it is stopped, and when it cannot
// finish: a pipe gives the results of the file it carries, and a run that does not complete
// leaves every file as it was and no result file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "batch_fixture.h"
#include "bench/list_generator.h"
#include "sources/dbf_test_table.h"

namespace {

class BatchSafetyTest : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    list = MakeAddressList({.seed = 3, .count = 300, .dupRate = 0.2});
    WriteFile("list.txt", list);
    // The private copy of a piped input goes here, so that the test sees what is left of it.
    tmp = root / "tmp";
    std::filesystem::create_directories(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TMPDIR");
    BatchFixture::TearDown();
  }

  // Writes `bytes` to the descriptor and closes it.
  static void Feed(int descriptor, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t put = write(descriptor, bytes.data() + done, bytes.size() - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    close(descriptor);
  }

  // Waits until the program catches `signal`, as its status in /proc tells.
  static void WaitUntilCaught(pid_t child, int signal) {
    const std::string status = "/proc/" + std::to_string(child) + "/status";
    for (int tries = 0; tries < 5000; ++tries) {
      const std::string text = ReadPath(status);
      const std::size_t at = text.find("SigCgt:\t");
      if (at != std::string::npos &&
          (std::stoull(text.substr(at + 8, 16), nullptr, 16) >> (signal - 1) & 1)) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the program never caught signal " << signal;
  }

  // Whether the program has ended (is a zombie waiting to be reaped) within `limit`.
  static bool EndsWithin(pid_t child, std::chrono::seconds limit) {
    const std::string stat = "/proc/" + std::to_string(child) + "/stat";
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      const std::string text = ReadPath(stat);
      const std::size_t state = text.rfind(") ");
      if (state != std::string::npos && text[state + 2] == 'Z') return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  std::string list;
  std::filesystem::path tmp;
};

// Standard input as "-" and a named pipe give the files that the list itself gives; the log
// names the input as given, and the copy is gone afterwards.
TEST_F(BatchSafetyTest, AnInputReadAsItComesGivesTheResultsOfTheFile) {
  const std::vector<std::string> results = {"--output", "o.txt", "--dups",
                                            "d.txt",    "--log", "l.txt"};
  std::vector<std::string> args = results;
  args.push_back("list.txt");
  ASSERT_EQ(Run(args).status, 0);
  const std::string kept = ReadFile("o.txt");
  const std::string removed = ReadFile("d.txt");
  ASSERT_FALSE(removed.empty());
  ASSERT_EQ(kept + removed != list, true) << "the list has duplicates to remove";

  ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
  for (const std::string input : {"-", "pipe"}) {
    SCOPED_TRACE(input);
    args = results;
    args.insert(args.begin(), "--replace");
    args.push_back(input);
    pid_t child = -1;
    if (input == "-") {
      int ends[2];
      ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
      child = Start(args, ends[0]);
      close(ends[0]);
      Feed(ends[1], list);
    } else {
      child = Start(args);
      Feed(open(PathOf("pipe").c_str(), O_WRONLY), list);
    }
    const BatchResult run = Wait(child);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile("o.txt"), kept);
    EXPECT_EQ(ReadFile("d.txt"), removed);
    const std::string named = input == "-" ? input : PathOf(input);
    EXPECT_EQ(ReadFile("l.txt").rfind("Kormidex log for file: " + named + "\n", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
  }
}

// A copy of standard input that cannot be made names the temporary folder and the reason, not
// the input; nothing is written.
TEST_F(BatchSafetyTest, ACopyThatCannotBeMadeNamesTheTemporaryFolder) {
  WriteFile("plain-file", "");
  const struct {
    std::string folder;
    const char* reason;
  } cases[] = {
      {(root / "missing").string(), "No such file or directory"},
      {PathOf("plain-file"), "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    setenv("TMPDIR", c.folder.c_str(), 1);
    // A few bytes, all in the pipe before the program starts: it may end without reading them.
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    Feed(ends[1], "ANN SMITH MAIN\nANN SMITH MAIN\n");
    const BatchResult run = Wait(Start({"-"}, ends[0]));
    close(ends[0]);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kormidex-batch: the input cannot be copied into the temporary folder " +
                           c.folder + " (TMPDIR): " + c.reason + ".\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.EXW", "list.txt", "plain-file"}));
  }
}

// A table read from standard input has no file to mark its removed records in.
TEST_F(BatchSafetyTest, DeletionMarksNeedATableFile) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  const pid_t child = Start({"--delete-duplicates", "-"}, ends[0]);
  close(ends[0]);
  Feed(ends[1], ReadPath(std::string(KORMIDEX_TEST_DIR) +
                         "/../sources/fixtures/dbf/08_shapelib_mexico_cities.dbf"));
  const BatchResult run = Wait(child);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "kormidex-batch: --delete-duplicates marks records in a table file; - is not one\n");
  EXPECT_FALSE(Exists("KORMIDEX.OUT"));
}

// SIGINT and SIGTERM at a moment of the run, whichever phase it is in: one line, 128 plus the
// signal, the old output as it was and no new file.
TEST_F(BatchSafetyTest, AnInterruptedRunWritesNothing) {
  WriteFile("big.txt", MakeAddressList({.seed = 5, .count = 40000}));
  WriteFile("KORMIDEX.OUT", "what was there\n");
  const std::vector<std::string> names = Names();
  const struct {
    int signal;
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
  // On one thread and on several, where the workers stop at their own drains; from once the
  // program has started to near the end of its run.
  for (const auto& c : cases) {
    for (const std::string jobs : {"1", "4"}) {
      int interrupted = 0;
      for (const int afterMs : {0, 20, 50, 100}) {
        SCOPED_TRACE(std::to_string(c.signal) + " after " + std::to_string(afterMs) + " ms, " +
                     jobs + " jobs");
        const pid_t child = Start({"--replace", "--jobs", jobs, "--block-size", "500", "big.txt"});
        WaitUntilCaught(child, c.signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        kill(child, c.signal);
        const BatchResult run = Wait(child);
        if (run.status == 0) {  // it was done before the signal came
          std::filesystem::remove(work / "KORMIDEX.DUP");
          std::filesystem::remove(work / "KORMIDEX.LOG");
          WriteFile("KORMIDEX.OUT", "what was there\n");
          continue;
        }
        ++interrupted;
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, "kormidex-batch: interrupted; nothing was written\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile("KORMIDEX.OUT"), "what was there\n");
        EXPECT_EQ(Names(), names);
      }
      EXPECT_GT(interrupted, 0) << "every signal came too late";
    }
  }
}

// A write into a pipe whose reader stopped reading waits for ever; SIGINT and SIGTERM still end
// the run, with the interrupted line and no other result file.
TEST_F(BatchSafetyTest, AnInterruptEndsAWriteToAPipeWhoseReaderStopped) {
  ASSERT_EQ(mkfifo(PathOf("out.fifo").c_str(), 0600), 0);
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const int reader = open(PathOf("out.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // One page of pipe: the list's kept addresses are many times that.
    const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0);
    const pid_t child = Start({"--replace", "--output", "out.fifo", "list.txt"});
    WaitUntilCaught(child, signal);
    // The reader takes a few bytes and then no more, until the pipe is full.
    char some[100];
    bool readSome = false;
    int queued = 0;
    const int full = capacity - static_cast<int>(sizeof some);
    for (int tries = 0; tries < 10000 && queued < full; ++tries) {
      if (!readSome) readSome = read(reader, some, sizeof some) > 0;
      if (readSome) ioctl(reader, FIONREAD, &queued);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(queued, full) << "the program never filled the pipe";
    kill(child, signal);
    const bool ended = EndsWithin(child, std::chrono::seconds(10));
    if (!ended) kill(child, SIGKILL);
    const BatchResult run = Wait(child);
    close(reader);
    ASSERT_TRUE(ended) << "the signal did not end the program";
    EXPECT_EQ(run.status, 128 + signal);
    EXPECT_EQ(run.err, "kormidex-batch: interrupted; nothing was written\n");
    EXPECT_FALSE(Exists("KORMIDEX.LOG"));
    EXPECT_FALSE(Exists("KORMIDEX.DUP"));
  }
}

// A signal while a table is sorted, or later in its run, leaves no sort index behind.
TEST_F(BatchSafetyTest, AnInterruptedSortLeavesNoIndexBehind) {
  std::vector<dbf_test::Record> records;
  for (int k = 0; k < 30000; ++k) {
    records.push_back({false, {"PERSON " + std::to_string(k * 7919 % 30000), "CITY"}});
  }
  WriteFile("people.dbf", dbf_test::TableBytes({{"NAME", 20}, {"CITY", 10}}, records));
  int interrupted = 0;
  for (const int afterMs : {0, 5, 10, 20, 40, 80}) {
    SCOPED_TRACE("after " + std::to_string(afterMs) + " ms");
    const pid_t child = Start({"--replace", "--sort", "NAME", "people.dbf"});
    WaitUntilCaught(child, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
    kill(child, SIGTERM);
    const BatchResult run = Wait(child);
    EXPECT_TRUE(run.status == 0 || run.status == 143) << run.err;
    interrupted += run.status == 143;
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
  }
  EXPECT_GT(interrupted, 0) << "every signal came too late";
}

// A run that fails at its start, or whose summary cannot be written, does not pass for one that
// completed; the first leaves the old output as it was.
TEST_F(BatchSafetyTest, ARunThatCannotFinishFailsAndKeepsTheOldFiles) {
  WriteFile("o.txt", "what was there\n");
  const BatchResult start =
      Run({"--replace", "--output", "o.txt", "--dups", "nodir/d.txt", "list.txt"});
  EXPECT_EQ(start.status, 1);
  EXPECT_EQ(ReadFile("o.txt"), "what was there\n");
  EXPECT_FALSE(Exists("KORMIDEX.LOG"));

  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const BatchResult summary = Wait(Start({"--replace", "list.txt"}, -1, "/dev/full"));
  EXPECT_EQ(summary.status, 1);
}

}  // namespace
