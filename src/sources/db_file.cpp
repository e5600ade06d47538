#include "sources/db_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

using namespace db_layout;

namespace {

// Each window of records holds about this many bytes, and at least one record: a block of a
// thousand records of a few hundred bytes fits in two.
constexpr std::size_t kWindowBytes = 512 * 1024;

bool IsFlag(unsigned char byte) { return byte == kLiveFlag || byte == kDeletedFlag; }

// Reads from `position` until `size` bytes are read, the file ends or a read fails; the bytes
// read.
std::size_t ReadUpTo(int descriptor, std::int64_t position, unsigned char* bytes,
                     std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    const ssize_t got =
        ::pread(descriptor, bytes + total, size - total, static_cast<off_t>(position) + total);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += static_cast<std::size_t>(got);
  }
  return total;
}

bool SameFile(const std::string& name, dev_t device, ino_t inode) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

}  // namespace

DbFile::DbFile(const std::string& fileName, DbAccess access) {
  openResult = Open(fileName, access);
  if (openResult == DbOpenResult::kOpened) return;
  if (tableFile >= 0) ::close(tableFile);
  tableFile = -1;
  fields.clear();
  recordCount = 0;
}

DbFile::~DbFile() {
  if (tableFile >= 0) ::close(tableFile);
}

DbOpenResult DbFile::Open(const std::string& fileName, DbAccess access) {
  if (fileName.empty()) return DbOpenResult::kNoFileName;
  const bool readOnly = access == DbAccess::kReadOnly;
  tableFile = readOnly ? -1 : ::open(fileName.c_str(), O_RDWR | O_CLOEXEC);
  const bool writable = readOnly || tableFile >= 0;
  // A file that cannot be written is still looked at, so that a read-only text list or a
  // table of another version is told apart from a dBase III table that cannot be opened.
  if (tableFile < 0) tableFile = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (tableFile < 0) return DbOpenResult::kCannotOpen;
  struct stat info {};
  // Only a plain file is read: a folder has no bytes, and a pipe or a device could block or
  // never end.
  if (::fstat(tableFile, &info) != 0 || !S_ISREG(info.st_mode)) return DbOpenResult::kCannotOpen;
  tableDevice = info.st_dev;
  tableInode = info.st_ino;
  path = fileName;
  StampOf(tableFile, stamp);
  const std::int64_t fileSize = info.st_size;

  unsigned char block[kBlockSize] = {};
  const std::size_t got = ReadUpTo(tableFile, 0, block, kBlockSize);
  header.version = block[kVersion.offset];
  switch (ClassifyTable(block, got, fileSize)) {
    case DbTableKind::kNotATable: return DbOpenResult::kNotATable;
    case DbTableKind::kOtherVersion:
      header = DecodeHeader(block);
      return DbOpenResult::kOtherVersion;
    case DbTableKind::kDbaseIII: break;
  }
  if (!writable) return DbOpenResult::kCannotOpen;
  if (got < kBlockSize) return DbOpenResult::kDamagedHeader;
  header = DecodeHeader(block);
  return ReadTable(fileSize);
}

