// A batch run inside the test's own process, so that faults can be put into it: every write of
// a result file failing in turn, memory running out, the input changing under the run. Whatever
// fails, the run reports it, never success; no result file is left, not even a part of one;
// and the input is as it was.

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/batch_job.h"
#include "app/batch_options.h"
#include "batch_fixture.h"
#include "bench/list_generator.h"
#include "results/db_file_writer.h"
#include "results/text_writer.h"

namespace {

const std::string kFixtures = std::string(KORMIDEX_TEST_DIR) + "/../sources/fixtures/dbf/";

// What a run in this process told and how it ended.
struct InProcessRun {
  int status = -1;
  std::string out, err;
};

class BatchFaultsTest : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    ASSERT_EQ(::chdir(work.c_str()), 0);
    WriteFile("list.txt", MakeAddressList({.seed = 7, .count = 300, .dupRate = 0.2}));
    WriteFile("cities.dbf", ReadPath(kFixtures + "08_shapelib_mexico_cities.dbf"));
  }
  void TearDown() override {
    TextWriter::SetWriteFault({});
    DbFileWriter::SetWriteFault({});
    ASSERT_EQ(::chdir(root.c_str()), 0);
    BatchFixture::TearDown();
  }

  // Every write of a text file or a result table asks `fault` first.
  static void SetFault(const std::function<bool()>& fault) {
    TextWriter::SetWriteFault(fault);
    DbFileWriter::SetWriteFault(fault);
  }

  InProcessRun RunHere(const std::vector<std::string>& args) const {
    BatchCommandLine line = ParseBatchCommandLine(args);
    EXPECT_EQ(line.action, BatchAction::kRun) << line.error;
    MakeNamesAbsolute(line.options, work.string());
    char* outBytes = nullptr;
    char* errBytes = nullptr;
    size_t outSize = 0, errSize = 0;
    FILE* out = open_memstream(&outBytes, &outSize);
    FILE* err = open_memstream(&errBytes, &errSize);
    InProcessRun run;
    run.status = RunBatchJob(line.options, out, err, false);
    fclose(out);
    fclose(err);
    run.out.assign(outBytes, outSize);
    run.err.assign(errBytes, errSize);
    free(outBytes);
    free(errBytes);
    return run;
  }

  // The run left the folder as it found it: the same names, the input's bytes unchanged.
  void ExpectFolderAsBefore(const std::vector<std::string>& names, const std::string& input,
                            const std::string& inputBytes) const {
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(ReadFile(input), inputBytes);
  }
};

// Each input kind with one result file at a time, so that every write counted is that file's;
// the table run also marks its removed records deleted, which a failed run must not do.
struct FaultCase {
  const char* name;
  std::vector<std::string> args;
  const char* input;
};

const FaultCase kFaultCases[] = {
    {"text output", {"--no-dups", "--no-log", "--block-size", "40", "list.txt"}, "list.txt"},
    {"text dups", {"--no-output", "--no-log", "--block-size", "40", "list.txt"}, "list.txt"},
    {"text log", {"--no-output", "--no-dups", "--block-size", "40", "list.txt"}, "list.txt"},
    {"table output",
     {"--no-dups", "--no-log", "--block-size", "10", "--threshold", "50", "--delete-duplicates",
      "--output", "kept.dbf", "cities.dbf"},
     "cities.dbf"},
    {"table dups",
     {"--no-output", "--no-log", "--block-size", "10", "--threshold", "50", "--delete-duplicates",
      "--dups", "removed.dbf", "cities.dbf"},
     "cities.dbf"},
    {"table log",
     {"--no-output", "--no-dups", "--block-size", "10", "--threshold", "50", "--delete-duplicates",
      "cities.dbf"},
     "cities.dbf"},
};

TEST_F(BatchFaultsTest, AWriteThatFailsAtAnyCallFailsTheRunAndLeavesNothing) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> names = Names();
    const std::string input = ReadFile(c.input);
    int writes = 0;
    SetFault([&writes] {
      ++writes;
      return false;
    });
    const InProcessRun clean = RunHere(c.args);
    ASSERT_EQ(clean.status, 0) << clean.err;
    ASSERT_GE(writes, 2) << "the run must write in several steps";
    // The completed run changed the folder; each faulty one starts from it as it was.
    for (const std::string& name : Names()) {
      if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::filesystem::remove(work / name);
      }
    }
    WriteFile(c.input, input);
    const int total = writes;
    for (int k = 1; k <= total; ++k) {
      SCOPED_TRACE("write " + std::to_string(k) + " of " + std::to_string(total));
      int call = 0;
      SetFault([&call, k] { return ++call == k; });
      const InProcessRun failed = RunHere(c.args);
      EXPECT_EQ(failed.status, 1);
      EXPECT_EQ(failed.out, "") << "no summary for a run that failed";
      // The failed write's own message: a file that could not be begun, or written.
      EXPECT_EQ(failed.err.rfind("Kormidex:  Error: ", 0), 0u) << failed.err;
      ExpectFolderAsBefore(names, c.input, input);
    }
    SetFault({});
  }
}

TEST_F(BatchFaultsTest, MemoryThatRunsOutEndsTheRunWithOneLine) {
  const std::vector<std::string> names = Names();
  const std::string input = ReadFile("list.txt");
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(std::string("jobs ") + jobs);
    int call = 0;
    SetFault([&call]() -> bool {
      if (++call == 3) throw std::bad_alloc();
      return false;
    });
    const InProcessRun run = RunHere({"--block-size", "40", "--jobs", jobs, "list.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Kormidex:  Error: Kormidex ran out of memory; the run was stopped.\n");
    ExpectFolderAsBefore(names, "list.txt", input);
  }
}

// The list grows when its first block is written: the next block, or the check at the end,
// finds it changed.
TEST_F(BatchFaultsTest, AnInputThatChangesDuringTheRunFailsIt) {
  const std::vector<std::string> names = Names();
  const std::string input = ReadFile("list.txt");
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(std::string("jobs ") + jobs);
    WriteFile("list.txt", input);
    bool grown = false;
    SetFault([&] {
      if (!grown) WriteFile("list.txt", input + "\nZED QUUX\n");
      grown = true;
      return false;
    });
    const InProcessRun run = RunHere({"--block-size", "40", "--jobs", jobs, "list.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Kormidex:  Error: The input file changed during the run; the results "
                           "are incomplete.\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Names(), names);
  }
}

}  // namespace
