// The sort's lookup index, read back in slices, and a table searched in the order it gives. The
// index is either the input's bytes as they come (a damaged index file) or an order of the
// table's records that the bytes shuffle. Besides running without a fault: a slice loads exactly
// when the index holds it whole and gives the entries stored; a run over a damaged index either
// completes or stops with a failure (what it writes of records the index does not name is not
// checked: the index is the program's own file in a private folder), and a run over an order of
// the records completes and puts every record into one of the result tables; a result table's
// header counts the records it holds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "choosing_reviewer.h"
#include "engine/duplicate_finder.h"
#include "fuzz_support.h"
#include "quiet_observer.h"
#include "results/dbf_result_sink.h"
#include "results/result_file.h"
#include "results/result_tables.h"
#include "results/text_result_sink.h"
#include "results/text_writer.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/lookup_entry.h"
#include "sources/lookup_index.h"

using fuzz_support::Check;

namespace {

constexpr int kNameLength = 16;

void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int k = 0; k < size; ++k) bytes[at + k] = static_cast<char>(value >> (8 * k));
}

// A table of one 16-byte field whose records share words in groups, so that runs find pairs.
std::string TableOf(int records) {
  std::string bytes(32 + 32 + 1, '\0');
  bytes[0] = 0x03;
  PutLittle(bytes, 4, static_cast<std::uint32_t>(records), 4);
  PutLittle(bytes, 8, static_cast<std::uint32_t>(bytes.size()), 2);
  PutLittle(bytes, 10, 1 + kNameLength, 2);
  bytes.replace(32, 4, "NAME");
  bytes[32 + 11] = 'C';
  bytes[32 + 16] = static_cast<char>(kNameLength);
  bytes[64] = 0x0D;
  for (int rec = 1; rec <= records; ++rec) {
    std::string name = "PERSON " + std::to_string(rec % 5) + " CITY";
    name.resize(kNameLength, ' ');
    bytes += " " + name;
  }
  return bytes + '\x1a';
}

// The records 1 to n in an order the bytes shuffle, as 4-byte entries.
std::string ShuffledOrder(int records, std::string_view bytes) {
  std::vector<std::uint32_t> order(static_cast<std::size_t>(records));
  std::iota(order.begin(), order.end(), 1u);
  for (std::size_t k = order.size(); k > 1; --k) {
    const auto pick = static_cast<std::size_t>(
        k - 1 < bytes.size() ? static_cast<unsigned char>(bytes[k - 1]) % k : 0);
    std::swap(order[k - 1], order[pick]);
  }
  std::string entries(order.size() * lookup_entry::kSize, '\0');
  for (std::size_t k = 0; k < order.size(); ++k) {
    lookup_entry::Encode(order[k], reinterpret_cast<unsigned char*>(&entries[k * 4]));
  }
  return entries;
}

void WriteIndex(LookupIndex& index, const std::string& entries) {
  std::FILE* file = index.Create(LookupIndex::kIndexName);
  Check(file != nullptr, "the index file is created");
  Check(std::fwrite(entries.data(), 1, entries.size(), file) == entries.size(),
        "the index file is written");
  Check(std::fclose(file) == 0, "the index file closes");
  Check(index.Complete() && index.IsSorted(), "a complete index sorts the table");
}

// A slice loads when the index holds all its entries, and gives them as stored.
void CheckSlice(LookupIndex& index, const std::string& entries, std::int64_t start,
                std::int32_t count) {
  // A slice of no entries needs nothing of the file.
  const bool held = count == 0 || static_cast<std::size_t>((start + count) * lookup_entry::kSize) <=
                                      entries.size();
  Check(index.SetLookupBlock(start, count) == held, "a slice loads exactly when it is held");
  if (!held) {
    Check(!index.HasSlice(), "a slice not held leaves none");
    return;
  }
  for (std::int32_t position = 0; position < count; ++position) {
    const auto* stored = reinterpret_cast<const unsigned char*>(
        entries.data() + (start + position) * lookup_entry::kSize);
    Check(index.GetLookup(position) == lookup_entry::Decode(stored),
          "a slice entry is the one stored");
  }
  Check(index.GetLookup(count) == 0, "a position beyond the slice names no record");
}

