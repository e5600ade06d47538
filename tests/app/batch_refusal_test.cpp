// Runs of kormidex-batch that do not complete: usage errors, result files that exist, inputs
// that cannot be used, a result file named like the input and a failing write. Each leaves
// the files it must not touch as they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_fixture.h"

namespace {

// The tests run kormidex-batch on small files and check its exit status, what it prints on each
// stream and which files are left. Status 2 means the run was refused for its command line or for
// a result file that exists; status 1 means that the input, a clash of names or a file operation
// stopped it. This list serves most of them: four addresses parted by blank lines, the third
// repeating the first with one word more, so that a run that does start has a duplicate to write.
const char kList[] = "ANN SMITH MAIN\n\nBOB JONES HILL\n\nANN SMITH MAIN ST\n\nCAT KING LAKE\n";

// Adds nothing to the fixture but a suite name. The lists of names expected below are in byte
// order, capitals before small letters, and include the KORMIDEX.EXW that is there before a run.
class BatchRefusalTest : public BatchFixture {};

TEST_F(BatchRefusalTest, BadCommandLinesGiveAUsageMessageAndStatus2) {
  // The input is usable, so only the command line can be what stops these runs.
  WriteFile("list.txt", kList);
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--threshold", "101", "list.txt"},
       "--threshold takes a whole number from 0 to 100, not \"101\""},
      {{"--threshold", "x", "list.txt"},
       "--threshold takes a whole number from 0 to 100, not \"x\""},
      {{"--block-size", "1", "list.txt"},
       "--block-size takes a whole number from 2 to 30000, or all, not \"1\""},
      {{"--layout", "lines=0", "list.txt"},
       "--layout takes blank or lines=N with N from 1 to 999, not \"lines=0\""},
      {{"--keep", "middle", "list.txt"}, "--keep takes lowest or highest, not \"middle\""},
      {{"--frobnicate", "list.txt"}, "unknown option --frobnicate"},
      {{"--quiet"}, "no INPUT given"},
      {{"list.txt", "other.txt"}, "more than one INPUT given: list.txt and other.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const BatchResult run = Run(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::string first =
        "kormidex-batch: " + c.error + "\n\nusage: kormidex-batch [OPTIONS] INPUT\n";
    // Only the start of the message is compared, because the list of options follows the usage
    // line. A shorter text does not make substr fail; it just compares unequal.
    EXPECT_EQ(run.err.substr(0, first.size()), first) << run.err;
    EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.EXW", "list.txt"}));
  }
}

