/*
 * Checks when a MarkingSink writes deletion marks into the input table and what it does when that
 * fails. Removals are passed on to an inner recording sink and their record numbers are collected;
 * EndBlock or WriteMarks then turns the numbers into marks, depending on the MarkTime. The tests
 * compare the bytes of the table file before and after each step, so a mark in the wrong place or
 * at the wrong time shows up.
 */
#include "results/marking_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/finder_fakes.h"
#include "sources/db_file.h"
#include "sources/dbf_test_table.h"

namespace {

using dbf_test::Field;
using dbf_test::ReadBytes;
using dbf_test::Record;

const std::vector<Field> kFields = {{"NAME", 10}};
const std::vector<Record> kRecords = {
    {false, {"Anna"}}, {false, {"Bruno"}}, {false, {"Carla"}}, {false, {"Dario"}}};

class MarkingSinkTest : public dbf_test::TableTest {
 protected:
  // The bytes are saved while the table is unmarked; they are the base of every expected state and
  // restore the file between cases.
  void SetUp() override {
    TableTest::SetUp();
    path = Make("input.dbf", kFields, kRecords).string();
    table = std::make_unique<DbFile>(path);
    ASSERT_TRUE(table->IsOpen());
    before = ReadBytes(path);
  }

  // The input's bytes with the given records marked deleted.
  std::string MarkedOnly(const std::vector<std::int64_t>& records) const {
    // The deletion flag is the first byte of a record, (record - 1) record lengths after the base.
    // With one field of 10 a record has 11 bytes, so the flag of record 4 lies 33 bytes in.
    std::string bytes = before;
    for (const std::int64_t record : records) {
      bytes[static_cast<std::size_t>(
          table->RecordBase() + (record - 1) * static_cast<std::int64_t>(table->RecordLength()))] =
          '*';
    }
    return bytes;
  }

  // The record number is enough for marking; the other members keep their defaults.
  static RemovedAddress RemovedRecord(std::int64_t record) {
    RemovedAddress removed;
    removed.recordNumber = record;
    return removed;
  }

  std::string path;
  std::unique_ptr<DbFile> table;
  std::string before;
  finder_fakes::RecordingSink inner;
  std::vector<std::int64_t> failures;
};

// When the marks of the removed records reach the table: never, after the block's results are
// flushed, or only when told.
TEST_F(MarkingSinkTest, TheRemovedRecordsAreMarkedWhenTheirTimeComes) {
  const struct {
    const char* name;
    bool withTable;
    MarkTime when;
    bool markedAtEndOfBlock;
    bool markedWhenTold;
  } cases[] = {
      {"no table", false, MarkTime::kAfterEachBlock, false, false},
      {"never", true, MarkTime::kNever, false, false},
      {"after each block", true, MarkTime::kAfterEachBlock, true, true},
      {"when told", true, MarkTime::kWhenTold, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the marks of the case before and then opens the table anew, so that each case starts
    // from four unmarked records.
    dbf_test::WriteBytes(path, before);
    table = std::make_unique<DbFile>(path);
    // The inner sink does not ask for removals, so a true WantsRemoved below can come only from
    // the marking.
    inner.wantsRemovedText = false;
    MarkingSink sink(inner, c.withTable ? table.get() : nullptr, c.when,
                     [&](std::int64_t record) { failures.push_back(record); });
    // Each mode that marks has done so by the time WriteMarks returns, so this column also tells
    // whether marks are collected at all.
    const bool marks = c.markedWhenTold;
    // Every removal must reach the sink to be marked, whatever the files want.
    EXPECT_EQ(sink.WantsRemoved(), marks);
    EXPECT_TRUE(sink.Kept(0, 1, "Anna\n"));
    EXPECT_TRUE(sink.Removed(RemovedRecord(2)));
    EXPECT_TRUE(sink.Removed(RemovedRecord(4)));
    EXPECT_EQ(ReadBytes(path), before);  // nothing before the end of the block
    EXPECT_EQ(sink.PendingMarks(),
              marks ? std::vector<std::int64_t>({2, 4}) : std::vector<std::int64_t>{});
    EXPECT_TRUE(sink.EndBlock());
    EXPECT_EQ(ReadBytes(path), c.markedAtEndOfBlock ? MarkedOnly({2, 4}) : before);
    // Succeeds with nothing to do as well: after each block the marks are already written, and in
    // the first two cases none were collected.
    EXPECT_TRUE(sink.WriteMarks());
    EXPECT_TRUE(sink.PendingMarks().empty());
    EXPECT_EQ(ReadBytes(path), marks ? MarkedOnly({2, 4}) : before);
    // Kept and removed addresses are counted whether or not marks are written.
    EXPECT_EQ(sink.KeptCount(), 1);
    EXPECT_EQ(sink.RemovedCount(), 2);
    EXPECT_TRUE(failures.empty());
  }
}

// A block whose results could not be flushed marks nothing: its records keep their place.
TEST_F(MarkingSinkTest, ABlockThatFailsToFlushMarksNothing) {
  inner.failingCall = 2;  // Removed, then the end of the block fails
  MarkingSink sink(inner, table.get(), MarkTime::kAfterEachBlock);
  EXPECT_TRUE(sink.Removed(RemovedRecord(3)));
  EXPECT_FALSE(sink.EndBlock());
  EXPECT_EQ(ReadBytes(path), before);
  // The inner sink saw the removal and then the end of the block, so the flush is tried before the
  // marks. In the other order a record could be marked deleted although its result was lost.
  EXPECT_EQ(inner.Events(), "R3>0 |");
}

TEST_F(MarkingSinkTest, AMarkThatCannotBeWrittenIsReportedAndTheMarksBeforeItStay) {
  MarkingSink sink(inner, table.get(), MarkTime::kWhenTold,
                   [&](std::int64_t record) { failures.push_back(record); });
  // The table has four records, so 99 cannot be marked. Writing goes in the order of removal and
  // stops there: 1 is marked and 3 is not. The list is emptied all the same, so a second call
  // would not try again.
  for (const std::int64_t record : {1, 99, 3}) EXPECT_TRUE(sink.Removed(RemovedRecord(record)));
  EXPECT_FALSE(sink.WriteMarks());
  EXPECT_EQ(failures, (std::vector<std::int64_t>{99}));
  EXPECT_TRUE(sink.PendingMarks().empty());
  EXPECT_EQ(ReadBytes(path), MarkedOnly({1}));
}

}  // namespace
