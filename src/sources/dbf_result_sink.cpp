#include "sources/dbf_result_sink.h"

#include <cstdint>
#include <string>
#include <utility>

#include "sources/db_file.h"
#include "sources/dbf_address_source.h"

DbfResultSink::DbfResultSink(DbfAddressSource& source, ResultSink& text, const Settings& settings,
                             FailureHandler failed)
    : source(source), text(text), settings(settings), failed(std::move(failed)) {}

bool DbfResultSink::WritesOutputTable() const {
  return settings.outputTable && source.Table().OutFileOpen();
}

bool DbfResultSink::WritesDupTable() const {
  return settings.dupTable && source.Table().DupFileOpen();
}

bool DbfResultSink::WantsKept() const {
  return TableForm() ? WritesOutputTable() : text.WantsKept();
}

// The table form copies records by their numbers: it reads no text of theirs.
bool DbfResultSink::WantsKeptText() const { return !TableForm() && text.WantsKeptText(); }

// Every removed record must come here to be copied or marked deleted.
bool DbfResultSink::WantsRemoved() const {
  const bool dupFile = TableForm() ? WritesDupTable() : text.WantsRemoved();
  return dupFile || source.DeletionOptions().deleteDuplicates;
}

bool DbfResultSink::WantsRemovedText() const { return !TableForm() && text.WantsRemovedText(); }

bool DbfResultSink::WantsLog() const { return text.WantsLog(); }

void DbfResultSink::Fail(DbfSinkFailure failure, std::int64_t recordNumber) const {
  if (failed) failed(failure, recordNumber);
}

bool DbfResultSink::Append(WriteOutMode mode, long recordNumber) {
  if (source.Table().OutputRec(mode, recordNumber)) return true;
  Fail(mode == WriteOutMode::TO_OUTFILE ? DbfSinkFailure::kOutputTable : DbfSinkFailure::kDupTable,
       recordNumber);
  return false;
}

bool DbfResultSink::Kept(long index, long recordNumber, std::string_view resultText) {
  DbFile& table = source.Table();
  if (table.SetCurRec(recordNumber) && table.IsDeleted()) return true;
  if (!TableForm()) return text.Kept(index, recordNumber, resultText);
  return !WritesOutputTable() || Append(WriteOutMode::TO_OUTFILE, recordNumber);
}

// The log entry first, then the dup file; a failure of the one does not keep the other back.
bool DbfResultSink::Removed(const RemovedAddress& address) {
  source.MarkRemoved(static_cast<std::int32_t>(address.index));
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
  if (TableForm() && !source.Table().FlushOutput()) {
    Fail(DbfSinkFailure::kResultTables, 0);
    return false;
  }
  if (source.DoDeletions()) return true;
  Fail(DbfSinkFailure::kDeletion, source.FailedDeletion());
  return false;
}
