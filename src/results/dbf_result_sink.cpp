#include "results/dbf_result_sink.h"

#include <cstdint>
#include <string>
#include <utility>

#include "results/result_tables.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"

DbfResultSink::DbfResultSink(DbfAddressSource& source, ResultTables& tables, ResultSink& text,
                             const Settings& settings, FailureHandler failed)
    : source(source), tables(tables), text(text), settings(settings), failed(std::move(failed)) {}

bool DbfResultSink::WritesOutputTable() const {
  return settings.outputTable && tables.OutFileOpen();
}

bool DbfResultSink::WritesDupTable() const { return settings.dupTable && tables.DupFileOpen(); }

bool DbfResultSink::WantsKept() const {
  return TableForm() ? WritesOutputTable() : text.WantsKept();
}

// The table form copies records by their numbers: it reads no text of theirs.
bool DbfResultSink::WantsKeptText() const { return !TableForm() && text.WantsKeptText(); }

// Every removed record that the dup file takes comes here to be copied.
bool DbfResultSink::WantsRemoved() const {
  return TableForm() ? WritesDupTable() : text.WantsRemoved();
}

bool DbfResultSink::WantsRemovedText() const { return !TableForm() && text.WantsRemovedText(); }

bool DbfResultSink::WantsLog() const { return text.WantsLog(); }

void DbfResultSink::Fail(DbfSinkFailure failure, std::int64_t recordNumber) const {
  if (failed) failed(failure, recordNumber);
}

bool DbfResultSink::Append(WriteOutMode mode, long recordNumber) {
  if (tables.Append(mode, source.Table(), recordNumber)) return true;
  Fail(mode == WriteOutMode::TO_OUTFILE ? DbfSinkFailure::kOutputTable : DbfSinkFailure::kDupTable,
       recordNumber);
  return false;
}

bool DbfResultSink::Kept(long index, long recordNumber, std::string_view resultText) {
  DbFile& table = source.Table();
  if (table.SetCurRec(recordNumber) && table.IsDeleted()) {
    ++deletedLeftOut;
    return true;
  }
  if (!TableForm()) return text.Kept(index, recordNumber, resultText);
  return !WritesOutputTable() || Append(WriteOutMode::TO_OUTFILE, recordNumber);
}

// The log entry first, then the dup file; a failure of the one does not keep the other back.
bool DbfResultSink::Removed(const RemovedAddress& address) {
  if (!TableForm()) return text.Removed(address);
  bool logged = true;
  if (address.logged) {
    // Only the entry: the record's copy goes to the dup table, never to a text file.
    RemovedAddress entry = address;
    entry.resultText = {};
    logged = text.Removed(entry);
  }
  const bool written = !WritesDupTable() || Append(WriteOutMode::TO_DUPFILE, address.recordNumber);
  return logged && written;
}

bool DbfResultSink::EndBlock() {
  if (!text.EndBlock()) return false;
  if (TableForm() && !tables.Flush()) {
    Fail(DbfSinkFailure::kResultTables, 0);
    return false;
  }
  return true;
}
