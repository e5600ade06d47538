// Runs of kormidex-batch that complete: the result files byte for byte, the summary on standard
// output, the removal mode, the layout, the block size and the startup options file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_fixture.h"

namespace {

// Six addresses of two lines, separated by blank lines: 4 repeats 1 and 6 repeats 2, each
// with one word changed (4 of their 5 words shared, 80%).
const char kSixAddresses[] = "ANN SMITH\n1 MAIN ST\n\n"
                             "BOB JONES\n2 HILL RD\n\n"
                             "CAT KING\n3 LAKE AVE\n\n"
                             "ANN SMITH\n1 MAIN STREET\n\n"
                             "DAN LEE\n5 PARK WAY\n\n"
                             "BOB JONES\n2 HILL ROAD\n";

std::string LogEntry(long removed, const std::string& removedText, long kept,
                     const std::string& keptText, const std::string& match) {
  return std::string(50, '=') + "\n-------------------- Removed (#" + std::to_string(removed) +
         ") --------------------\n" + removedText + "     ---------------- Kept (#" +
         std::to_string(kept) + ") ---------------   \n" + keptText + "\n" + match + "\n\n";
}

class BatchRunTest : public BatchFixture {};

TEST_F(BatchRunTest, AListWithKnownPairsGivesExactResultFilesAndSummary) {
  WriteFile("list.txt", kSixAddresses);
  const BatchResult run = Run({"list.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "2 duplicates found in 6 addresses; kept 4 in " + PathOf("KORMIDEX.OUT") +
                         ", removed 2 to " + PathOf("KORMIDEX.DUP") + ", log in " +
                         PathOf("KORMIDEX.LOG") + "\n");
  EXPECT_EQ(ReadFile("KORMIDEX.OUT"), ("ANN SMITH\n1 MAIN ST\n\nBOB JONES\n2 HILL RD\n\n"
                                       "CAT KING\n3 LAKE AVE\n\nDAN LEE\n5 PARK WAY\n\n"));
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), ("ANN SMITH\n1 MAIN STREET\n\nBOB JONES\n2 HILL ROAD\n"));
  EXPECT_EQ(MaskLogDateTime(ReadFile("KORMIDEX.LOG")),
            ("Kormidex log for file: " + PathOf("list.txt") + "\nDATE:  <date> \t TIME:  <time>\n" +
             LogEntry(4, "ANN SMITH\n1 MAIN STREET\n\n", 1, "ANN SMITH\n1 MAIN ST\n\n",
                      "80% Match On Words: ANN, SMITH, 1, MAIN") +
             LogEntry(6, "BOB JONES\n2 HILL ROAD\n", 2, "BOB JONES\n2 HILL RD\n\n",
                      "80% Match On Words: BOB, JONES, 2, HILL")));
  EXPECT_EQ(ReadFile("list.txt"), kSixAddresses);
}

// The input lies in a folder of its own (opening it makes that the current directory); the
// names given are relative to the folder the batch was started in.
TEST_F(BatchRunTest, KeepHighestRemovesTheLowerRecordsIntoNamedFiles) {
  WriteFile("in/list.txt", kSixAddresses);
  std::filesystem::create_directories(work / "results");
  const BatchResult run =
      Run({"--keep", "highest", "--output", "results/kept.txt", "--dups", "results/removed.txt",
           "--log", "results/removals.log", "in/list.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile("results/kept.txt"), ("CAT KING\n3 LAKE AVE\n\nANN SMITH\n1 MAIN STREET\n\n"
                                           "DAN LEE\n5 PARK WAY\n\nBOB JONES\n2 HILL ROAD\n"));
  EXPECT_EQ(ReadFile("results/removed.txt"), ("ANN SMITH\n1 MAIN ST\n\nBOB JONES\n2 HILL RD\n\n"));
  const std::string log = ReadFile("results/removals.log");
  EXPECT_NE(log.find(("Removed (#1) --------------------\nANN SMITH\n1 MAIN ST\n\n"
                      "     ---------------- Kept (#4)")),
            std::string::npos)
      << log;
  EXPECT_NE(run.out.find("; kept 4 in " + PathOf("results/kept.txt") + ","), std::string::npos)
      << run.out;
  EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.EXW", "in", "in/list.txt", "results",
                                               "results/kept.txt", "results/removals.log",
                                               "results/removed.txt"}));
}

TEST_F(BatchRunTest, ResultFilesCanBeLeftOut) {
  WriteFile("list.txt", kSixAddresses);
  const BatchResult run = Run({"--no-output", "--no-log", "list.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "2 duplicates found in 6 addresses; removed 2 to " + PathOf("KORMIDEX.DUP") + "\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"KORMIDEX.DUP", "KORMIDEX.EXW", "list.txt"}));
}