// Help that was asked for is a success on standard output, even after a bad threshold, while the
// same usage text after an error goes to standard error with status 2.
TEST_F(BatchRefusalTest, HelpAndVersionGoToStandardOutput) {
  const BatchResult help = Run({"--threshold", "x", "--help"});
  EXPECT_EQ(help.status, 0);
  // 38 is the length of the usage line with its newline.
  EXPECT_EQ(help.out.substr(0, 38), "usage: kormidex-batch [OPTIONS] INPUT\n");
  EXPECT_NE(help.out.find("  --block-size N "), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");

  const BatchResult version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the version itself open.
  EXPECT_EQ(version.out.rfind("kormidex-batch ", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");
}

// An existing file, under the program's name or under one given, is not replaced: the run does
// not start and no file is written.
TEST_F(BatchRefusalTest, AnExistingResultFileWithoutReplaceExitsWith2AndTouchesNothing) {
  struct Case {
    std::string existing;
    std::vector<std::string> args;
  } cases[] = {
      {"KORMIDEX.LOG", {"list.txt"}},
      {"kept.txt", {"--output", "kept.txt", "list.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.existing);
    // The second half of each case leaves result files behind, so the next one starts from an
    // emptied folder and has to write KORMIDEX.EXW again.
    std::filesystem::remove_all(work);
    WriteFile("KORMIDEX.EXW", "");
    WriteFile("list.txt", kList);
    WriteFile(c.existing, "what was there\n");
    MakeOld(c.existing);
    // Taken after the test's own last change to the file. Comparing the time as well as the text
    // also catches a rewrite with the same contents.
    const auto before = ModifiedAt(c.existing);
    const BatchResult run = Run(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The message gives the full path even where the command line had a relative name.
    EXPECT_EQ(run.err, "kormidex-batch: " + PathOf(c.existing) +
                           " already exists; give --replace to replace it\n");
    EXPECT_EQ(ReadFile(c.existing), "what was there\n");
    EXPECT_EQ(ModifiedAt(c.existing), before);
    EXPECT_EQ(ReadFile("list.txt"), kList);
    EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.EXW", c.existing, "list.txt"}));

    // The same words with --replace succeed, which shows that the existing file alone stopped the
    // first run.
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--replace");
    const BatchResult replaced = Run(args);
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(ReadFile(c.existing), "what was there\n");
  }
}

// The command line is fine here, so the status is 1 and no usage text follows. A single address is
// refused because there is nothing to compare it with.
TEST_F(BatchRefusalTest, AnInputThatCannotBeUsedGivesItsMessageAndStatus1) {
  WriteFile("one.txt", "ANN SMITH MAIN\n");
  struct Case {
    std::string input;
    std::string message;
  } cases[] = {
      {"missing.txt", "Kormidex:  Error: Cannot Open File for Input  " + PathOf("missing.txt") +
                          ": No such file or directory.\n"},
      {"one.txt", "Kormidex:  Error: Not Enough Addresses To Perform a Duplication Check.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const BatchResult run = Run({c.input});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.EXW", "one.txt"}));
  }
}

// Named on the command line or by the program (an input called KORMIDEX.OUT): nothing runs.
TEST_F(BatchRefusalTest, AnOutputNamedLikeTheInputIsRefusedAndTheInputKept) {
  // --replace is given throughout, so the refusal cannot be the one for existing files, and
  // permission to replace does not extend to the input. "./list.txt" shows that names are compared
  // once resolved, not as typed.
  const struct {
    const char* input;
    std::vector<std::string> args;
  } cases[] = {
      {"list.txt", {"--output", "list.txt", "--replace", "list.txt"}},
      {"list.txt", {"--output", "./list.txt", "--replace", "list.txt"}},
      {"KORMIDEX.OUT", {"--replace", "KORMIDEX.OUT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 2]);
    std::filesystem::remove_all(work);
    WriteFile("KORMIDEX.EXW", "");
    WriteFile(c.input, kList);
    const BatchResult run = Run(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Kormidex:  Error: Input file and Output file must be different. (" +
                           PathOf(c.input) + ")\n");
    EXPECT_EQ(ReadFile(c.input), kList);
    EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.EXW", c.input}));
  }
}

// Two result files under one name: the program keeps one and disables the other, which the
// command line wanted, so the run does not start.
TEST_F(BatchRefusalTest, TwoResultFilesUnderOneNameGiveStatus1) {
  WriteFile("list.txt", kList);
  // In the first case a given name meets the log's default name; in the second two given names
  // meet. Neither file exists beforehand, so the check for existing files has no part in it.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--output", "KORMIDEX.LOG", "list.txt"},
       "Kormidex:  Error: Output file and Log file must be different. (" + PathOf("KORMIDEX.LOG") +
           ")\n"},
      {{"--log", "run.txt", "--dups", "run.txt", "list.txt"},
       "Kormidex:  Error: Dup file and Log file must be different. (" + PathOf("run.txt") + ")\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const BatchResult run = Run(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
    // In the first case the dup file keeps its default name, so its absence shows that the run
    // stopped before creating it.
    EXPECT_FALSE(Exists("KORMIDEX.DUP"));
  }
}

// The error is told once, whichever result file it is and whether the blocks run apart.
TEST_F(BatchRefusalTest, AFailedWriteStopsTheRunWithStatus1) {
  // This Linux device can be opened, but each write to it fails as if the disk were full.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  WriteFile("list.txt", kList);
  // In the last case a block size of 2 cuts the four addresses into two blocks, so both jobs have
  // work.
  const std::vector<std::vector<std::string>> cases = {
      {"--output", "/dev/full"},
      {"--log", "/dev/full"},
      {"--dups", "/dev/full"},
      {"--jobs", "2", "--block-size", "2", "--output", "/dev/full"},
  };
  // Copied on purpose, as words are added to each case below.
  for (std::vector<std::string> args : cases) {
    // Read before the insert, while the option still stands next to last.
    SCOPED_TRACE(args[args.size() - 2]);
    // /dev/full exists, so without --replace the run would be refused with status 2 before writing
    // anything.
    args.insert(args.end(), {"--replace", "list.txt"});
    const BatchResult run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "") << "a run that stopped has no summary";
    // Comparing the whole stream is what proves that the message appears only once.
    EXPECT_EQ(run.err, "Kormidex:  Error: Error writing to file /dev/full\n");
  }
}

// The system's reason follows the name, as the window gives it.
TEST_F(BatchRefusalTest, AResultFileThatCannotBeCreatedGivesItsReasonAndStatus1) {
  WriteFile("list.txt", kList);
  // Two ways to fail on opening: a folder that does not exist, and an ordinary file used as a
  // folder, each with its own system reason.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--log", "no-such-folder/run.log", "list.txt"},
       "Kormidex:  Error: Cannot Open Log File: " + PathOf("no-such-folder/run.log") +
           ": No such file or directory.\n"},
      {{"--output", "list.txt/out.txt", "list.txt"},
       "Kormidex:  Error: Cannot Open Save File: " + PathOf("list.txt/out.txt") +
           ": Not a directory.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const BatchResult run = Run(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
    // The result files that could have been created under their default names must not be left
    // behind either.
    EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.EXW", "list.txt"}));
  }
}

}  // namespace
