// --preview through the built program: no result file is written, the table's removals are
// those of real runs at its percentages (whole list and blocks), the text form's examples, and
// how the optional LOWEST is told from the INPUT.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "bench/list_generator.h"

namespace {

struct Row {
  long pairs = 0, atOrAbove = 0, removed = 0;
};

// The TSV table by percentage; fails on a line that is not four numbers.
std::map<int, Row> ParseTsv(const std::string& text) {
  std::map<int, Row> rows;
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "percent\tpairs\tpairs_at_or_above\tremoved");
  while (std::getline(lines, line)) {
    int percent = -1;
    Row row;
    std::istringstream cells(line);
    cells >> percent >> row.pairs >> row.atOrAbove >> row.removed;
    EXPECT_TRUE(cells && cells.eof()) << line;
    rows[percent] = row;
  }
  return rows;
}

class BatchPreviewTest : public BatchFixture {
 protected:
  void WriteList(std::uint64_t seed, long count) {
    ListShape shape;
    shape.seed = seed;
    shape.count = count;
    shape.dupRate = 0.15;
    shape.farShare = 0.1;
    WriteFile("list.txt", MakeAddressList(shape));
  }
  // The names in the work folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(work))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The addresses a real run at `threshold` removed, from its summary line.
  long RemovedByARun(const std::string& blockSize, int threshold) {
    const BatchResult run = Run({"--replace", "--quiet", "--block-size", blockSize, "--threshold",
                                 std::to_string(threshold), "list.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::smatch removed;
    if (std::regex_search(run.out, removed, std::regex("removed ([0-9]+) to"))) {
      return std::stol(removed[1]);
    }
    EXPECT_NE(run.out.find("No Duplicates Found"), std::string::npos) << run.out;
    return 0;
  }
};

TEST_F(BatchPreviewTest, TheTableRemovesWhatRunsAtItsPercentagesRemoveAndWritesNoFile) {
  WriteList(31, 2500);
  for (const char* blockSize : {"all", "700"}) {
    SCOPED_TRACE(blockSize);
    const std::vector<std::string> before = Names();
    const BatchResult preview =
        Run({"--preview", "--preview-format", "tsv", "--block-size", blockSize, "list.txt"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    EXPECT_EQ(Names(), before) << "a preview writes no file";
    const std::map<int, Row> rows = ParseTsv(preview.out);
    ASSERT_EQ(rows.size(), 71u);
    EXPECT_EQ(rows.begin()->first, 30);
    long above = 0;
    for (int t = 100; t >= 30; --t) {
      above += rows.at(t).pairs;
      EXPECT_EQ(rows.at(t).atOrAbove, above) << t;
    }
    for (const int t : {30, 45, 50, 66, 80}) {
      SCOPED_TRACE(t);
      EXPECT_EQ(rows.at(t).removed, RemovedByARun(blockSize, t));
    }
    for (const char* name : {"KORMIDEX.OUT", "KORMIDEX.DUP", "KORMIDEX.LOG"})
      std::filesystem::remove(work / name);
  }
}

// In blocks the examples of earlier blocks are read again from the start of the list.
TEST_F(BatchPreviewTest, TheTextFormGivesTheTableAndThreeExamplesAtEachSteepStep) {
  WriteList(32, 1500);
  for (const char* blockSize : {"all", "400"}) {
    SCOPED_TRACE(blockSize);
    const BatchResult preview =
        Run({"--quiet", "--block-size", blockSize, "--preview", "60", "list.txt"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    const std::string& out = preview.out;
    EXPECT_EQ(out.rfind("percent     pairs  at or above   removed\n", 0), 0u);
    EXPECT_NE(out.find("\n   60 %"), std::string::npos) << out;
    EXPECT_EQ(out.find("\n   59 %"), std::string::npos) << "below LOWEST";
    const std::regex heading("\nAt ([0-9]+) %: [0-9]+ removed[^\n]*\n");
    EXPECT_EQ(std::distance(std::sregex_iterator(out.begin(), out.end(), heading),
                            std::sregex_iterator()),
              3);
    // Each example is two addresses by record number and their shared words.
    const std::regex example("  #([0-9]+)  [^\n]+\n  #([0-9]+)  [^\n]+\n  shared: [^\n]+\n");
    long examples = 0;
    for (auto at = std::sregex_iterator(out.begin(), out.end(), example);
         at != std::sregex_iterator(); ++at, ++examples) {
      EXPECT_LT(std::stol((*at)[1]), std::stol((*at)[2])) << "the lower record number first";
    }
    EXPECT_EQ(examples, 9);
  }
}

TEST_F(BatchPreviewTest, LowestIsTakenOnlyWhenANumberFollows) {
  WriteList(33, 300);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::size_t rows;  // the table's, header included
  };
  const Case cases[] = {
      {{"--preview", "list.txt", "--preview-format", "tsv"}, 0, 72},
      {{"--preview", "90", "list.txt", "--preview-format=tsv"}, 0, 12},
      {{"--preview=100", "--preview-format", "tsv", "list.txt"}, 0, 2},
      {{"--preview", "101", "list.txt"}, 2, 0},
      {{"--preview", "--preview-format", "csv", "list.txt"}, 2, 0},
  };
  for (const Case& c : cases) {
    const BatchResult run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status != 0) continue;
    EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')), c.rows);
  }
}

}  // namespace