DbOpenResult DbFile::ReadTable(std::int64_t fileSize) {
  const int slots = header.headerLength / static_cast<int>(kBlockSize) - 1;
  if (slots <= 0) return DbOpenResult::kNoFields;

  // The descriptors are as many as the header length has room for, and the file must hold
  // them whole. A descriptor is not checked on its own: descriptors that are not where the
  // header says show in the record length (below). Read with them: the two bytes behind them.
  std::vector<unsigned char> area(static_cast<std::size_t>(slots) * kBlockSize + 2);
  const std::size_t got = ReadUpTo(tableFile, kBlockSize, area.data(), area.size());
  std::size_t sum = 0;
  for (int slot = 0; slot < slots; ++slot) {
    const std::size_t at = static_cast<std::size_t>(slot) * kBlockSize;
    if (at + kBlockSize > got) return DbOpenResult::kDamagedHeader;
    DbField field = DecodeDescriptor(area.data() + at);
    // The sum is below 65536 whenever the table is accepted, since it may not pass the record
    // length.
    field.offset = static_cast<std::uint16_t>(sum);
    sum += field.length;
    fields.push_back(std::move(field));
  }

  // A record length equal to the fields' lengths left the deletion flag out; a shorter one
  // cannot hold the fields at all, and the descriptors are not what they seem.
  std::size_t length = header.recordLength;
  if (length < sum) return DbOpenResult::kDamagedHeader;
  if (length == sum) length = sum + 1;
  if (length > std::numeric_limits<std::uint16_t>::max()) return DbOpenResult::kDamagedHeader;
  recordLength = length;

  // The first record. After the descriptors comes a terminator (CR, or the LF or NUL that some
  // writers put), sometimes followed by a NUL: the records start after the terminator when
  // the byte behind it is a flag, else one byte later. A table without a terminator has a
  // flag right after the descriptors and a header length that says its records start there.
  // A byte behind the terminator that is neither a flag nor a NUL (the end-of-file byte of an
  // empty table, an odd flag) skips nothing more when the header length says so too.
  const std::size_t end = fields.size() * kBlockSize;  // in `area`
  const std::int64_t afterDescriptors = static_cast<std::int64_t>(kBlockSize + end);
  const bool hasAfter = end < got;
  const bool hasSecond = end + 1 < got;
  if (hasAfter && IsFlag(area[end]) && header.headerLength == afterDescriptors) {
    recordBase = afterDescriptors;
  } else if (hasSecond && IsFlag(area[end + 1])) {
    recordBase = afterDescriptors + 1;
  } else if (header.headerLength == afterDescriptors + 1 &&
             !(hasSecond && area[end + 1] == kTerminatorNul)) {
    recordBase = afterDescriptors + 1;
  } else {
    recordBase = afterDescriptors + 2;
    twoByteTerminator = hasSecond && area[end] == kTerminator && area[end + 1] == kTerminatorNul;
  }

  const std::int64_t held =
      fileSize > recordBase ? (fileSize - recordBase) / static_cast<std::int64_t>(recordLength) : 0;
  recordCount = std::min<std::int64_t>(header.recordCount, held);
  return DbOpenResult::kOpened;
}

std::string DbFile::GetFieldName(int index) const {
  if (index < 0 || index >= GetNumFields()) return {};
  return fields[static_cast<std::size_t>(index)].name;
}

int DbFile::GetFieldNum(std::string_view name) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const unsigned char* DbFile::Record(std::int64_t number) {
  if (!ValidRecord(number) || tableFile < 0) return nullptr;
  const auto length = static_cast<std::int64_t>(recordLength);
  for (const RecordWindow& window : windows) {
    if (window.Holds(number)) return window.bytes.data() + (number - window.first) * length;
  }
  // Reading on from the newest window fills the other whole; a record elsewhere (a table read
  // in a sort order) is read alone, so that a jump costs one record and not a window.
  const RecordWindow& newest = windows[newestWindow];
  const bool readingOn = newest.count == 0 || number == newest.first + newest.count;
  newestWindow = 1 - newestWindow;
  RecordWindow& window = windows[newestWindow];
  const std::int64_t wanted = std::min<std::int64_t>(
      readingOn ? std::max<std::int64_t>(1, static_cast<std::int64_t>(kWindowBytes) / length) : 1,
      recordCount - number + 1);
  window.bytes.resize(static_cast<std::size_t>(wanted * length));
  const std::size_t got = ReadUpTo(tableFile, recordBase + (number - 1) * length,
                                   window.bytes.data(), window.bytes.size());
  window.first = number;
  window.count = static_cast<std::int64_t>(got) / length;
  if (window.count == 0) return nullptr;
  return window.bytes.data();
}

bool DbFile::SetCurRec(std::int64_t rec) {
  currentRecord = ValidRecord(rec) ? rec : 0;
  return currentRecord != 0;
}

