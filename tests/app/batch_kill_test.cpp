// kormidex-batch killed with SIGKILL at random moments of runs over a list of 200,000
// addresses, as a text list and as a dBase table whose removed records are marked deleted.
// Nothing can clean up after SIGKILL, so what is on disk must be sound at every moment: no
// result file or a complete one, a text input byte for byte as it was, a table input changed
// at most in its deletion flags, a result table never counting more records than it holds.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch_fixture.h"
#include "bench/list_generator.h"
#include "sources/db_file.h"
#include "sources/dbf_test_table.h"

namespace {

constexpr long kAddresses = 200000;
// A table run takes several times a text run's time per address, under the sanitizers most of
// all; a smaller table still gives every kill many blocks to land in.
constexpr long kTableRecords = 50000;
constexpr int kKillsPerInput = 10;

// The list of four-line addresses as a table of four fields, one record per address.
std::string TableOf(const std::string& list) {
  const std::vector<dbf_test::Field> fields = {
      {"NAME", 40}, {"STREET", 40}, {"CITY", 40}, {"ZIP", 40}};
  std::vector<dbf_test::Record> records;
  std::istringstream lines(list);
  std::string line;
  dbf_test::Record record;
  while (std::getline(lines, line)) {
    record.values.push_back(line);
    if (record.values.size() < fields.size()) continue;
    records.push_back(record);
    record.values.clear();
  }
  return dbf_test::TableBytes(fields, records);
}

class BatchKillTest : public BatchFixture {
 protected:
  struct Input {
    const char* name;
    std::string bytes;
    std::vector<std::string> args;
    std::vector<std::string> results;
  };

  // Runs to completion for the complete result files and the time a run takes.
  void RunWhole(const Input& input) {
    WriteFile(input.name, input.bytes);
    const auto start = std::chrono::steady_clock::now();
    const BatchResult run = Run(input.args);
    runTime = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(run.status, 0) << run.err;
    complete.clear();
    for (const std::string& name : input.results) complete.push_back(ReadFile(name));
  }

  void KillAtRandomMoments(const Input& input) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
    for (int kill = 0; kill < kKillsPerInput; ++kill) {
      for (const std::string& name : input.results) std::filesystem::remove(work / name);
      WriteFile(input.name, input.bytes);
      const long after = moment(random);
      SCOPED_TRACE("killed after " + std::to_string(after) + " us");
      const pid_t child = Start(input.args);
      std::this_thread::sleep_for(std::chrono::microseconds(after));
      ::kill(child, SIGKILL);
      Wait(child);
      for (std::size_t k = 0; k < input.results.size(); ++k) {
        if (!Exists(input.results[k])) continue;
        EXPECT_EQ(Comparable(input.results[k], ReadFile(input.results[k])) ==
                      Comparable(input.results[k], complete[k]),
                  true)
            << input.results[k] << " is there but not complete";
      }
      ExpectInputSound(input);
    }
  }

  // A log's date and time differ from run to run: its two header lines are left out.
  static std::string Comparable(const std::string& name, const std::string& bytes) {
    if (name.find(".LOG") == std::string::npos) return bytes;
    const std::size_t secondLine = bytes.find('\n');
    const std::size_t body = bytes.find('\n', secondLine == std::string::npos ? 0 : secondLine + 1);
    return body == std::string::npos ? bytes : bytes.substr(body + 1);
  }

  void ExpectInputSound(const Input& input) const {
    const std::string after = ReadFile(input.name);
    if (input.name == std::string("list.txt")) {
      EXPECT_EQ(after == input.bytes, true) << "the text list changed";
      return;
    }
    ASSERT_EQ(after.size(), input.bytes.size());
    DbFile table(PathOf(input.name));
    ASSERT_TRUE(table.IsOpen());
    const std::int64_t base = table.RecordBase();
    const auto length = static_cast<std::int64_t>(table.RecordLength());
    for (std::size_t k = 0; k < after.size(); ++k) {
      if (after[k] == input.bytes[k]) continue;
      const auto at = static_cast<std::int64_t>(k);
      ASSERT_TRUE(at >= base && (at - base) % length == 0 && after[k] == '*')
          << "byte " << k << " is no deletion flag";
    }
    for (const std::string& name : input.results) {
      if (!Exists(name) || name.find(".dbf") == std::string::npos) continue;
      DbFile result(PathOf(name));
      EXPECT_LE(result.HeaderRecordCount(), result.GetNumRecs()) << name;
    }
  }

  std::chrono::steady_clock::duration runTime{};
  std::vector<std::string> complete;
};

TEST_F(BatchKillTest, AKilledRunLeavesCompleteResultsOrNoneAndASoundInput) {
  const std::string list = MakeAddressList({.seed = 11, .count = kAddresses, .linesPerAddress = 4});
  const std::string tableList =
      MakeAddressList({.seed = 11, .count = kTableRecords, .linesPerAddress = 4});
  const std::vector<std::string> textResults = {"KORMIDEX.OUT", "KORMIDEX.DUP", "KORMIDEX.LOG"};
  const Input inputs[] = {
      {"list.txt", list, {"--replace", "--quiet", "--layout", "lines=4", "list.txt"}, textResults},
      {"list.dbf",
       TableOf(tableList),
       // The log is the text run's to check; without it the run takes half the time.
       {"--replace", "--quiet", "--no-log", "--delete-duplicates", "--output", "kept.dbf", "--dups",
        "removed.dbf", "list.dbf"},
       {"kept.dbf", "removed.dbf"}},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    RunWhole(input);
    KillAtRandomMoments(input);
  }
}

}  // namespace
