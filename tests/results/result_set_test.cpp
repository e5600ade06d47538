#include "results/result_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "resources/string_ids.h"
#include "results/text_writer.h"
#include "sources/dbf_test_table.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test.
class ResultSetTest : public dbf_test::TableTest {
 protected:
  std::string In(const std::string& name) const { return (folder / name).string(); }
};

struct Names {
  std::string output, log, dups;
  int enabled[3] = {1, 1, 1};  // output, log, dup file
};

void Name(ResultSet& results, const Names& names) {
  const std::string* each[] = {&names.output, &names.log, &names.dups};
  for (const ResultKind kind : kResultKinds) {
    ResultFile& file = results.File(kind);
    file.name = *each[static_cast<int>(kind)];
    file.enabled = names.enabled[static_cast<int>(kind)];
  }
}

// The checks in order, each on the files as the earlier ones left them: the window's rule
// gives up each file that clashes, the batch's reports every clash and gives up none.
TEST_F(ResultSetTest, CheckNamesComparesWithTheInputThenWithTheOtherResults) {
  using res::kStrDupEqualsLog, res::kStrInputEqualsDup, res::kStrInputEqualsLog,
      res::kStrInputEqualsOutput, res::kStrOutputEqualsDup, res::kStrOutputEqualsLog;
  const struct {
    const char* name;
    Names names;
    std::vector<int> disabling;  // messages under the window's rule
    int enabledAfter[3];         // the files' flags after it
    std::vector<int> reporting;  // messages under the batch's rule
  } cases[] = {
      {"all apart", {"out", "log", "dup"}, {}, {1, 1, 1}, {}},
      {"output is the input",
       {"in", "log", "dup"},
       {kStrInputEqualsOutput},
       {0, 1, 1},
       {kStrInputEqualsOutput}},
      {"dup file is the input",
       {"out", "log", "in"},
       {kStrInputEqualsDup},
       {1, 1, 0},
       {kStrInputEqualsDup}},
      {"a disabled file may have any name", {"in", "in", "in", {0, 0, 0}}, {}, {0, 0, 0}, {}},
      {"all three one name",
       {"x", "x", "x"},
       {kStrOutputEqualsLog, kStrOutputEqualsDup},
       {1, 0, 0},
       {kStrOutputEqualsLog, kStrOutputEqualsDup, kStrDupEqualsLog}},
      {"output and log are the input",
       {"in", "in", "dup"},
       {kStrInputEqualsOutput, kStrInputEqualsLog},
       {0, 0, 1},
       {kStrInputEqualsOutput, kStrInputEqualsLog, kStrOutputEqualsLog}},
      {"dup file is the log",
       {"out", "log", "log"},
       {kStrDupEqualsLog},
       {1, 1, 0},
       {kStrDupEqualsLog}},
      {"letter case counts", {"IN", "Log", "log"}, {}, {1, 1, 1}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool disabling : {true, false}) {
      ResultSet results;
      Name(results, c.names);
      std::vector<int> told;
      const int clashes = results.CheckNames(
          "in", disabling ? NameClashRule::kDisableTheFile : NameClashRule::kReportOnly,
          [&](int message, const std::string&, const std::string&) { told.push_back(message); });
      const std::vector<int>& expected = disabling ? c.disabling : c.reporting;
      EXPECT_EQ(told, expected);
      EXPECT_EQ(clashes, static_cast<int>(expected.size()));
      for (const ResultKind kind : kResultKinds) {
        const int k = static_cast<int>(kind);
        EXPECT_EQ(results.File(kind).enabled, disabling ? c.enabledAfter[k] : c.names.enabled[k])
            << "file " << k << (disabling ? " disabling" : " reporting");
      }
    }
  }
}

// Two spellings of one existing file clash; so does a link to it.
TEST_F(ResultSetTest, CheckNamesSeesTheSameFileUnderAnotherName) {
  const std::string input = In("list.txt");
  std::ofstream(input) << "Anna\n";
  fs::create_symlink(input, folder / "link.txt");
  ResultSet results;
  Name(results, {(folder / "." / "list.txt").string(), In("link.txt"), In("dup")});
  std::vector<int> told;
  results.CheckNames(input, NameClashRule::kDisableTheFile,
                     [&](int message, const std::string&, const std::string&) {
                       told.push_back(message);
                     });
  EXPECT_EQ(told, (std::vector<int>{res::kStrInputEqualsOutput, res::kStrInputEqualsLog}));
}

