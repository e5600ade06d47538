// A library for LD_PRELOAD that notes, in the file KORMIDEX_SYNC_RECORD names, every fsync or
// fdatasync and every link or rename a program makes, in the order they come, then lets the
// call go on as it would. A file is named by its device and inode, so that a sync through one
// descriptor and a link of the same file through /proc/self/fd/N or another name can be
// matched:
//   sync DEVICE:INODE SIZE          the file's size when its data was synced
//   place DEVICE:INODE NEWNAME      the file linked or renamed to NEWNAME
// The system's own declarations of these calls mark them as throwing nothing (__THROW), and
// the definitions here must say the same.

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

template <typename Call>
Call Next(const char* name) {
  return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

std::string FileId(const struct stat& info) {
  return std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(info.st_ino));
}

// One line, written with one call, so that lines of threads do not mix.
void Note(const std::string& line) {
  const char* record = ::getenv("KORMIDEX_SYNC_RECORD");
  if (record == nullptr) return;
  const int file = ::open(record, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (file < 0) return;
  const std::string text = line + "\n";
  if (::write(file, text.data(), text.size()) < 0) {
    // Nothing to do: a line missing fails the test that reads the record.
  }
  ::close(file);
}

void NoteSync(int descriptor) {
  struct stat info {};
  if (::fstat(descriptor, &info) == 0) {
    Note("sync " + FileId(info) + " " + std::to_string(static_cast<long long>(info.st_size)));
  }
}

void NotePlace(int folder, const char* name, int statFlags, const char* newName) {
  struct stat info {};
  const bool found = (statFlags & AT_EMPTY_PATH) != 0 && name[0] == '\0'
                         ? ::fstat(folder, &info) == 0
                         : ::fstatat(folder, name, &info, statFlags & ~AT_EMPTY_PATH) == 0;
  if (found) Note("place " + FileId(info) + " " + newName);
}

}  // namespace

extern "C" {

int fsync(int descriptor) {
  NoteSync(descriptor);
  return Next<int (*)(int)>("fsync")(descriptor);
}

int fdatasync(int descriptor) {
  NoteSync(descriptor);
  return Next<int (*)(int)>("fdatasync")(descriptor);
}

int link(const char* from, const char* to) __THROW {
  NotePlace(AT_FDCWD, from, AT_SYMLINK_NOFOLLOW, to);
  return Next<int (*)(const char*, const char*)>("link")(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) __THROW {
  // linkat links a symbolic link itself unless told to follow it.
  const int follow = (flags & AT_SYMLINK_FOLLOW) ? 0 : AT_SYMLINK_NOFOLLOW;
  NotePlace(fromFolder, from, follow | (flags & AT_EMPTY_PATH), to);
  return Next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from,
                                                                          toFolder, to, flags);
}

int rename(const char* from, const char* to) __THROW {
  NotePlace(AT_FDCWD, from, AT_SYMLINK_NOFOLLOW, to);
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) __THROW {
  NotePlace(fromFolder, from, AT_SYMLINK_NOFOLLOW, to);
  return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder,
                                                                       to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned int flags) __THROW {
  NotePlace(fromFolder, from, AT_SYMLINK_NOFOLLOW, to);
  return Next<int (*)(int, const char*, int, const char*, unsigned int)>(
      "renameat2")(fromFolder, from, toFolder, to, flags);
}

}  // extern "C"
