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

// The finder hands over a removed address that is not logged only when its text is wanted.
bool DbfResultSink::WantsRemovedText() const {
  return TableForm() ? WritesDupTable() : text.WantsRemovedText();
}

bool DbfResultSink::WantsLog() const { return text.WantsLog(); }

void DbfResultSink::Fail(DbfSinkFailure failure, std::int64_t recordNumber) const {
  if (failed) failed(failure, recordNumber);
}

bool DbfResultSink::Append(WriteOutMode mode, long recordNumber) {
  if (tables.Append(mode, source.Table(), recordNumber)) return true;
  Fail(mode == TO_OUTFILE ? DbfSinkFailure::kOutputTable : DbfSinkFailure::kDupTable, recordNumber);
  return false;
}

bool DbfResultSink::Kept(long index, long recordNumber, const std::string& resultText) {
  DbFile& table = source.Table();
  if (table.SetCurRec(recordNumber) && table.IsDeleted()) return true;
  if (!TableForm()) return text.Kept(index, recordNumber, resultText);
  return !WritesOutputTable() || Append(TO_OUTFILE, recordNumber);
}

// The log entry first, then the dup file; a failure of the one does not keep the other back.
bool DbfResultSink::Removed(const RemovedAddress& address) {
  if (!TableForm()) return text.Removed(address);
  bool logged = true;
  if (address.logged) {
    // Only the entry: the record's copy goes to the dup table, never to a text file.
    RemovedAddress entry = address;
    entry.resultText.clear();
    logged = text.Removed(entry);
  }
  const bool written = !WritesDupTable() || Append(TO_DUPFILE, address.recordNumber);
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
