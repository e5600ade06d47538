// Every result file reaches the disk before it takes its name: its data is synced, at the size
// it ends with, before it is first linked or renamed, so that a crash just after the run can
// leave the old file or the new one but never a new name on missing data. kormidex-batch runs
// with a preloaded library that notes its syncs, links and renames
// (tests/support/sync_record_shim.cpp).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "sources/dbf_test_table.h"
#include "support/address_lists.h"

namespace {

// One call the library noted: "sync" with the file's size, or "place" with the new name.
struct NotedCall {
  std::string kind, file, detail;
};

std::vector<NotedCall> ReadCalls(const std::string& record) {
  std::vector<NotedCall> calls;
  std::istringstream lines(record);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    NotedCall call;
    words >> call.kind >> call.file;
    std::getline(words >> std::ws, call.detail);
    calls.push_back(call);
  }
  return calls;
}

// Sets an environment variable for the programs this process starts, until it goes.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name(name) {
    if (const char* old = ::getenv(name)) before = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (before) {
      ::setenv(name, before->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name;
  std::optional<std::string> before;
};

class BatchSyncTest : public BatchFixture {
 protected:
  // The run with the library preloaded, and the calls it noted.
  std::vector<NotedCall> RunNoting(const std::vector<std::string>& args) const {
    const std::string record = (root / "calls.txt").string();
    std::filesystem::remove(record);
    const char* asan = ::getenv("ASAN_OPTIONS");
    // A sanitized build's runtime would otherwise refuse to come after a preloaded library.
    const ScopedVariable sanitizer("ASAN_OPTIONS", std::string(asan ? asan : "") +
                                                       (asan ? ":" : "") +
                                                       "verify_asan_link_order=0");
    const ScopedVariable preload("LD_PRELOAD", KORMIDEX_SYNC_RECORD_SHIM);
    const ScopedVariable noted("KORMIDEX_SYNC_RECORD", record);
    const BatchResult run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadCalls(ReadPath(record));
  }

  // The result file `name` was synced whole before its file was first linked or renamed, and
  // was then put in place under its name.
  void ExpectSyncedBeforePlaced(const std::vector<NotedCall>& calls,
                                const std::string& name) const {
    SCOPED_TRACE(name);
    struct stat info {};
    ASSERT_EQ(::stat(PathOf(name).c_str(), &info), 0);
    const std::string file = std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
                             std::to_string(static_cast<unsigned long long>(info.st_ino));
    const std::string size = std::to_string(static_cast<long long>(info.st_size));
    bool synced = false, placed = false, named = false;
    for (const NotedCall& call : calls) {
      if (call.file != file) continue;
      if (call.kind == "sync" && !placed) synced = synced || call.detail == size;
      if (call.kind != "place") continue;
      EXPECT_TRUE(synced || placed) << "linked or renamed to " << call.detail << " before its "
                                    << size << " bytes were synced";
      placed = true;
      named = named || call.detail == PathOf(name) || call.detail == name;
    }
    EXPECT_TRUE(named) << "never put in place as " << PathOf(name);
  }
};

TEST_F(BatchSyncTest, EveryResultFileIsSyncedBeforeItTakesItsName) {
  using address_lists::OwnWords;
  WriteFile("list.txt",
            address_lists::BlankLineList({OwnWords(1, 3), OwnWords(2, 3), OwnWords(1, 3),
                                          OwnWords(3, 3), OwnWords(4, 3), OwnWords(3, 3)}));
  WriteFile("people.dbf",
            dbf_test::TableBytes({{"NAME", 20}, {"CITY", 10}}, {{false, {"Anna Berg", "Bern"}},
                                                                {false, {"Bruno Keller", "Thun"}},
                                                                {false, {"Anna Berg", "Bern"}}}));
  const std::vector<std::string> textResults = {"KORMIDEX.OUT", "KORMIDEX.DUP", "KORMIDEX.LOG"};
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> results;
  } cases[] = {
      {"a text list, new result files", {"list.txt"}, textResults},
      {"a text list on two jobs, the result files replaced",
       {"--replace", "--jobs", "2", "--block-size", "2", "list.txt"},
       textResults},
      {"a table into result tables",
       {"--replace", "--output", "kept.dbf", "--dups", "removed.dbf", "people.dbf"},
       {"kept.dbf", "removed.dbf", "KORMIDEX.LOG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<NotedCall> calls = RunNoting(c.args);
    for (const std::string& result : c.results) ExpectSyncedBeforePlaced(calls, result);
  }
}

}  // namespace
