// The sort of a table by up to three fields: runs and merge, the order of the index, the slices
// that blocks read, interrupts, failures and the files left (none), and the record limit.

#include "sources/table_sort.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/dbf_test_table.h"
#include "sources/lookup_index.h"

namespace {

namespace fs = std::filesystem;
using dbf_test::Field;
using dbf_test::Record;

// Records progress, failures and the files of the index folder seen at every step; a hook
// may act at a step (interrupt, take a file away).
class RecordingObserver : public SortObserver {
 public:
  explicit RecordingObserver(const LookupIndex& index) : index(index) {}
  void Progress(float fraction) override {
    fractions.push_back(fraction);
    if (!index.Folder().empty()) {
      for (const auto& entry : fs::directory_iterator(index.Folder()))
        seenFiles.insert(entry.path().filename().string());
    }
    if (hook) hook(fraction);
  }
  void Drain() override { ++drains; }
  void Failed(SortFailure failure, const std::string& path) override {
    failures.push_back({failure, path});
  }

  const LookupIndex& index;
  std::function<void(float fraction)> hook;
  std::vector<float> fractions;
  std::set<std::string> seenFiles;
  int drains = 0;
  std::vector<std::pair<SortFailure, std::string>> failures;
};

// NAME holds one of 50 names, spread so that every run has each of them several times; ID is
// the record number, so equal names tell which record came first.
std::string NameOf(int record) { return "N" + std::to_string((record * 7919) % 50); }

std::vector<Record> NamedRecords(int count) {
  std::vector<Record> records(static_cast<std::size_t>(count));
  for (int r = 1; r <= count; ++r) records[r - 1].values = {NameOf(r), std::to_string(r)};
  return records;
}

const std::vector<Field> kNamedFields = {{"NAME", 6}, {"ID", 6}};

// The order a stable sort by NAME gives: by the padded name, equal names by record number.
std::vector<std::uint32_t> StableByName(int count) {
  std::vector<std::uint32_t> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 1u);
  const auto padded = [](std::uint32_t r) {
    std::string name = NameOf(static_cast<int>(r));
    name.resize(6, ' ');
    return name;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return padded(a) < padded(b); });
  return order;
}