ResultFile LogFile() {
  ResultFile file;
  file.name = fuzz_support::PathIn("log.txt");
  file.enabled = 1;
  file.stream = TextWriter::Open(file.name);
  Check(file.stream != nullptr, "the log opens");
  return file;
}

void CheckResultTable(const std::string& path, std::int64_t given) {
  DbFile result(path);
  Check(result.IsOpen() && result.HeaderRecordCount() == given && result.GetNumRecs() == given,
        "a result table's header counts the records it holds");
}

// Returns whether the run completed.
// `wholeOrder`: the index is an order of all the records, so every record must be written.
bool RunInIndexOrder(DbFile& table, LookupIndex& index, const RunOptions& run, std::uint8_t answers,
                     bool wholeOrder) {
  const std::string outTable = fuzz_support::PathIn("out.dbf");
  const std::string dupTable = fuzz_support::PathIn("dup.dbf");
  ResultTables tables;
  Check(tables.Open(WriteOutMode::TO_OUTFILE, outTable, table) &&
            tables.Open(WriteOutMode::TO_DUPFILE, dupTable, table),
        "the result tables open");
  DbfAddressSource source(table);
  source.SetSortIndex(&index);
  source.DbfCountAdrs();
  ResultFile output, dups;
  ResultFile log = LogFile();
  TextResultSink files(output, dups, log, [](const std::string&) {});
  DbfResultSink sink(source, tables, files, {FileMode::FM_DBF, true, true},
                     [](DbfSinkFailure, std::int64_t) {});
  ChoosingReviewer reviewer(answers, run.threshold);
  QuietObserver observer;
  DuplicateFinder finder(run, nullptr, source, reviewer, sink, observer);
  finder.Run();
  const bool completed = !finder.StopRequested() && observer.failures.empty();
  Check(completed || !observer.failures.empty() || finder.StopRequested(),
        "a run that does not complete says why");
  Check(log.stream->Close(), "the log closes");
  const std::int64_t kept = tables.OutputCount();
  const std::int64_t removed = tables.DupCount();
  Check(tables.Close(), "the result tables close");
  CheckResultTable(outTable, kept);
  CheckResultTable(dupTable, removed);
  if (completed && wholeOrder) {
    Check(kept + removed == table.GetNumRecs(), "a completed run writes every record once",
          std::to_string(kept) + " + " + std::to_string(removed));
  }
  return completed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::InputBytes input(data, size);
  const int records = input.Between(1, 40);
  const bool shuffled = input.Flag();
  RunOptions run;
  run.layout = SizeStatusType::ST_DBF;
  run.blockSize = input.Between(2, 17);
  run.threshold = input.Between(0, 100);
  run.removalMode = RemovalModeOf(input.Byte());
  const std::uint8_t answers = input.Byte();
  // A damaged index may name a record twice, or none: such a pair is no pair a user would be
  // shown, so a damaged index is only run with automatic removal.
  if (!shuffled && run.removalMode == DupPrefMode::DP_MANUAL)
    run.removalMode = DupPrefMode::DP_KEEP_LOWEST;
  struct Probe {
    std::int64_t start;
    std::int32_t count;
  } probes[3];
  for (Probe& probe : probes) probe = {input.Between(0, 63), input.Between(0, 31)};

  const std::string path = fuzz_support::PathIn("in.dbf");
  fuzz_support::WriteWholeFile(path, TableOf(records));
  const std::string entries =
      shuffled ? ShuffledOrder(records, input.Rest()) : std::string(input.Rest());

  LookupIndex index;
  WriteIndex(index, entries);
  for (const Probe& probe : probes) CheckSlice(index, entries, probe.start, probe.count);

  DbFile table(path);
  Check(table.IsOpen() && table.GetNumRecs() == records, "the table opens");
  const bool completed = RunInIndexOrder(table, index, run, answers, shuffled);
  Check(completed || !shuffled, "a run in an order of the records completes");
  index.Close();
  Check(index.Files().empty(), "closing the index removes its files");
  return 0;
}