// Result names are compared by the file they lead to, whether or not it exists yet: each row is
// two spellings of one name, tried with the file there and not there.
TEST_F(ResultSetTest, CheckNamesComparesFilesNotSpellings) {
  fs::create_directories(folder / "sub");
  fs::create_directory_symlink(folder / "sub", folder / "alias");
  const std::string sub = (folder / "sub").string();
  const struct {
    const char* name;
    std::string output, dups;
  } cases[] = {
      {"a dot folder", sub + "/r.txt", sub + "/./r.txt"},
      {"a doubled separator", sub + "/KORMIDEX.OUT", sub + "//KORMIDEX.OUT"},
      {"a folder and back", sub + "/r.txt", In("sub/../sub/r.txt")},
      {"a link to the folder", sub + "/r.txt", In("alias/r.txt")},
  };
  for (const auto& c : cases) {
    for (const bool exists : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (exists ? ", existing" : ", not yet there"));
      fs::remove(c.output);
      if (exists) std::ofstream(c.output) << "kept\n";
      ResultSet results;
      Name(results, {c.output, In("run.log"), c.dups});
      std::vector<std::string> told;
      results.CheckNames(In("list.txt"), NameClashRule::kReportOnly,
                         [&](int message, const std::string& name, const std::string& other) {
                           EXPECT_EQ(message, res::kStrOutputEqualsDup);
                           told.push_back(name + " | " + other);
                         });
      EXPECT_EQ(told, (std::vector<std::string>{c.dups + " | " + c.output}));
    }
  }
  // Another name in the same folder, or the same name in another folder, is another file.
  ResultSet results;
  Name(results, {sub + "/r.txt", In("r.txt"), In("alias/q.txt")});
  EXPECT_EQ(results.CheckNames(In("list.txt"), NameClashRule::kReportOnly, {}), 0);
}

TEST_F(ResultSetTest, OnlyTheAutomaticNamesFollowTheFolder) {
  ResultSet results;
  results.File(ResultKind::kLog).nameIsDefault = 0;
  results.File(ResultKind::kLog).name = "/chosen/run.log";
  results.NameInFolder("/");
  EXPECT_EQ(results.File(ResultKind::kOutput).name, "/KORMIDEX.OUT");
  results.NameInFolder("/data/lists");
  EXPECT_EQ(results.File(ResultKind::kOutput).name, "/data/lists/KORMIDEX.OUT");
  EXPECT_EQ(results.File(ResultKind::kLog).name, "/chosen/run.log");
  EXPECT_EQ(results.File(ResultKind::kDups).name, "/data/lists/KORMIDEX.DUP");
}

// In place a file is there once it is opened; replacing, only once the run is committed, and
// a set that is never committed leaves the file of that name as it was.
TEST_F(ResultSetTest, ReplacingPutsTheFilesInPlaceOnlyAtTheCommit) {
  const std::string kept = In("kept.txt");
  const std::string log = In("run.log");
  std::ofstream(kept) << "old\n";
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "never committed");
    {
      ResultSet results(ResultWriting::kReplacing);
      Name(results, {kept, log, "", {1, 1, 0}});
      for (const ResultKind kind : {ResultKind::kOutput, ResultKind::kLog}) {
        ASSERT_TRUE(results.Open(kind, nullptr));
        EXPECT_TRUE(results.IsOpen(kind, false));
        EXPECT_TRUE(results.File(kind).stream->Write("new\n"));
        EXPECT_TRUE(results.CloseText(kind));
      }
      EXPECT_FALSE(fs::exists(log));
      if (commit) {
        std::vector<std::string> failed;
        EXPECT_EQ(results.Commit(true, [&](const std::string& name) { failed.push_back(name); }),
                  PlaceOutcome::kPlaced);
        EXPECT_TRUE(failed.empty());
      }
    }
    std::ifstream in(kept);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, commit ? "new" : "old");
    EXPECT_EQ(fs::exists(log), commit);
  }

  ResultSet inPlace;
  Name(inPlace, {In("now.txt"), "", "", {1, 0, 0}});
  ASSERT_TRUE(inPlace.Open(ResultKind::kOutput, nullptr));
  EXPECT_TRUE(fs::exists(In("now.txt")));
  EXPECT_FALSE(inPlace.Open(ResultKind::kLog, nullptr));  // no name
}

TEST_F(ResultSetTest, AFileInMemoryHoldsWhatIsWrittenAndTheTablesGoOnlyWithTheTableForm) {
  ResultSet results;
  std::string held = "before ";
  results.WriteIntoMemory(ResultKind::kDups, held);
  ResultFile& dups = results.File(ResultKind::kDups);
  EXPECT_TRUE(dups.Writes());
  EXPECT_TRUE(dups.stream->Write("a"));
  EXPECT_TRUE(dups.stream->Write(std::string(100000, 'b')));
  EXPECT_EQ(held, "before a" + std::string(100000, 'b'));
  EXPECT_TRUE(results.IsOpen(ResultKind::kDups, false));
  EXPECT_FALSE(results.IsOpen(ResultKind::kDups, true));  // the dup table is not open
  EXPECT_TRUE(results.CloseText(ResultKind::kDups));
  EXPECT_FALSE(results.IsOpen(ResultKind::kDups, false));
}

}  // namespace
