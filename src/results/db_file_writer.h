#pragma once

// DbFileWriter writes one dBase result table: a header made by the caller, then records of one
// length appended in the order given. Records wait in a buffer of their own and go to the file
// when the buffer is full or when the caller flushes; the record count in the header is
// written only by a flush, after the records it counts. So the file never claims a record it
// does not hold, wherever a run that writes it is cut off. Closing flushes and puts the
// end-of-file byte behind the last record. A failed write is remembered: the table stays as
// far as it was written and takes no more records.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DbFileWriter {
 public:
  // Creates or truncates the file at `path` and writes `header` (the header block with a
  // record count of 0, the descriptors and the terminator). Records of `recordLength` bytes
  // (at least 1) then follow it. Null when the file cannot be created or the header cannot be
  // written.
  static std::unique_ptr<DbFileWriter> Create(const std::string& path,
                                              const std::vector<unsigned char>& header,
                                              std::size_t recordLength);
  ~DbFileWriter();
  DbFileWriter(const DbFileWriter&) = delete;
  DbFileWriter& operator=(const DbFileWriter&) = delete;

  // Takes one record of recordLength bytes, exactly as given. False once a write has failed,
  // or when the header's 32-bit count could not hold one more record.
  bool Append(const unsigned char* record);
  // Writes the waiting records and then the count of every record written into the header.
  bool Flush();
  // Flushes, writes the end-of-file byte and closes; false when any write failed, now or
  // before. The writer takes nothing more afterwards.
  bool Close();

  // Records taken since the table was created, written or waiting.
  std::int64_t Count() const { return written + static_cast<std::int64_t>(pendingCount); }
  bool Failed() const { return failed; }

  // For tests of a failing disk: asked before every write of every result table; true makes
  // that write fail as a full disk would. None is set unless a test sets one.
  static void SetWriteFault(std::function<bool()> fault);
  // The file's device and inode, so that a caller can tell whether a name leads to it.
  dev_t Device() const { return device; }
  ino_t Inode() const { return inode; }

 private:
  DbFileWriter(int descriptor, std::size_t headerLength, std::size_t recordLength);
  bool WriteAt(const unsigned char* bytes, std::size_t size, std::int64_t position);
  bool WritePending();

  int descriptor;
  std::size_t headerLength;
  std::size_t recordLength;
  std::vector<unsigned char> pending;
  std::size_t pendingCount = 0;
  std::int64_t written = 0;  // records in the file
  bool failed = false;
  dev_t device = 0;
  ino_t inode = 0;
};
