/*
 * Runs a DuplicateFinder over a table of eight records and compares the result files, the log and
 * the input's deletion marks, byte by byte or record by record, with texts built from the same
 * records. Addresses go from a DbfAddressSource through the finder to a MarkingSink, which passes
 * them to the DbfResultSink under test; that one is also given a TextResultSink, which holds the
 * log. Results must be closed before they are read back. A second fixture calls the sink without a
 * finder to check records it leaves out or cannot write.
 */
#include "results/dbf_result_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/block_word_index.h"
#include "engine/duplicate_finder.h"
#include "engine/exclusion_list.h"
#include "engine/finder_fakes.h"
#include "results/marking_sink.h"
#include "results/result_file.h"
#include "results/result_tables.h"
#include "results/text_result_sink.h"
#include "results/text_writer.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/dbf_test_table.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"

namespace {

namespace fs = std::filesystem;
using dbf_test::Field;
using dbf_test::ReadBytes;
using dbf_test::Record;

// The widths fix both the padding in RecordText and the size of a record. "Bruno Keller" fills its
// 12 characters exactly; a longer name would be cut by RecordText.
const std::vector<Field> kFields = {{"NAME", 12}, {"STREET", 16}, {"CITY", 10}};

// Two blocks of four: 3 repeats 1, 8 repeats 6; 5 is marked deleted and like no other.
const std::vector<Record> kRecords = {
    {false, {"Anna Berg", "Hauptstrasse 1", "Bern"}},
    {false, {"Bruno Keller", "Seeweg 12", "Thun"}},
    {false, {"Anna Berg", "Hauptstrasse 1", "Bern"}},
    {false, {"Carla Moser", "Dorfplatz 3", "Biel"}},
    {true, {"Dario Frei", "Bahnhofweg 7", "Olten"}},
    {false, {"Emil Graf", "Rosenweg 5", "Chur"}},
    {false, {"Fritz Huber", "Bergstrasse 9", "Sion"}},
    {false, {"Emil Graf", "Rosenweg 5", "Chur"}},
};

// A record as the text form writes it: every field as stored, each on a line of its own.
std::string RecordText(int number) {
  std::string text;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    // Record numbers count from 1 and kRecords from 0.
    std::string value = kRecords[static_cast<std::size_t>(number - 1)].values[i];
    // Pads with spaces to the stored width, so "Bern" becomes ten characters. The comparisons with
    // result files and log rely on this padding.
    value.resize(static_cast<std::size_t>(kFields[i].length), ' ');
    text += value + "\n";
  }
  return text;
}

// Keeps the order of the numbers given, so comparing with the result also checks the order of the
// records in the file.
std::vector<std::string> RecordTexts(const std::vector<int>& numbers) {
  std::vector<std::string> texts;
  for (int number : numbers) texts.push_back(RecordText(number));
  return texts;
}

// The log of a run that removed `removed` in favour of `kept`, the two alike in every word.
std::string LogOf(const std::vector<std::pair<int, int>>& removals,
                  const std::vector<std::vector<std::string>>& words) {
  // Entry i of words belongs to removal i, so words needs at least as many entries as removals.
  std::string log;
  for (std::size_t i = 0; i < removals.size(); ++i) {
    RemovedAddress entry;
    entry.recordNumber = removals[i].first;
    entry.partnerRecordNumber = removals[i].second;
    const std::string removedText = RecordText(removals[i].first);
    const std::string partnerText = RecordText(removals[i].second);
    // These are views into words, and the entry is filled from locals that live until LogEntryFor
    // has built its text.
    const std::vector<std::string_view> shared(words[i].begin(), words[i].end());
    entry.displayText = removedText;
    entry.partnerDisplayText = partnerText;
    entry.words = shared;
    // A ratio of 1 is a full match, since the two addresses share their whole word list.
    entry.ratio = 1;
    log += LogEntryFor(entry);
  }
  return log;
}

