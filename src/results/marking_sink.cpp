#include "results/marking_sink.h"

#include <utility>

#include "sources/db_file.h"

MarkingSink::MarkingSink(ResultSink& inner, DbFile* table, MarkTime when, MarkFailureHandler failed)
    : inner(inner),
      table(table),
      when(table ? when : MarkTime::kNever),
      failed(std::move(failed)) {}

bool MarkingSink::Kept(long index, long recordNumber, std::string_view resultText) {
  ++kept;
  return inner.Kept(index, recordNumber, resultText);
}

bool MarkingSink::Removed(const RemovedAddress& address) {
  ++removed;
  if (Marks()) pending.push_back(address.recordNumber);
  return inner.Removed(address);
}

bool MarkingSink::EndBlock() {
  if (!inner.EndBlock()) return false;
  return when != MarkTime::kAfterEachBlock || WriteMarks();
}

bool MarkingSink::WriteMarks() {
  std::vector<std::int64_t> marks;
  marks.swap(pending);
  if (marks.empty()) return true;
  // A table that another program changed since it was opened (or last marked) is not marked:
  // the records of those numbers may be others now, and a mark would take the change in as
  // the table's own.
  if (!table->IsOpen() || !table->StillAsOpened()) {
    if (failed) failed(0);
    return false;
  }
  for (const std::int64_t recordNumber : marks) {
    if (table->SetDelete(recordNumber)) {
      ++marked;
      continue;
    }
    if (failed) failed(recordNumber);
    return false;
  }
  return true;
}