std::vector<std::uint32_t> Entries(const std::string& bytes) {
  std::vector<std::uint32_t> entries(bytes.size() / 4);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * k;
    entries[k] = at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
  }
  return entries;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (folder.empty() || !fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class TableSortTest : public dbf_test::TableTest {
 protected:
  void Open(const std::vector<Field>& fields, const std::vector<Record>& records) {
    index.reset();
    table = std::make_unique<DbFile>(Make("table.dbf", fields, records).string());
    ASSERT_TRUE(table->IsOpen());
    index = std::make_unique<LookupIndex>();
    observer = std::make_unique<RecordingObserver>(*index);
  }

  SortOutcome Sort(const std::vector<std::string>& names, AllocationGate gate = {}) {
    sort = std::make_unique<TableSort>(*table, *index, *observer, &interrupted);
    sort->SetAllocationGate(std::move(gate));
    return sort->DoSort(names);
  }

  std::string IndexBytes() const {
    return dbf_test::ReadBytes(fs::path(index->Folder()) / LookupIndex::kIndexName);
  }

  // After an interrupted or failed sort: unsorted, no file, the records in file order.
  void ExpectUnsortedWithNoFiles() {
    EXPECT_FALSE(index->IsSorted());
    EXPECT_TRUE(index->Files().empty());
    EXPECT_EQ(FilesIn(index->Folder()), std::vector<std::string>{});
    DbfAddressSource source(*table);
    source.SetSortIndex(index.get());
    ASSERT_TRUE(source.BeginBlock(1000, 5));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(source.RecordNumber(i), 1001 + i);
  }

  std::unique_ptr<DbFile> table;
  std::unique_ptr<LookupIndex> index;
  std::unique_ptr<RecordingObserver> observer;
  std::unique_ptr<TableSort> sort;
  int interrupted = 0;
};

TEST_F(TableSortTest, RunsAndMergeMakeAStableIndexWithNoRunFileLeft) {
  struct Case {
    int records;
    int runs;
    std::set<std::string> filesDuringSort;
  };
  const Case cases[] = {
      {4096, 1, {}},
      {10000, 3, {"lookup.0", "lookup.1", "lookup.2", "lookup.kdx"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.records);
    Open(kNamedFields, NamedRecords(row.records));
    ASSERT_EQ(Sort({"NAME"}), SortOutcome::kSorted);
    EXPECT_EQ(sort->RunCount(), row.runs);
    EXPECT_EQ(sort->RunSize(), std::min(row.records, 4096));
    EXPECT_EQ(observer->seenFiles, row.filesDuringSort);
    EXPECT_EQ(FilesIn(index->Folder()), std::vector<std::string>{"lookup.kdx"});
    const std::string bytes = IndexBytes();
    EXPECT_EQ(bytes.size(), 4u * row.records);
    // Equal names in different runs come in run order, within a run in record order.
    EXPECT_EQ(Entries(bytes), StableByName(row.records));
    EXPECT_TRUE(observer->failures.empty());
    EXPECT_TRUE(index->IsSorted());
    EXPECT_TRUE(std::is_sorted(observer->fractions.begin(), observer->fractions.end()));
  }
  // The runs fill the first half of the bar, the merge the second.
  const auto merging = std::find_if(observer->fractions.begin(), observer->fractions.end(),
                                    [](float f) { return f > 0.5f; });
  ASSERT_NE(merging, observer->fractions.end());
  EXPECT_NEAR(*(merging - 1), 0.5f, 0.01f);
}

TEST_F(TableSortTest, TheKeyIsTheFieldsBytesJoinedAndComparedUnsigned) {
  // A character field of 10 and a numeric one of 5, right-aligned.
  Open({{"NAME", 10}, {"NUM", 5, 'N'}}, {{false, {"SMITHA", "    7"}},
                                         {false, {"SMITH", "  100"}},
                                         {false, {"SMITH", "   42"}},
                                         {false, {"SMITH\xE9", "    1"}},
                                         {false, {"SMITH!", "    5"}}});
  struct Case {
    std::vector<std::string> fields;
    SortOutcome outcome;
    std::vector<std::uint32_t> order;
  };
  const Case cases[] = {
      // Trailing blanks count: "SMITH     " before "SMITH!", and 0xE9 after every letter.
      {{"NAME", "NUM"}, SortOutcome::kSorted, {3, 2, 5, 1, 4}},
      {{"NUM"}, SortOutcome::kSorted, {4, 5, 1, 3, 2}},
      // A later name the table does not have is skipped; equal keys keep record order.
      {{"NAME", "TOWN"}, SortOutcome::kSorted, {2, 3, 5, 1, 4}},
      {{"NUM", "NAME", "NUM", "NAME"}, SortOutcome::kSorted, {4, 5, 1, 3, 2}},
      // An unknown first name cancels the sort.
      {{"TOWN", "NAME"}, SortOutcome::kCancelled, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.fields.front() + " " + std::to_string(row.fields.size()));
    EXPECT_EQ(Sort(row.fields), row.outcome);
    EXPECT_EQ(index->IsSorted(), row.outcome == SortOutcome::kSorted);
    if (row.outcome == SortOutcome::kSorted) {
      EXPECT_EQ(Entries(IndexBytes()), row.order);
    }
  }
}

// A field of length 0 adds nothing to the key: alone it leaves the records in file order,
// beside another field it changes nothing of that field's order.
TEST_F(TableSortTest, AFieldOfLengthZeroAddsNothingToTheKey) {
  Open({{"EMPTY", 0}, {"NAME", 6}},
       {{false, {"", "SMITH"}}, {false, {"", "ADAMS"}}, {false, {"", "JONES"}}});
  ASSERT_EQ(Sort({"EMPTY"}), SortOutcome::kSorted);
  EXPECT_EQ(Entries(IndexBytes()), (std::vector<std::uint32_t>{1, 2, 3}));
  ASSERT_EQ(Sort({"EMPTY", "NAME", "EMPTY"}), SortOutcome::kSorted);
  EXPECT_EQ(Entries(IndexBytes()), (std::vector<std::uint32_t>{2, 3, 1}));
  // Several runs merged by empty keys keep record order too.
  std::vector<Record> many(10000, Record{false, {"", "SMITH"}});
  Open({{"EMPTY", 0}, {"NAME", 6}}, many);
  ASSERT_EQ(Sort({"EMPTY"}), SortOutcome::kSorted);
  EXPECT_GT(sort->RunCount(), 1);
  const std::vector<std::uint32_t> order = Entries(IndexBytes());
  ASSERT_EQ(order.size(), many.size());
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(TableSortTest, ABlockReadsItsOwnSliceOfTheIndex) {
  Open(kNamedFields, NamedRecords(10000));
  EXPECT_EQ(index->GetLookup(7), 7);  // no slice yet: the position itself
  ASSERT_EQ(Sort({"NAME"}), SortOutcome::kSorted);
  const std::vector<std::uint32_t> entries = Entries(IndexBytes());
  DbfAddressSource source(*table);
  source.SetSortIndex(index.get());
  ASSERT_TRUE(source.BeginBlock(1000, 1000));  // block 1 of 1000 addresses
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(source.RecordNumber(i), entries[1000 + i]) << i;
  std::string text;
  ASSERT_TRUE(source.FetchResultText(0, text));
  std::string name = NameOf(static_cast<int>(entries[1000]));
  std::string id = std::to_string(entries[1000]);
  name.resize(6, ' ');
  id.resize(6, ' ');
  EXPECT_EQ(text, name + "\n" + id + "\n");
  // A slice beyond the index cannot be had.
  EXPECT_FALSE(source.BeginBlock(9500, 1000));
  // Cancelled, the table is in file order again.
  index->NegateSort();
  ASSERT_TRUE(source.BeginBlock(1000, 1000));
  EXPECT_EQ(source.RecordNumber(0), 1001);
}

TEST_F(TableSortTest, AnInterruptLeavesTheTableUnsortedWithNoFiles) {
  struct Case {
    const char* when;
    std::function<bool(float fraction, int step)> at;  // step: from 1 in this sort
  };
  const Case cases[] = {
      {"in a run", [](float, int step) { return step == 3; }},
      {"in the merge", [](float fraction, int) { return fraction > 0.7f; }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.when);
    Open(kNamedFields, NamedRecords(10000));
    ASSERT_EQ(Sort({"NAME"}), SortOutcome::kSorted);  // an earlier sort goes too
    interrupted = 0;
    int steps = 0;
    observer->hook = [&](float fraction) {
      if (row.at(fraction, ++steps)) interrupted = 1;
    };
    EXPECT_EQ(Sort({"ID"}), SortOutcome::kInterrupted);
    const float last = observer->fractions.back();
    EXPECT_EQ(last > 0.5f, std::string(row.when) == "in the merge");
    EXPECT_TRUE(observer->failures.empty());
    ExpectUnsortedWithNoFiles();
    // Once the flag is up, a sort does not begin at all.
    EXPECT_EQ(Sort({"NAME"}), SortOutcome::kUnchanged);
    interrupted = 0;
  }
}

TEST_F(TableSortTest, MemoryDecidesTheRunSizeAndTooLittleAbandonsTheSort) {
  // 10,000 records with a key of 6 bytes: a run of 4,096 needs 4,096 x 15 bytes.
  struct Case {
    const char* what;
    std::function<bool(std::size_t bytes, int call)> gate;
    SortOutcome outcome;
    std::vector<SortFailure> failures;
    std::int64_t runSize;
  };
  const Case cases[] = {
      {"runs shrink by a tenth until they fit",
       [](std::size_t bytes, int) { return bytes <= 30000; },
       SortOutcome::kSorted,
       {},
       1962},
      {"not even 10 records",
       [](std::size_t, int) { return false; },
       SortOutcome::kCancelled,
       {SortFailure::kTooLarge},
       9},
      {"a later run's entries",
       [](std::size_t, int call) { return call != 3; },
       SortOutcome::kCancelled,
       {SortFailure::kTooLarge},
       4096},
      {"the merge's arrays",
       [](std::size_t, int call) { return call != 5; },
       SortOutcome::kCancelled,
       {SortFailure::kCannotMerge},
       4096},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Open(kNamedFields, NamedRecords(10000));
    int calls = 0;
    const SortOutcome outcome =
        Sort({"NAME"}, [&](std::size_t bytes) { return row.gate(bytes, ++calls); });
    EXPECT_EQ(outcome, row.outcome);
    EXPECT_EQ(sort->RunSize(), row.runSize);
    std::vector<SortFailure> failures;
    for (const auto& failure : observer->failures) failures.push_back(failure.first);
    EXPECT_EQ(failures, row.failures);
    if (outcome == SortOutcome::kSorted) {
      EXPECT_EQ(Entries(IndexBytes()), StableByName(10000));
    } else {
      ExpectUnsortedWithNoFiles();
    }
  }
}

TEST_F(TableSortTest, AFileTheMergeCannotHaveCancelsTheSort) {
  struct Case {
    const char* what;
    void (*act)(const std::string& folder);
    SortFailure failure;
    const char* named;
  };
  const Case cases[] = {
      {"a run file gone",
       [](const std::string& folder) { ::unlink((folder + "/lookup.1").c_str()); },
       SortFailure::kCannotOpenRun, "lookup.1"},
      {"the index cannot be created",
       [](const std::string& folder) { fs::create_directory(folder + "/lookup.kdx"); },
       SortFailure::kCannotCreateFile, "lookup.kdx"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Open(kNamedFields, NamedRecords(10000));
    bool acted = false;
    // During the last run, once run 1 is written.
    observer->hook = [&](float fraction) {
      if (acted || fraction < 0.45f) return;
      row.act(index->Folder());
      acted = true;
    };
    EXPECT_EQ(Sort({"NAME"}), SortOutcome::kCancelled);
    ASSERT_EQ(observer->failures.size(), 1u);
    EXPECT_EQ(observer->failures[0].first, row.failure);
    EXPECT_EQ(fs::path(observer->failures[0].second).filename(), row.named);
    EXPECT_FALSE(index->IsSorted());
    EXPECT_TRUE(index->Files().empty());
    fs::remove_all(fs::path(index->Folder()) / "lookup.kdx");  // the test's own folder
  }
}

TEST_F(TableSortTest, OnlyTablesOfFewerThan100000RecordsAreSorted) {
  std::vector<Record> records(100000);
  for (int r = 0; r < 100000; ++r) records[r].values = {std::to_string(100000 - r)};
  Open({{"NUM", 6}}, records);
  EXPECT_EQ(Sort({"NUM"}), SortOutcome::kTooMany);
  EXPECT_FALSE(index->IsSorted());
  EXPECT_EQ(index->Folder(), "");  // nothing was made

  records.pop_back();
  Open({{"NUM", 6}}, records);
  ASSERT_EQ(Sort({"NUM"}), SortOutcome::kSorted);
  EXPECT_EQ(sort->RunCount(), 25);
  const std::vector<std::uint32_t> entries = Entries(IndexBytes());
  ASSERT_EQ(entries.size(), 99999u);
  // "100000" down to "2", by the bytes: "10" before "100" before "1000" ...
  EXPECT_EQ(entries[0], 99991u);  // "10    "
  EXPECT_EQ(entries[1], 99901u);  // "100   "
  std::vector<std::uint32_t> sortedEntries = entries;
  std::sort(sortedEntries.begin(), sortedEntries.end());
  EXPECT_EQ(sortedEntries.back(), 99999u);
  EXPECT_EQ(std::adjacent_find(sortedEntries.begin(), sortedEntries.end()), sortedEntries.end());
}

TEST_F(TableSortTest, ClosingDeletesExactlyTheFilesMadeAndTheirFolder) {
  // A user's files of the same names in the current folder are never touched.
  const fs::path saved = fs::current_path();
  fs::current_path(folder);
  dbf_test::WriteBytes(folder / "lookup.kdx", "mine");
  dbf_test::WriteBytes(folder / "lookup.0", "mine too");
  Open(kNamedFields, NamedRecords(5000));
  ASSERT_EQ(Sort({"NAME"}), SortOutcome::kSorted);
  const std::string privateFolder = index->Folder();
  EXPECT_EQ(fs::path(privateFolder).parent_path(), fs::temp_directory_path());
  EXPECT_EQ(index->Files(), std::vector<std::string>{"lookup.kdx"});

  // A file someone else put into the folder keeps it, and stays.
  LookupIndex other;
  const std::string otherFolder = fs::path(other.PathOf("x")).parent_path().string();
  ASSERT_NE(otherFolder, privateFolder);
  dbf_test::WriteBytes(fs::path(otherFolder) / "foreign", "x");
  other.Close();
  EXPECT_EQ(FilesIn(otherFolder), std::vector<std::string>{"foreign"});
  fs::remove_all(otherFolder);

  index->Close();
  EXPECT_FALSE(fs::exists(privateFolder));
  EXPECT_EQ(dbf_test::ReadBytes(folder / "lookup.kdx"), "mine");
  EXPECT_EQ(dbf_test::ReadBytes(folder / "lookup.0"), "mine too");
  fs::current_path(saved);
}

}  // namespace
