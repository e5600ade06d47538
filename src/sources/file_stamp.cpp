#include "sources/file_stamp.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

std::int64_t ModifiedNanoseconds(const struct stat& info) {
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// A file modified less than this long before it was stamped may change unseen.
constexpr std::int64_t kCoarsestTimeNanoseconds = 3'000'000'000;

}  // namespace

bool StampOf(int descriptor, FileStamp& stamp) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return false;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modifiedNanoseconds = ModifiedNanoseconds(info);
  return true;
}

bool NameLeadsTo(const std::string& name, const FileStamp& stamp) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && info.st_dev == stamp.device &&
         info.st_ino == stamp.inode;
}

bool ModifiedTooLateToTell(const FileStamp& stamp) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t nowNanoseconds =
      static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  return nowNanoseconds - stamp.modifiedNanoseconds < kCoarsestTimeNanoseconds;
}

// FNV-1a over 64 bits: any changed byte changes it, which is all a fingerprint of a file that is
// not an adversary's needs.
bool ContentFingerprint(int descriptor, std::int64_t size, std::uint64_t& fingerprint) {
  std::vector<unsigned char> buffer(256 * 1024);
  std::uint64_t hash = 14695981039346656037ull;
  for (std::int64_t at = 0; at < size;) {
    const ssize_t got = ::pread(descriptor, buffer.data(), buffer.size(), static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    for (ssize_t k = 0; k < got; ++k)
      hash = (hash ^ buffer[static_cast<std::size_t>(k)]) * 1099511628211ull;
    at += got;
  }
  fingerprint = hash;
  return true;
}
