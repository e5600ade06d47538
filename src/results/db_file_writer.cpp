/*
 * Gathers records in memory and writes them at offsets computed from the header length and the
 * number of records already in the file, so rewriting the header's count never disturbs where
 * records go. Every write passes through WriteAt, whose failure flag stops all later ones.
 */
#include "results/db_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "sources/db_file_layout.h"

namespace {

// Records wait until about this many bytes of them are gathered.
constexpr std::size_t kPendingBytes = 64 * 1024;

std::function<bool()>& WriteFault() {
  static std::function<bool()> fault;
  return fault;
}

}  // namespace

std::unique_ptr<DbFileWriter> DbFileWriter::Create(const std::string& path,
                                                   const std::vector<unsigned char>& header,
                                                   std::size_t recordLength) {
  // Flush later overwrites the count inside the header block, so a shorter header is refused.
  if (path.empty() || header.size() < db_layout::kBlockSize || recordLength == 0) return nullptr;
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  // The writer owns the descriptor from here: returning null below closes it through the
  // destructor.
  std::unique_ptr<DbFileWriter> writer(new DbFileWriter(descriptor, header.size(), recordLength));
  struct stat info {};
  if (::fstat(descriptor, &info) == 0) {
    writer->device = info.st_dev;
    writer->inode = info.st_ino;
  }
  if (!writer->WriteAt(header.data(), header.size(), 0)) return nullptr;
  return writer;
}

DbFileWriter::DbFileWriter(int descriptor, std::size_t headerLength, std::size_t recordLength)
    : descriptor(descriptor), headerLength(headerLength), recordLength(recordLength) {
  pending.reserve(std::max(kPendingBytes, recordLength));
}

DbFileWriter::~DbFileWriter() {
  if (descriptor >= 0) Close();
}

bool DbFileWriter::WriteAt(const unsigned char* bytes, std::size_t size, std::int64_t position) {
  if (failed || descriptor < 0) return false;
  while (size > 0) {
    if (WriteFault() && WriteFault()()) {
      failed = true;
      return false;
    }
    const ssize_t put = ::pwrite(descriptor, bytes, size, static_cast<off_t>(position));
    if (put < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a failure, since retrying it could loop for ever.
    if (put <= 0) {
      failed = true;
      return false;
    }
    bytes += put;
    size -= static_cast<std::size_t>(put);
    position += put;
  }
  return true;
}

bool DbFileWriter::WritePending() {
  if (pendingCount == 0) return !failed;
  // With a 129-byte header, 50-byte records and 3 written, the next batch starts at 129 + 3 * 50 =
  // 279.
  const std::int64_t position =
      static_cast<std::int64_t>(headerLength) + written * static_cast<std::int64_t>(recordLength);
  if (!WriteAt(pending.data(), pending.size(), position)) return false;
  // Counted only once the whole batch is in the file, so Flush never stores a count that runs
  // ahead.
  written += static_cast<std::int64_t>(pendingCount);
  pending.clear();
  pendingCount = 0;
  return true;
}

bool DbFileWriter::Append(const unsigned char* record) {
  if (failed || descriptor < 0) return false;
  if (Count() >= std::numeric_limits<std::uint32_t>::max()) return false;
  pending.insert(pending.end(), record, record + recordLength);
  ++pendingCount;
  // With 100-byte records the 656th brings the buffer to 65600 bytes and triggers the write.
  if (pending.size() >= kPendingBytes) return WritePending();
  return true;
}

bool DbFileWriter::Flush() {
  if (!WritePending()) return false;
  // A scratch block: only the count field's bytes are written, and the rest of the file's header
  // stays.
  unsigned char header[db_layout::kBlockSize] = {};
  db_layout::PutLittleEndian(header, db_layout::kRecordCount, static_cast<std::uint32_t>(written));
  return WriteAt(header + db_layout::kRecordCount.offset, db_layout::kRecordCount.size,
                 db_layout::kRecordCount.offset);
}

void DbFileWriter::SetWriteFault(std::function<bool()> fault) { WriteFault() = std::move(fault); }

bool DbFileWriter::Close() {
  if (descriptor < 0) return !failed;
  if (Flush()) {
    const unsigned char end = db_layout::kEndOfFile;
    WriteAt(&end, 1,
            static_cast<std::int64_t>(headerLength) +
                written * static_cast<std::int64_t>(recordLength));
  }
  // The system may report a delayed write error only here, so it counts as a failure too. Clearing
  // the descriptor makes a second Close just repeat the result.
  if (::close(descriptor) != 0) failed = true;
  descriptor = -1;
  return !failed;
}
