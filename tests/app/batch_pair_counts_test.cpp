// The log's header of a run under the default rules ends with the pairs found in each tenth of
// the scale: the same counts as the pairs the log reports, whatever the blocks and the jobs;
// a run under the classic rules has no such line.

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

constexpr const char* kLine = "Pairs found: ";

// The tenth of each range the line names ("90-100%" is 9, "75-79%" is 7) and its count; empty
// without the line. The line must follow the date line.
std::map<int, long> CountsOfTheLine(const std::string& log) {
  const std::size_t dateLine = log.find("\nDATE:  ");
  const std::size_t at = log.find(kLine);
  if (at == std::string::npos) return {};
  EXPECT_EQ(at, log.find('\n', dateLine + 1) + 1) << "the line ends the header";
  std::string counts = log.substr(at + std::string(kLine).size());
  counts = counts.substr(0, counts.find("\n\n"));
  std::map<int, long> tenths;
  static const std::regex count(R"((\d+) at (\d+)(-\d+)?%)");
  for (auto match = std::sregex_iterator(counts.begin(), counts.end(), count);
       match != std::sregex_iterator(); ++match) {
    tenths[std::min(std::stoi((*match)[2]) / 10, 9)] += std::stol((*match)[1]);
  }
  return tenths;
}

// The entries' percentages by tenth: under automatic removal each pair found removes one
// address, whose entry gives the pair's percentage.
std::map<int, long> CountsOfTheEntries(const std::string& log, int threshold) {
  std::map<int, long> tenths;
  for (int tenth = threshold / 10; tenth < 10; ++tenth) tenths[tenth] = 0;
  static const std::regex entry(R"(\n(\d+)% Match On Words: )");
  for (auto match = std::sregex_iterator(log.begin(), log.end(), entry);
       match != std::sregex_iterator(); ++match) {
    ++tenths[std::min(std::stoi((*match)[1]) / 10, 9)];
  }
  return tenths;
}

class BatchPairCountsTest : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    // The default rules, as a user without KORMIDEX.INI has them.
    std::filesystem::remove(work / "KORMIDEX.INI");
    ListShape shape;
    shape.seed = 31;
    shape.count = 1500;
    shape.dupRate = 0.15;
    shape.farShare = 0.2;
    WriteFile("list.txt", MakeAddressList(shape));
  }

  std::string LogOf(std::vector<std::string> args) {
    args.insert(args.begin(), "--replace");
    args.push_back("list.txt");
    const BatchResult run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return MaskLogDateTime(ReadFile("KORMIDEX.LOG"));
  }
};

TEST_F(BatchPairCountsTest, TheHeaderCountsThePairsTheLogReportsByTenth) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int threshold;
  };
  const Case cases[] = {
      {"the whole list at the default threshold", {}, 70},
      {"the whole list", {"--threshold", "25"}, 25},
      {"blocks", {"--threshold", "25", "--block-size", "100", "--jobs", "1"}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string log = LogOf(c.args);
    const std::map<int, long> line = CountsOfTheLine(log);
    EXPECT_EQ(line, CountsOfTheEntries(log, c.threshold));
    long pairs = 0;
    for (const auto& [tenth, count] : line) pairs += count;
    EXPECT_GT(pairs, 0) << "the list has duplicates";
    EXPECT_NE(ReadFile("KORMIDEX.DUP"), "");
  }
}

TEST_F(BatchPairCountsTest, BlocksOnSeveralThreadsWriteTheLogOfOneThread) {
  const std::vector<std::string> blocks = {"--threshold", "25", "--block-size", "100"};
  std::vector<std::string> oneJob = blocks;
  oneJob.insert(oneJob.end(), {"--jobs", "1"});
  const std::string one = LogOf(oneJob);
  EXPECT_FALSE(CountsOfTheLine(one).empty());
  for (const char* jobs : {"2", "4"}) {
    SCOPED_TRACE(jobs);
    std::vector<std::string> several = blocks;
    several.insert(several.end(), {"--jobs", jobs});
    EXPECT_EQ(LogOf(several), one);
  }
}

TEST_F(BatchPairCountsTest, TheClassicRulesWriteNoSuchLine) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--classic"},
        std::vector<std::string>{"--classic", "--block-size", "100", "--jobs", "3"}}) {
    const std::string log = LogOf(args);
    EXPECT_EQ(log.find(kLine), std::string::npos);
    EXPECT_NE(log.find("% Match On Words: "), std::string::npos);
  }
}

}  // namespace
