/*
 * Keeps at most one open writer for each kind of result and sends each call to the right one by
 * its mode. Append works only after Open has succeeded for that kind, and both kinds build their
 * copy in the same buffer, so appends must not overlap. Flush, Close and the counts treat a kind
 * that is not open as success and as zero records.
 */
#include "results/result_tables.h"

#include <sys/stat.h>

#include "results/db_file_writer.h"
#include "sources/db_file.h"
#include "sources/db_file_layout.h"

namespace {

// Compares device and inode instead of names, so another spelling of the path or a link to the
// table is recognised too. A name that stat cannot find matches nothing.
bool LeadsTo(const std::string& name, const DbFileWriter& table) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && info.st_dev == table.Device() &&
         info.st_ino == table.Inode();
}

}  // namespace

ResultTables::ResultTables() = default;

ResultTables::~ResultTables() { Close(); }

std::unique_ptr<DbFileWriter>* ResultTables::TableOf(WriteOutMode mode) {
  switch (mode) {
    case WriteOutMode::TO_OUTFILE: return &outputTable;
    case WriteOutMode::TO_DUPFILE: return &dupTable;
  }
  return nullptr;
}

bool ResultTables::Open(WriteOutMode mode, const std::string& fileName, const DbFile& input) {
  std::unique_ptr<DbFileWriter>* table = TableOf(mode);
  if (table == nullptr || fileName.empty() || !input.IsOpen()) return false;
  // Creating the table truncates its file: never the input's, never the other result's.
  const std::unique_ptr<DbFileWriter>& other =
      mode == WriteOutMode::TO_OUTFILE ? dupTable : outputTable;
  // Both checks run before the open table of this kind is closed, so a refused name leaves that
  // table in use.
  if (input.IsThisTable(fileName)) return false;
  if (other && LeadsTo(fileName, *other)) return false;
  if (*table) (*table)->Close();
  *table = DbFileWriter::Create(fileName, input.ResultHeader(), input.RecordLength());
  return *table != nullptr;
}

bool ResultTables::Append(WriteOutMode mode, DbFile& input, std::int64_t rec) {
  std::unique_ptr<DbFileWriter>* table = TableOf(mode);
  if (table == nullptr || !*table) return false;
  const unsigned char* record = input.RawRecord(rec);
  if (record == nullptr) return false;
  outRecord.assign(record, record + input.RecordLength());
  // The flag is the record's first byte; only the copy is changed.
  outRecord[0] = db_layout::kLiveFlag;
  return (*table)->Append(outRecord.data());
}

bool ResultTables::Flush() {
  bool flushed = true;
  // Each table is flushed whether or not the other failed.
  if (outputTable && !outputTable->Flush()) flushed = false;
  if (dupTable && !dupTable->Flush()) flushed = false;
  return flushed;
}

bool ResultTables::Close() {
  bool closed = true;
  if (outputTable && !outputTable->Close()) closed = false;
  if (dupTable && !dupTable->Close()) closed = false;
  // With the writers gone, a second Close, such as the destructor's, has nothing to do and returns
  // true.
  outputTable.reset();
  dupTable.reset();
  return closed;
}

std::int64_t ResultTables::OutputCount() const { return outputTable ? outputTable->Count() : 0; }

std::int64_t ResultTables::DupCount() const { return dupTable ? dupTable->Count() : 0; }
