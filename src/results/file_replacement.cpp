/*
 * Writes new contents to a temporary file and renames it over the target on Commit. The
 * constructor picks one of three ways: in place, an unnamed file held by its descriptor, or a
 * named file. Commit and the destructor both end in Discard, which cleans up according to which of
 * these members are set.
 */
#include "results/file_replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

namespace {

// Different for every temporary name this process makes.
std::atomic<unsigned> nextNumber{0};

std::string DescriptorName(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// The file a link leads to, so that the link stays and its file gets the new contents.
std::string FollowLink(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
  char resolved[PATH_MAX];
  if (!::realpath(name.c_str(), resolved)) return name;
  return resolved;
}

bool ExistsAsOtherThanFile(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

FileReplacement::FileReplacement(const std::string& name) : target(FollowLink(name)) {
  if (ExistsAsOtherThanFile(target)) {
    // Here the writer gets the target's own name, and Commit and Discard have nothing to move or
    // remove.
    inPlace = ready = true;
    temporaryName = target;
    return;
  }
  const std::filesystem::path path(target);
  std::string folder = path.parent_path().string();
  if (folder.empty()) folder = ".";
  // The temporary file must be in the target's folder because rename cannot cross file systems.
  // The named file is the fallback where O_TMPFILE fails.
  ready = CreateUnnamed(folder) || CreateNamed(folder, path.filename().string());
  if (ready) KeepModeOfTarget();
}

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::CreateUnnamed(const std::string& folder) {
  descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  // This name lets a writer open the nameless file by path, and linkat can later follow it.
  temporaryName = DescriptorName(descriptor);
  return true;
}

bool FileReplacement::CreateNamed(const std::string& folder, const std::string& base) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = folder + "/." + base + ".kormidex-" + std::to_string(::getpid()) +
                             "-" + std::to_string(nextNumber++);
    // O_EXCL makes open fail on an existing name instead of reusing that file; the loop then tries
    // the next number.
    const int made = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (made < 0 && errno == EEXIST) continue;
    if (made < 0) return false;
    ::close(made);
    temporaryName = namedTemporary = name;
    return true;
  }
  return false;
}

// A file that is replaced keeps who may read and write it.
void FileReplacement::KeepModeOfTarget() {
  struct stat info {};
  // A new target has no mode to copy, so the temporary file keeps the one it was created with.
  if (::stat(target.c_str(), &info) != 0) return;
  ::chmod(temporaryName.c_str(), info.st_mode & 07777);
}

bool FileReplacement::Commit() {
  if (!ready) return false;
  if (inPlace) return true;
  bool done = false;
  if (descriptor >= 0) {
    // The unnamed file gets a name of its own beside the target, then takes the target's.
    const std::string name =
        target + ".kormidex-" + std::to_string(::getpid()) + "-" + std::to_string(nextNumber++);
    // linkat cannot replace an existing file, hence the extra name before the rename. The data is
    // synced first, so the target's name is not given to contents still waiting to be written.
    done = ::fsync(descriptor) == 0 && ::linkat(AT_FDCWD, temporaryName.c_str(), AT_FDCWD,
                                                name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    // Recorded so that Discard removes this name if the rename fails.
    if (done) namedTemporary = name;
  } else {
    const int file = ::open(namedTemporary.c_str(), O_RDONLY | O_CLOEXEC);
    done = file >= 0 && ::fsync(file) == 0;
    if (file >= 0) ::close(file);
  }
  done = done && ::rename(namedTemporary.c_str(), target.c_str()) == 0;
  // After the rename the temporary name no longer exists, so Discard must not try to unlink it.
  if (done) namedTemporary.clear();
  Discard();
  return done;
}

void FileReplacement::Discard() {
  if (inPlace) return;
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
  if (!namedTemporary.empty()) ::unlink(namedTemporary.c_str());
  namedTemporary.clear();
  ready = false;
}

bool ReplaceFile(const std::string& target, const std::function<bool(const std::string&)>& write) {
  FileReplacement replacement(target);
  // The tests stop at the first failure, and the destructor then discards the temporary file.
  return replacement.Ready() && write(replacement.TemporaryName()) && replacement.Commit();
}
