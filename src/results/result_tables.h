#pragma once

// The two result tables (output and dup) of a run over a dBase table: each a copy of the
// input's header and fields, then the records given, each an exact copy with its deletion flag
// cleared. Records reach a table's file when its writer's buffer fills or at a flush, which
// then writes the counts into the headers (DbFileWriter), so that a table cut off by a killed
// run never claims a record it does not hold.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/option_kinds.h"

class DbFile;
class DbFileWriter;

class ResultTables {
 public:
  ResultTables();
  ~ResultTables();
  ResultTables(const ResultTables&) = delete;
  ResultTables& operator=(const ResultTables&) = delete;

  // Creates the result table of a kind for `input`; creating one of a kind that is open closes
  // the open one first. False for an empty name, a mode other than WriteOutMode::TO_OUTFILE and
  // WriteOutMode::TO_DUPFILE, a table that is not open, a name that leads to the input table or to
  // the other result table, or a file that cannot be created or written.
  bool Open(WriteOutMode mode, const std::string& fileName, const DbFile& input);
  // Appends a copy of the input's record rec to the result table of that kind.
  bool Append(WriteOutMode mode, DbFile& input, std::int64_t rec);
  // Hands the records given so far to both tables' files and then writes their counts into
  // the headers. The caller does this after every block. False when a write failed.
  bool Flush();
  // Flushes, ends each table with the end-of-file byte and closes it. False when a write to
  // either failed at any time.
  bool Close();
  bool OutFileOpen() const { return outputTable != nullptr; }
  bool DupFileOpen() const { return dupTable != nullptr; }
  bool AnyOpen() const { return OutFileOpen() || DupFileOpen(); }
  // Records given to each table since it was created.
  std::int64_t OutputCount() const;
  std::int64_t DupCount() const;

 private:
  // The table of a kind; null for a mode that is no kind.
  std::unique_ptr<DbFileWriter>* TableOf(WriteOutMode mode);

  std::unique_ptr<DbFileWriter> outputTable;
  std::unique_ptr<DbFileWriter> dupTable;
  std::vector<unsigned char> outRecord;  // the copy that goes to a table
};