// In the order of the removals, 3 for 1 and then 8 for 6, with the words in upper case and in
// field order, as the log is expected to list them.
const std::vector<std::vector<std::string>> kRemovalWords = {
    {"ANNA", "BERG", "HAUPTSTRASSE", "1", "BERN"}, {"EMIL", "GRAF", "ROSENWEG", "5", "CHUR"}};

// The records of a result table, as the text form would hold them.
std::vector<std::string> TableRecords(const fs::path& path) {
  DbFile table(path.string());
  EXPECT_TRUE(table.IsOpen()) << path;
  // The count stored in the header must agree with the records the table reports, which checks
  // that the header was brought up to date by the time of closing.
  EXPECT_EQ(table.HeaderRecordCount(), table.GetNumRecs()) << path;
  std::vector<std::string> records;
  // Records are numbered from 1, so the last number is included.
  for (std::int64_t r = 1; r <= table.GetNumRecs(); ++r) {
    std::string raw;
    EXPECT_TRUE(table.GetRawRec(r, raw));
    // The first byte of a dBASE record is its deletion flag, and a space means not deleted.
    EXPECT_EQ(raw[0], ' ') << path << " record " << r;
    std::string text;
    // With a line break as separator the record takes the form RecordText gives, and the two can
    // be compared directly.
    EXPECT_TRUE(table.GetRec(r, text, "\n"));
    records.push_back(text);
  }
  return records;
}

// The addresses of a text output read back as a list of one line per field.
std::vector<std::string> TextRecords(const fs::path& path) {
  TextAddressSource list(TextReader::Open(path.string()));
  // A fixed address size of three lines, one per field, lets the list be split without blank lines
  // between the addresses.
  list.SetLayout(SizeStatusType::ST_CONST, static_cast<int>(kFields.size()));
  EXPECT_EQ(list.Count(nullptr), 1);
  std::vector<std::string> records;
  EXPECT_TRUE(list.StartRun());
  EXPECT_TRUE(list.BeginBlock(0, list.AddressCount()));
  BlockWordIndex index(nullptr);
  for (std::int32_t i = 0; i < list.AddressCount(); ++i) {
    int words = 0;
    EXPECT_TRUE(list.FetchWords(i, index, words));
    std::string text;
    EXPECT_TRUE(list.FetchResultText(i, text));
    records.push_back(text);
  }
  return records;
}

// Files that are not wanted stay default-made ResultFile objects, without a stream. The caller
// closes the stream before reading the file.
ResultFile OpenFile(const fs::path& path) {
  ResultFile file;
  file.name = path.string();
  file.enabled = 1;
  file.stream = TextWriter::Open(file.name);
  return file;
}

// Sees the input's deletion flags when the first block is done.
class BlockWatcher : public finder_fakes::RecordingObserver {
 public:
  explicit BlockWatcher(const fs::path& input) : input(input) {}
  // Each call replaces the copy, so it shows the state after the first block only as long as the
  // run has no more than two blocks.
  void NextBlock() override {
    RecordingObserver::NextBlock();
    afterFirstBlock = ReadBytes(input);
  }
  fs::path input;
  std::string afterFirstBlock;
};

