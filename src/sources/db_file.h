#pragma once

// DbFile is one dBase III table as the program's input: its header and fields, its records as
// bytes, and the deletion flag of each record, set and cleared in the file itself.
//
// The table is opened for reading and writing, since deletion marks are written into it in
// place; a table that cannot be written cannot be opened so. Opened for reading only (a run
// that marks nothing), a table that cannot be written is searched too, and no write reaches it.
// Opening never changes a byte of the file, and neither does anything else but SetDelete and
// SetUndelete. The result tables are the results' (results/result_tables.h): they take the header
// and the records from here. What went wrong at opening is a result (OpenResult); telling the user
// is the caller's. A DbFile that did not open holds no records and no fields, and every record
// operation on it fails.
//
// Records are numbered from 1. Only the records that the file holds whole count, and never
// more than the header says: a table cut short reports the records it lost (MissingRecords),
// and bytes after the header's last record are never read. Reads go through a buffer of whole
// records that the deletion writes keep up to date; a record that cannot be read fails rather
// than handing back another record's bytes. Field bytes are handed out as stored, NUL bytes
// and all; turning them into address text is the caller's.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sources/db_file_layout.h"
#include "sources/file_stamp.h"

enum class DbAccess { kReadWrite, kReadOnly };

enum class DbOpenResult {
  kOpened,
  kNoFileName,     // no name was given
  kCannotOpen,     // missing, a folder, unreadable, or a table that cannot be written
  kNotATable,      // its first bytes make no table (ClassifyTable): the caller reads a text list
  kOtherVersion,   // a table of another dBase version (Version(), DbVersionName)
  kNoFields,       // a header length below 64: no field descriptor
  kDamagedHeader,  // cut short in the header or the descriptors, or a record length shorter
                   // than the fields it must hold
};

class DbFile {
 public:
  explicit DbFile(const std::string& fileName, DbAccess access = DbAccess::kReadWrite);
  ~DbFile();
  DbFile(const DbFile&) = delete;
  DbFile& operator=(const DbFile&) = delete;

  DbOpenResult OpenResult() const { return openResult; }
  bool IsOpen() const { return openResult == DbOpenResult::kOpened; }
  // The first byte of the file, once it was read; what kOtherVersion names.
  std::uint8_t Version() const { return header.version; }
  // The header as stored (its record count and record length uncorrected).
  const DbHeader& Header() const { return header; }

  // The records read: those the file holds whole, at most as many as the header says.
  std::int64_t GetNumRecs() const { return recordCount; }
  // The header's own count, and how many of those records the file does not hold whole.
  std::int64_t HeaderRecordCount() const { return IsOpen() ? header.recordCount : 0; }
  std::int64_t MissingRecords() const { return HeaderRecordCount() - recordCount; }

  int GetNumFields() const { return static_cast<int>(fields.size()); }
  const std::vector<DbField>& Fields() const { return fields; }
  // The name of field `index` (from 0); empty for an index that has no field.
  std::string GetFieldName(int index) const;
  // The first field whose name is `name` byte for byte, case included; -1 when none is.
  int GetFieldNum(std::string_view name) const;

  // Where record 1 starts, and the length of every record, deletion flag included. The length
  // is the header's, or one more when the header left the flag out of it.
  std::int64_t RecordBase() const { return recordBase; }
  std::size_t RecordLength() const { return recordLength; }
  // The header ends with the two bytes CR NUL.
  bool HasTwoByteTerminator() const { return twoByteTerminator; }

  // Makes record `rec` the current one, whose flag IsDeleted reads; false, with no current
  // record, when rec is not 1 to GetNumRecs().
  bool SetCurRec(std::int64_t rec);
  // Whether the current record is marked deleted ("*"); false without one.
  bool IsDeleted();
  // The `length` bytes of one field of record rec, in place of what `bytes` held; by name or
  // by index. With `deleted`, also the record's deletion mark. The record becomes the current
  // one. False, with `bytes` left as it was, for a record or a field that is not there, or a
  // record that cannot be read.
  bool GetField(std::int64_t rec, std::string_view fieldName, std::string& bytes,
                bool* deleted = nullptr);
  bool GetFieldAt(std::int64_t rec, int index, std::string& bytes, bool* deleted = nullptr);
  // Appends every field of record rec to `buffer`, each followed by `separator`. Fails as
  // GetField does, leaving `buffer` as it was.
  bool GetRec(std::int64_t rec, std::string& buffer, std::string_view separator,
              bool* deleted = nullptr);
  // The record's RecordLength() bytes exactly as stored, deletion flag first, in place of what
  // `bytes` held.
  bool GetRawRec(std::int64_t rec, std::string& bytes);

  // Writes the deletion flag of one record into the table: "*" or a space. The byte is handed
  // to the system at once, so it is in the file whatever happens to the program afterwards.
  // Nothing else of the file changes. False for a record number that is not 1 to GetNumRecs()
  // or a write that failed.
  bool SetDelete(std::int64_t recordNumber);
  bool SetUndelete(std::int64_t recordNumber);

  // The header of a result table: a copy of this table's header and fields (the record length
  // corrected, the terminator CR, followed by NUL when the input has CR NUL, the header length
  // as written) with a record count of 0.
  std::vector<unsigned char> ResultHeader() const;
  // The RecordLength() bytes of record rec as stored, valid until the next read; the record
  // becomes the current one. Null for a record that is not there or cannot be read.
  const unsigned char* RawRecord(std::int64_t rec);
  // Whether `name` leads to this table's file (whatever its spelling).
  bool IsThisTable(const std::string& name) const;
  // Whether the file is still as it was opened, or as this table's own marks left it: the same
  // file under its name, of the same size and modification time. A table cut short, packed or
  // saved anew by another program is not.
  bool StillAsOpened() const;

 private:
  DbOpenResult Open(const std::string& fileName, DbAccess access);
  DbOpenResult ReadTable(std::int64_t fileSize);
  // The bytes of record `number`, through the buffer; null when it cannot be read.
  const unsigned char* Record(std::int64_t number);
  bool SetFlag(std::int64_t recordNumber, unsigned char flag);
  bool ValidRecord(std::int64_t rec) const { return rec >= 1 && rec <= recordCount; }

  int tableFile = -1;
  dev_t tableDevice = 0;
  ino_t tableInode = 0;
  std::string path;
  FileStamp stamp;
  DbOpenResult openResult = DbOpenResult::kCannotOpen;
  DbHeader header;
  std::vector<DbField> fields;
  std::int64_t recordBase = 0;
  std::size_t recordLength = 0;
  std::int64_t recordCount = 0;
  bool twoByteTerminator = false;
  std::int64_t currentRecord = 0;  // 0 when none

  // Whole records from `first` on, `count` of them.
  struct RecordWindow {
    std::vector<unsigned char> bytes;
    std::int64_t first = 0;
    std::int64_t count = 0;
    bool Holds(std::int64_t number) const { return number >= first && number < first + count; }
  };
  // Two windows, the one read last and the one before: a run reads a block's records forward
  // and then once more from the block's first for its results, which the older window still
  // holds when the block began in it. So each record is read from the file once.
  RecordWindow windows[2];
  int newestWindow = 0;
};