// Four lines each and no blank lines between them: one address in the blank-line layout.
TEST_F(BatchRunTest, TheLayoutOptionAnswersTheFileTypeDialog) {
  const std::string list = "ANN SMITH\n1 MAIN ST\nSPRINGFIELD\nIL 62701\n"
                           "BOB JONES\n2 HILL RD\nSHELBYVILLE\nIL 62565\n"
                           "ANN SMITH\n1 MAIN STREET\nSPRINGFIELD\nIL 62701\n";
  WriteFile("list.txt", list);
  const BatchResult lines = Run({"--layout", "lines=4", "list.txt"});
  EXPECT_EQ(lines.status, 0) << lines.err;
  EXPECT_EQ(ReadFile("KORMIDEX.OUT"), ("ANN SMITH\n1 MAIN ST\nSPRINGFIELD\nIL 62701\nBOB "
                                       "JONES\n2 HILL RD\nSHELBYVILLE\nIL 62565\n"));
  EXPECT_EQ(ReadFile("KORMIDEX.DUP"), ("ANN SMITH\n1 MAIN STREET\nSPRINGFIELD\nIL 62701\n"));

  const BatchResult blank = Run({"--layout", "blank", "--replace", "list.txt"});
  EXPECT_EQ(blank.status, 1);
  EXPECT_EQ(blank.err, "Kormidex:  Error: Not Enough Addresses To Perform a Duplication Check.\n");
}

// Blocks of three: 1 and 3 share a block, 2 and 5 do not.
TEST_F(BatchRunTest, ABlockSizeFindsPairsOnlyWithinBlocks) {
  WriteFile("list.txt", "ANN SMITH MAIN\n\nBOB JONES HILL\n\nANN SMITH MAIN ST\n\n"
                        "CAT KING LAKE\n\nBOB JONES HILL RD\n\nDAN LEE PARK\n");
  struct Case {
    std::vector<std::string> args;
    std::string dups;
  } cases[] = {
      {{"--block-size", "3"}, "ANN SMITH MAIN ST\n\n"},
      {{}, "ANN SMITH MAIN ST\n\nBOB JONES HILL RD\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "start-up block size" : "--block-size 3");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--replace", "--no-log", "--no-output", "list.txt"});
    const BatchResult run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile("KORMIDEX.DUP"), (c.dups));
  }
}

// The startup options file: threshold 90, the rest as the program writes it, save on exit on.
TEST_F(BatchRunTest, TheStartupOptionsFileSetsTheThresholdAndIsNeverWritten) {
  const std::string options("\x5A\0\x01\0\0\0\x03\0\0\0\0\0\0\0\x01\0", 16);
  WriteFile("KORMIDEX.CFG", options);
  WriteFile("list.txt", kSixAddresses);
  MakeOld("KORMIDEX.CFG");
  MakeOld("KORMIDEX.EXW");
  const auto optionsTime = ModifiedAt("KORMIDEX.CFG");
  const auto wordsTime = ModifiedAt("KORMIDEX.EXW");

  struct Case {
    std::vector<std::string> args;
    std::string summaryStart;
  } cases[] = {
      {{"list.txt"}, "No Duplicates Found in 6 addresses; "},
      {{"--threshold", "80", "list.txt"}, "2 duplicates found in 6 addresses; "},
      {{"--threshold", "81", "list.txt"}, "No Duplicates Found in 6 addresses; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "no --threshold");
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--replace");
    const BatchResult run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, c.summaryStart.size()), c.summaryStart);
    EXPECT_EQ(ReadFile("KORMIDEX.CFG"), options);
    EXPECT_EQ(ModifiedAt("KORMIDEX.CFG"), optionsTime);
    EXPECT_EQ(ReadFile("KORMIDEX.EXW"), "");
    EXPECT_EQ(ModifiedAt("KORMIDEX.EXW"), wordsTime);
  }
}

// A startup options file whose threshold is out of range: the run takes 50, and one warning
// line names the file and the option, once for a text list and once for a table, which reads
// the file for its fields as well.
TEST_F(BatchRunTest, AThresholdOutOfRangeInTheOptionsFileIsWarnedAboutOnceAndNotUsed) {
  WriteFile("KORMIDEX.CFG", std::string("\x9C\xFF\x01\0\0\0\x03\0\0\0\0\0\0\0\x01\0", 16));
  WriteFile("list.txt", kSixAddresses);
  WriteFile("cities.dbf", ReadPath(std::string(KORMIDEX_TEST_DIR) +
                                   "/../sources/fixtures/dbf/08_shapelib_mexico_cities.dbf"));
  const std::string warning =
      "Kormidex:  Warning: Values out of range in the options file KORMIDEX.CFG were replaced by "
      "their defaults: threshold (-100).\n";
  const struct {
    const char* input;
    std::string summaryStart;
  } cases[] = {
      {"list.txt", "2 duplicates found in 6 addresses; "},
      {"cities.dbf", "3 duplicates found in 36 addresses; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const BatchResult run = Run({"--replace", "--format", "text", c.input});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, warning);
    EXPECT_EQ(run.out.substr(0, c.summaryStart.size()), c.summaryStart);
  }
}

TEST_F(BatchRunTest, ProgressIsShownOnATerminalUnlessQuiet) {
  std::string list;
  for (int k = 0; k < 400; ++k)
    list += "NAME" + std::to_string(k) + " STREET" + std::to_string(k) + "\n\n";
  WriteFile("list.txt", list);
  const BatchResult shown = RunOnTerminal({"--replace", "list.txt"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.err.find("\r\033[K  0%  block 1 of 1  "), std::string::npos) << shown.err;
  // The line is erased at the end, so that nothing of it is left on the terminal.
  EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\033[K");

  const BatchResult quiet = RunOnTerminal({"--replace", "--quiet", "list.txt"});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err.find('%'), std::string::npos) << quiet.err;

  const BatchResult piped = Run({"--replace", "list.txt"});
  EXPECT_EQ(piped.err.find('%'), std::string::npos) << piped.err;
}

}  // namespace