// The form chooses between tables and text files. Each wanted flag decides both whether a file is
// opened and whether it must exist after the run.
struct RunCase {
  const char* name;
  FileMode form;
  bool outputWanted;
  bool dupsWanted;
  bool deleteDuplicates;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class DbfRun : public dbf_test::TableTest, public ::testing::WithParamInterface<RunCase> {};

// Automatic removal over two blocks: each form gets the kept records but the deleted one, the
// removed records and the same log, and the input changes only where duplicates are deleted,
// block by block.
TEST_P(DbfRun, AutomaticRemovalWritesTheResultsAndTheMarks) {
  const RunCase& c = GetParam();
  const fs::path input = Make("input.dbf", kFields, kRecords);
  // Taken before the run opens the table, as the base for both expected states of the input.
  const std::string before = ReadBytes(input);
  const bool tableForm = c.form == FileMode::FM_DBF;
  const fs::path outPath = folder / (tableForm ? "out.dbf" : "out.txt");
  const fs::path dupPath = folder / (tableForm ? "dup.dbf" : "dup.txt");
  // Kept outside the block below because the final check of the input needs them after the table
  // object is gone.
  std::int64_t recordBase = 0;
  std::size_t recordLength = 0;
  {
    DbFile table(input.string());
    ResultTables tables;
    ASSERT_TRUE(table.IsOpen());
    recordBase = table.RecordBase();
    recordLength = table.RecordLength();
    DbfAddressSource source(table);
    source.SetDeletionOptions({false, false, c.deleteDuplicates});
    ResultFile output, dups;
    if (tableForm) {
      if (c.outputWanted) {
        ASSERT_TRUE(tables.Open(WriteOutMode::TO_OUTFILE, outPath.string(), table));
      }
      if (c.dupsWanted) {
        ASSERT_TRUE(tables.Open(WriteOutMode::TO_DUPFILE, dupPath.string(), table));
      }
    } else {
      if (c.outputWanted) output = OpenFile(outPath);
      if (c.dupsWanted) dups = OpenFile(dupPath);
    }
    ResultFile log = OpenFile(folder / "run.log");
    int textFailures = 0;
    // The text sink gets the log in both forms. In table form output and dups have no stream, and
    // the log is the one text file written.
    TextResultSink text(output, dups, log, [&](const std::string&) { ++textFailures; });
    int tableFailures = 0;
    DbfResultSink tableSink(source, tables, text, {c.form, c.outputWanted, c.dupsWanted},
                            [&](DbfSinkFailure, std::int64_t) { ++tableFailures; });
    // The marks are written after each block, as the window has them.
    MarkingSink sink(tableSink, c.deleteDuplicates ? &table : nullptr, MarkTime::kAfterEachBlock,
                     [&](std::int64_t) { ++tableFailures; });

    RunOptions options;
    options.threshold = 50;
    // The lower record number stays: 1 is kept and 3 removed, 6 is kept and 8 removed.
    options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
    // Blocks of four put records 1 to 4 in the first and 5 to 8 in the second, so each pair lies
    // within one block and each block yields one mark.
    options.blockSize = 4;
    options.layout = SizeStatusType::ST_DBF;
    ExclusionList excluded;
    finder_fakes::ScriptedReviewer reviewer;
    BlockWatcher observer(input);
    DuplicateFinder finder(options, &excluded, source, reviewer, sink, observer);
    finder.Run();
    EXPECT_FALSE(finder.StopRequested());
    EXPECT_EQ(finder.DuplicatesFound(), 2);
    EXPECT_EQ(textFailures + tableFailures, 0);
    // Automatic removal must decide by itself, without showing a pair to the reviewer.
    EXPECT_TRUE(reviewer.seen.empty());

    std::string expectedAfterBlock = before;
    // The flag of record n lies (n - 1) record lengths after the base. Record 3 is two lengths in;
    // a length is 1 + 12 + 16 + 10 = 39 bytes, which makes 78. Record 8 belongs to the second
    // block and must still be unmarked here.
    if (c.deleteDuplicates) expectedAfterBlock[recordBase + 2 * recordLength] = '*';
    EXPECT_EQ(observer.afterFirstBlock, expectedAfterBlock);

    EXPECT_TRUE(tables.Close());
    for (ResultFile* file : {&output, &dups, &log}) {
      // In table form, or when a file is not wanted, there is no stream to close.
      if (file->stream) {
        EXPECT_TRUE(file->stream->Close());
      }
    }
  }

  auto recordsOf = [&](const fs::path& path) {
    return tableForm ? TableRecords(path) : TextRecords(path);
  };
  if (c.outputWanted) {
    // Records 3 and 8 are missing as duplicates and 5 because it was already marked deleted in the
    // input.
    EXPECT_EQ(recordsOf(outPath), RecordTexts({1, 2, 4, 6, 7}));
  }
  if (c.dupsWanted) {
    EXPECT_EQ(recordsOf(dupPath), RecordTexts({3, 8}));
  }
  // A file that is not wanted must not be created, not even empty.
  EXPECT_EQ(fs::exists(outPath), c.outputWanted);
  EXPECT_EQ(fs::exists(dupPath), c.dupsWanted);
  // The log is the same in every case, whatever the form and whether or not the input is marked.
  EXPECT_EQ(ReadBytes(folder / "run.log"), LogOf({{3, 1}, {8, 6}}, kRemovalWords));

  std::string expected = before;
  if (c.deleteDuplicates) {
    expected[recordBase + 2 * recordLength] = '*';
    expected[recordBase + 7 * recordLength] = '*';
  }
  EXPECT_EQ(ReadBytes(input), expected);
}

// The last argument turns the case names into test names. GoogleTest does not accept spaces or
// punctuation in them, which is why the names are run together.
INSTANTIATE_TEST_SUITE_P(
    Forms, DbfRun,
    ::testing::Values(RunCase{"TablesInputUntouched", FileMode::FM_DBF, true, true, false},
                      RunCase{"OutputTableAndDeletionsWithoutADupTable", FileMode::FM_DBF, true,
                              false, true},
                      RunCase{"TextFilesAndDeletions", FileMode::FM_ASCII, true, true, true},
                      RunCase{"LogOnlyAndDeletions", FileMode::FM_DBF, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Failures, straight through the sink.

class DbfSinkFailures : public dbf_test::TableTest {
 protected:
  // Leaves the source ready for direct calls, with the first four records as the current block. A
  // failed ASSERT here makes GoogleTest skip the test body.
  void SetUp() override {
    TableTest::SetUp();
    table = std::make_unique<DbFile>(Make("input.dbf", kFields, kRecords).string());
    ASSERT_TRUE(table->IsOpen());
    source = std::make_unique<DbfAddressSource>(*table);
    ASSERT_TRUE(tables.Open(WriteOutMode::TO_OUTFILE, (folder / "out.dbf").string(), *table));
    ASSERT_TRUE(source->StartRun());
    ASSERT_TRUE(source->BeginBlock(0, 4));
  }

  // Tables are the chosen form, with output wanted and duplicates not. The callback captures the
  // fixture, so the sink must not outlive it.
  DbfResultSink MakeSink() {
    return DbfResultSink(*source, tables, text, {FileMode::FM_DBF, true, false},
                         [this](DbfSinkFailure failure, std::int64_t record) {
                           failures.push_back({failure, record});
                         });
  }

  // Members are destroyed in reverse order, so the source goes before the table it refers to, and
  // the text sink below goes before its three files.
  std::unique_ptr<DbFile> table;
  ResultTables tables;
  std::unique_ptr<DbfAddressSource> source;
  ResultFile output, dups, log;
  TextResultSink text{output, dups, log, {}};
  std::vector<std::pair<DbfSinkFailure, std::int64_t>> failures;
};

TEST_F(DbfSinkFailures, AKeptRecordMarkedDeletedIsLeftOutAndAMissingOneFails) {
  DbfResultSink sink = MakeSink();
  EXPECT_TRUE(sink.WantsKept());
  EXPECT_FALSE(sink.WantsRemoved());
  // Record 5 carries the deletion mark. Leaving it out counts as success: the call returns true,
  // the output count stays 0 and no failure is reported.
  EXPECT_TRUE(sink.Kept(4, 5, RecordText(5)));
  EXPECT_EQ(tables.OutputCount(), 0);
  // The table has eight records, so number 99 cannot be copied. The call returns false and reports
  // that number once.
  EXPECT_FALSE(sink.Kept(0, 99, ""));
  EXPECT_EQ(failures, (std::vector<std::pair<DbfSinkFailure, std::int64_t>>{
                          {DbfSinkFailure::kOutputTable, 99}}));
}

}  // namespace
