// A dBase table: classified by its first bytes, opened, counted, every record and field read (as
// stored, whole and of the selected fields), then run into result tables or text files and a
// log, with the deletion options, the fields compared, block size, threshold and removal mode
// (automatic, or manual with the answers a seed makes) taken from the input's first bytes and
// the rest as the table. Besides running without a fault: a table that does not open holds
// nothing; every record read is the file's bytes; a result table's header counts exactly the
// records it holds, each a copy of an input record; and the input changes in deletion flags
// only, which reading it again then shows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "choosing_reviewer.h"
#include "engine/duplicate_finder.h"
#include "fuzz_support.h"
#include "quiet_observer.h"
#include "results/dbf_result_sink.h"
#include "results/marking_sink.h"
#include "results/result_file.h"
#include "results/result_tables.h"
#include "results/text_result_sink.h"
#include "results/text_writer.h"
#include "sources/db_file.h"
#include "sources/db_file_layout.h"
#include "sources/dbf_address_source.h"
#include "sources/table_opening.h"

using fuzz_support::Check;

namespace {

struct Choices {
  DbfDeletionOptions deletion;
  FileMode form = FileMode::FM_DBF;
  std::uint8_t fieldMask = 0;  // bit k selects field k (of the first 8); none selects all
  RunOptions run;
  std::uint8_t answers = 0;  // the seed of a manual run's answers
};

Choices TakeChoices(fuzz_support::InputBytes& input) {
  Choices choices;
  const std::uint8_t flags = input.Byte();
  choices.deletion = {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
  choices.form = (flags & 8) ? FileMode::FM_ASCII : FileMode::FM_DBF;
  choices.run.removalMode = RemovalModeOf(static_cast<std::uint8_t>(flags >> 4));
  choices.fieldMask = input.Byte();
  choices.run.blockSize = input.Between(2, 17);
  choices.run.threshold = input.Between(0, 100);
  choices.answers = input.Byte();
  choices.run.layout = SizeStatusType::ST_DBF;
  return choices;
}

std::string StoredRecord(const std::string& file, const DbFile& table, std::int64_t rec) {
  const auto at = static_cast<std::size_t>(table.RecordBase()) +
                  static_cast<std::size_t>(rec - 1) * table.RecordLength();
  return file.substr(at, table.RecordLength());
}

void CheckNothingHeld(DbFile& table, const std::string& path) {
  Check(table.GetNumRecs() == 0 && table.GetNumFields() == 0, "a refused table holds nothing");
  std::string bytes;
  Check(!table.GetRawRec(1, bytes) && !table.SetDelete(1), "a refused table reads nothing");
  if (table.OpenResult() != DbOpenResult::kNotATable) {
    Check(!TableRefusal(table, path).empty(), "a refused table is explained");
  }
}

void CheckRecordsRead(DbFile& table, const std::string& stored) {
  const std::int64_t records = table.GetNumRecs();
  Check(records >= 0 && records <= table.HeaderRecordCount(), "never more records than counted");
  Check(records == 0 || static_cast<std::size_t>(table.RecordBase()) +
                                static_cast<std::size_t>(records) * table.RecordLength() <=
                            stored.size(),
        "every record read is held whole");
  for (const DbField& field : table.Fields()) {
    Check(1u + field.offset + field.length <= table.RecordLength(), "a field fits its record");
  }
  std::string bytes;
  Check(!table.GetRawRec(0, bytes) && !table.GetRawRec(records + 1, bytes),
        "records outside the table are not read");
  for (std::int64_t rec = 1; rec <= records; ++rec) {
    Check(table.GetRawRec(rec, bytes), "a record is read");
    const std::string raw = StoredRecord(stored, table, rec);
    Check(bytes == raw, "a record is its stored bytes");
    std::string all;
    Check(table.GetRec(rec, all, "|"), "a record's fields are read");
    std::string joined;
    for (int k = 0; k < table.GetNumFields(); ++k) {
      const DbField& field = table.Fields()[static_cast<std::size_t>(k)];
      Check(table.GetFieldAt(rec, k, bytes), "a field is read");
      Check(bytes == raw.substr(1 + field.offset, field.length), "a field is its stored bytes");
      joined += bytes + "|";
      // By name it is the first field of that name.
      std::string byName, first;
      Check(table.GetField(rec, field.name, byName) &&
                table.GetFieldAt(rec, table.GetFieldNum(field.name), first) && byName == first,
            "a field is found by its name");
    }
    Check(all == joined, "a record is its fields");
  }
}

std::vector<int> SelectedFields(const DbFile& table, std::uint8_t mask) {
  std::vector<int> fields;
  for (int k = 0; k < table.GetNumFields(); ++k) {
    if (mask == 0 || (k < 8 && (mask >> k) & 1)) fields.push_back(k);
  }
  return fields;
}

void CheckAddresses(DbfAddressSource& source) {
  Check(source.AddressCount() == source.Table().GetNumRecs(), "every record is an address");
  source.BeginBlock(0, source.AddressCount());
  for (std::int32_t index = 0; index < source.AddressCount(); ++index) {
    for (DbfFetchMode mode : {DbfFetchMode::DF_WHOLE_RECORD, DbfFetchMode::DF_SELECTED_FIELDS}) {
      std::string text;
      Check(source.FetchText(index, mode, text), "an address's text is read");
      Check(text.find('\0') == std::string::npos, "a display text holds no NUL");
      std::string stored;
      Check(source.DbfGetAdr(stored, index, mode) == 1, "an address's bytes are read");
    }
  }
}

ResultFile TextFile(const std::string& name, bool open) {
  ResultFile file;
  file.name = fuzz_support::PathIn(name);
  file.enabled = 1;
  if (open) file.stream = TextWriter::Open(file.name);
  Check(!open || file.stream, "a result file can be opened", file.name);
  return file;
}

// The result table's header counts what it holds: exactly `given` records, each the copy of
// an input record with its deletion flag cleared, and then the end-of-file byte.
void CheckResultTable(const std::string& path, std::int64_t given, const std::string& input,
                      const DbFile& inputTable) {
  const std::string stored = fuzz_support::ReadWholeFile(path);
  DbFile result(path);
  Check(result.IsOpen(), "a result table opens");
  Check(result.HeaderRecordCount() == given && result.GetNumRecs() == given,
        "a result table's header counts the records given",
        std::to_string(result.HeaderRecordCount()) + " vs " + std::to_string(given));
  Check(result.RecordLength() == inputTable.RecordLength(), "records keep their length");
  Check(stored.size() == static_cast<std::size_t>(result.RecordBase()) +
                             static_cast<std::size_t>(given) * result.RecordLength() + 1 &&
            static_cast<unsigned char>(stored.back()) == db_layout::kEndOfFile,
        "a result table holds its records and the end byte, nothing more");
  std::int64_t from = 1;
  for (std::int64_t rec = 1; rec <= given; ++rec) {
    const std::string copy = StoredRecord(stored, result, rec);
    Check(copy[0] == static_cast<char>(db_layout::kLiveFlag), "a copy is not marked deleted");
    // Copies come in input order, so each is found after the one before it.
    for (; from <= inputTable.GetNumRecs(); ++from) {
      if (StoredRecord(input, inputTable, from).substr(1) == copy.substr(1)) break;
    }
    Check(from <= inputTable.GetNumRecs(), "a result record is an input record, in order");
    ++from;
  }
}

void CheckOnlyFlagsChanged(const std::string& before, const std::string& after,
                           const DbFile& table) {
  Check(before.size() == after.size(), "the input keeps its size");
  for (std::size_t at = 0; at < before.size(); ++at) {
    if (before[at] == after[at]) continue;
    const auto offset = static_cast<std::int64_t>(at) - table.RecordBase();
    Check(offset >= 0 && offset % static_cast<std::int64_t>(table.RecordLength()) == 0,
          "only deletion flags of the input change", std::to_string(at));
  }
}

void RunTable(DbFile& table, DbfAddressSource& source, const Choices& choices,
              const std::string& before) {
  const bool tableForm = choices.form == FileMode::FM_DBF;
  const std::string outTable = fuzz_support::PathIn("out.dbf");
  const std::string dupTable = fuzz_support::PathIn("dup.dbf");
  ResultTables tables;
  if (tableForm) {
    Check(tables.Open(WriteOutMode::TO_OUTFILE, outTable, table) &&
              tables.Open(WriteOutMode::TO_DUPFILE, dupTable, table),
          "the result tables open");
  }
  ResultFile output = TextFile("out.txt", !tableForm);
  ResultFile dups = TextFile("dup.txt", !tableForm);
  ResultFile log = TextFile("log.txt", true);
  TextResultSink files(output, dups, log, [](const std::string& name) {
    fuzz_support::Broken("the result files are written", name);
  });
  DbfResultSink tableSink(source, tables, files, {choices.form, tableForm, tableForm},
                          [](DbfSinkFailure, std::int64_t record) {
                            fuzz_support::Broken("the table's results are written",
                                                 std::to_string(record));
                          });
  // The removed records are marked after each block, as the window has them.
  MarkingSink sink(tableSink, choices.deletion.deleteDuplicates ? &table : nullptr,
                   MarkTime::kAfterEachBlock, [](std::int64_t record) {
                     fuzz_support::Broken("the marks are written", std::to_string(record));
                   });
  ChoosingReviewer reviewer(choices.answers, choices.run.threshold);
  QuietObserver observer;
  DuplicateFinder finder(choices.run, nullptr, source, reviewer, sink, observer);
  finder.Run();
  Check(!finder.StopRequested() && observer.failures.empty(), "the run completes");
  for (ResultFile* file : {&output, &dups, &log}) {
    if (file->stream) Check(file->stream->Close(), "a result file closes", file->name);
  }
  const std::int64_t kept = tables.OutputCount();
  const std::int64_t removed = tables.DupCount();
  Check(tables.Close(), "the result tables close");
  if (tableForm) {
    Check(kept + removed <= table.GetNumRecs(), "no record is written twice");
    CheckResultTable(outTable, kept, before, table);
    CheckResultTable(dupTable, removed, before, table);
  }
  const bool marksMayChange = choices.deletion.deleteDuplicates || choices.deletion.allowUndelete;
  const std::string after = fuzz_support::ReadWholeFile(fuzz_support::PathIn("in.dbf"));
  if (marksMayChange) {
    CheckOnlyFlagsChanged(before, after, table);
  } else {
    Check(before == after, "the input is not changed");
  }
  // Read back to front, so that the record buffer starts afresh: the marks written are there.
  std::string bytes;
  for (std::int64_t rec = table.GetNumRecs(); rec >= 1; --rec) {
    Check(table.GetRawRec(rec, bytes) && bytes == StoredRecord(after, table, rec),
          "a record read after the run is its stored bytes", std::to_string(rec));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::InputBytes input(data, size);
  const Choices choices = TakeChoices(input);
  const std::string stored(input.Rest());
  const std::string path = fuzz_support::PathIn("in.dbf");
  fuzz_support::WriteWholeFile(path, stored);

  const DbTableKind kind = TableKindOfFile(path);
  DbFile table(path);
  // The front ends decide from the first bytes whether to open a table at all.
  Check((kind == DbTableKind::kNotATable) == (table.OpenResult() == DbOpenResult::kNotATable) &&
            (kind == DbTableKind::kOtherVersion) ==
                (table.OpenResult() == DbOpenResult::kOtherVersion),
        "the first bytes and the opening agree on what the file is");
  if (!table.IsOpen()) {
    CheckNothingHeld(table, path);
    return 0;
  }
  CheckRecordsRead(table, stored);
  DbfAddressSource source(table);
  source.SetSelectedFields(SelectedFields(table, choices.fieldMask));
  source.SetDeletionOptions(choices.deletion);
  source.DbfCountAdrs();
  CheckAddresses(source);
  RunTable(table, source, choices, stored);
  return 0;
}
