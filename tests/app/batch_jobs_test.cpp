// Blocks searched at the same time give the files of a search one block after the other: with
// automatic removal a block's result depends on nothing outside it, and the results are written
// in block order whatever worker finished first.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "bench/list_generator.h"

namespace {

// Lists of the golden set: many blocks of a few addresses, both layouts, every kind of line end.
struct JobsCase {
  const char* list;
  std::vector<std::string> layout;
};

const JobsCase kCases[] = {
    {"blank-lf.txt", {}},
    {"blank-crlf.txt", {}},
    {"blank-cr.txt", {}},
    {"lines5-lf.txt", {"--layout", "lines=5"}},
    {"lines4-crlf.txt", {"--layout", "lines=4"}},
    {"lines6-cr.txt", {"--layout", "lines=6"}},
};

class BatchJobsTest : public BatchFixture {
 protected:
  // The three result files of a run with `jobs`, the log without its date line.
  std::vector<std::string> ResultsWith(const JobsCase& c, int jobs, int blockSize) {
    std::vector<std::string> args = c.layout;
    for (const std::string& arg :
         {std::string("--replace"), std::string("--jobs"), std::to_string(jobs),
          std::string("--block-size"), std::to_string(blockSize), std::string("--threshold"),
          std::string("60"), std::string(c.list)}) {
      args.push_back(arg);
    }
    const BatchResult run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return {ReadFile("KORMIDEX.OUT"), ReadFile("KORMIDEX.DUP"),
            MaskLogDateTime(ReadFile("KORMIDEX.LOG"))};
  }
};

TEST_F(BatchJobsTest, AnyNumberOfJobsWritesTheFilesOfOneJob) {
  for (const JobsCase& c : kCases) {
    SCOPED_TRACE(c.list);
    WriteFile(c.list, ReadPath(std::string(KORMIDEX_TEST_DIR) + "/golden/inputs/" + c.list));
    bool removedAny = false;
    for (int blockSize : {3, 7, 40}) {
      SCOPED_TRACE(blockSize);
      const std::vector<std::string> one = ResultsWith(c, 1, blockSize);
      removedAny = removedAny || !one[1].empty();
      for (int jobs : {2, 3, 8, 15}) {
        SCOPED_TRACE(jobs);
        EXPECT_EQ(ResultsWith(c, jobs, blockSize), one);
      }
    }
    EXPECT_TRUE(removedAny) << "the list has duplicates to find";
  }
}

// A file that cannot take bytes at places (a pipe) gets them in order, beside a dup file that
// takes them at places: both are those of one job.
TEST_F(BatchJobsTest, APipeGetsTheKeptAddressesOfOneJobInOrder) {
  WriteFile("list.txt", MakeAddressList({.seed = 5, .count = 900, .dupRate = 0.2}));
  const std::vector<std::string> common = {"--replace", "--block-size", "20", "--threshold", "60"};
  std::vector<std::string> one = common;
  for (const char* arg : {"--jobs", "1", "list.txt"}) one.push_back(arg);
  ASSERT_EQ(Run(one).status, 0);
  const std::string kept = ReadFile("KORMIDEX.OUT");
  const std::string removed = ReadFile("KORMIDEX.DUP");
  ASSERT_FALSE(removed.empty());
  ASSERT_EQ(mkfifo((work / "kept.fifo").c_str(), 0600), 0);
  std::vector<std::string> apart = common;
  for (const char* arg : {"--jobs", "4", "--output", "kept.fifo", "list.txt"}) apart.push_back(arg);
  // The reader is there before the program opens the pipe, which it refuses without one.
  const int reader = open((work / "kept.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const pid_t child = Start(apart);
  // Until the program opens the pipe a read finds no writer and gives 0, as it does once the
  // program has closed it again behind its last byte.
  std::string piped;
  char buffer[4096];
  for (int idle = 0; idle < 30000;) {
    const ssize_t got = read(reader, buffer, sizeof buffer);
    if (got > 0) {
      piped.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got == 0 && !piped.empty()) break;
    ++idle;
    usleep(1000);
  }
  close(reader);
  const BatchResult run = Wait(child);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(piped, kept);
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), removed);
}

}  // namespace
