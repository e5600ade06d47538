#pragma once

// What tells one state of an input file from another: which file it is (device and inode) and
// its size and last modification. A file cut short, rewritten or replaced by another under its
// name since it was stamped no longer has its stamp.

#include <cstdint>
#include <string>

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp& other) const = default;
};

// The stamp of an open file now; false when it cannot be read.
bool StampOf(int descriptor, FileStamp& stamp);
// Whether `name` still leads to the stamped file (not to one put in its place since).
bool NameLeadsTo(const std::string& name, const FileStamp& stamp);

// Whether the file was modified so lately when it was stamped that it could be rewritten at the
// same size without its modification time showing it (a file system that keeps whole seconds,
// or two): then only its contents tell.
bool ModifiedTooLateToTell(const FileStamp& stamp);
// A fingerprint of the open file's first `size` bytes, read without moving its position; false
// when they cannot all be read.
bool ContentFingerprint(int descriptor, std::int64_t size, std::uint64_t& fingerprint);