bool DbFile::IsDeleted() {
  const unsigned char* record = Record(currentRecord);
  return record != nullptr && record[0] == kDeletedFlag;
}

bool DbFile::GetField(std::int64_t rec, std::string_view fieldName, std::string& bytes,
                      bool* deleted) {
  return GetFieldAt(rec, GetFieldNum(fieldName), bytes, deleted);
}

bool DbFile::GetFieldAt(std::int64_t rec, int index, std::string& bytes, bool* deleted) {
  if (index < 0 || index >= GetNumFields()) return false;
  const unsigned char* record = Record(rec);
  if (record == nullptr) return false;
  currentRecord = rec;
  const DbField& field = fields[static_cast<std::size_t>(index)];
  bytes.assign(reinterpret_cast<const char*>(record) + 1 + field.offset, field.length);
  if (deleted != nullptr) *deleted = record[0] == kDeletedFlag;
  return true;
}

bool DbFile::GetRec(std::int64_t rec, std::string& buffer, std::string_view separator,
                    bool* deleted) {
  const unsigned char* record = Record(rec);
  if (record == nullptr) return false;
  currentRecord = rec;
  for (const DbField& field : fields) {
    buffer.append(reinterpret_cast<const char*>(record) + 1 + field.offset, field.length);
    buffer.append(separator);
  }
  if (deleted != nullptr) *deleted = record[0] == kDeletedFlag;
  return true;
}

bool DbFile::GetRawRec(std::int64_t rec, std::string& bytes) {
  const unsigned char* record = Record(rec);
  if (record == nullptr) return false;
  currentRecord = rec;
  bytes.assign(reinterpret_cast<const char*>(record), recordLength);
  return true;
}

bool DbFile::SetFlag(std::int64_t recordNumber, unsigned char flag) {
  if (!ValidRecord(recordNumber) || tableFile < 0) return false;
  currentRecord = recordNumber;
  const std::int64_t position =
      recordBase + (recordNumber - 1) * static_cast<std::int64_t>(recordLength);
  ssize_t put;
  do {
    put = ::pwrite(tableFile, &flag, 1, static_cast<off_t>(position));
  } while (put < 0 && errno == EINTR);
  if (put != 1) return false;
  // The table's own mark is no change of another program's.
  StampOf(tableFile, stamp);
  for (RecordWindow& window : windows) {
    if (window.Holds(recordNumber)) {
      window.bytes[static_cast<std::size_t>(recordNumber - window.first) * recordLength] = flag;
    }
  }
  return true;
}

bool DbFile::SetDelete(std::int64_t recordNumber) { return SetFlag(recordNumber, kDeletedFlag); }

bool DbFile::SetUndelete(std::int64_t recordNumber) { return SetFlag(recordNumber, kLiveFlag); }

std::vector<unsigned char> DbFile::ResultHeader() const {
  const std::size_t descriptors = kBlockSize * (fields.size() + 1);
  std::vector<unsigned char> bytes(descriptors + (twoByteTerminator ? 2 : 1));
  DbHeader result = header;
  result.recordCount = 0;
  result.headerLength = static_cast<std::uint16_t>(bytes.size());
  result.recordLength = static_cast<std::uint16_t>(recordLength);
  EncodeHeader(result, bytes.data());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EncodeDescriptor(fields[i], bytes.data() + kBlockSize * (i + 1));
  }
  bytes[descriptors] = kTerminator;
  if (twoByteTerminator) bytes[descriptors + 1] = kTerminatorNul;
  return bytes;
}

const unsigned char* DbFile::RawRecord(std::int64_t rec) {
  const unsigned char* record = Record(rec);
  if (record != nullptr) currentRecord = rec;
  return record;
}

bool DbFile::IsThisTable(const std::string& name) const {
  return IsOpen() && SameFile(name, tableDevice, tableInode);
}

bool DbFile::StillAsOpened() const {
  FileStamp now;
  return IsOpen() && StampOf(tableFile, now) && now == stamp && NameLeadsTo(path, stamp);
}
