#include "results/file_replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace {

// Different for every temporary name this process makes.
std::atomic<unsigned> nextNumber{0};
// The steps until the one a test wants to fail; 0 for none.
std::atomic<int> stepsToFault{0};

// Asked before every link, rename and sync, so that a test can fail any one of them: the call
// is then not made.
bool Faulted() {
  if (stepsToFault <= 0 || --stepsToFault > 0) return false;
  errno = EIO;
  return true;
}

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

bool IsPipe(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A short name of its own in the folder: whatever the target's name, it fits.
std::string TemporaryNameIn(const std::string& folder) {
  return folder + "/.kormidex-" + std::to_string(::getpid()) + "-" + std::to_string(nextNumber++);
}

bool NameFits(const std::string& folder, const std::string& name) {
  const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return most < 0 || name.size() <= static_cast<std::size_t>(most);
}

}  // namespace

void FileReplacement::FailStep(int n) { stepsToFault = n; }

FileReplacement::FileReplacement(const std::string& name) : target(FollowLink(name)) {
  if (ExistsAsOtherThanFile(target)) {
    inPlace = true;
    ready = CheckInPlace();
    temporaryName = target;
    return;
  }
  const std::filesystem::path path(target);
  folder = path.parent_path().string();
  if (folder.empty()) folder = ".";
  if (!NameFits(folder, path.filename().string())) {
    Refuse(ReplacementRefusal::kNameTooLong);
    return;
  }
  ready = CreateUnnamed(folder) || CreateNamed(folder);
  if (ready) {
    KeepModeOfTarget();
  } else {
    Refuse(ReplacementRefusal::kCannotCreate);
  }
}

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Refuse(ReplacementRefusal why) {
  refusal = why;
  ready = false;
}

// A pipe that nobody reads would block its opening for ever, beyond the reach of an interrupt:
// it is opened without waiting, and refused when that fails.
bool FileReplacement::CheckInPlace() {
  if (!IsPipe(target)) return true;
  const int pipe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (pipe < 0) {
    Refuse(ReplacementRefusal::kPipeWithoutReader);
    return false;
  }
  ::close(pipe);
  return true;
}

bool FileReplacement::CreateUnnamed(const std::string& in) {
  descriptor = ::open(in.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  temporaryName = DescriptorName(descriptor);
  return true;
}

bool FileReplacement::CreateNamed(const std::string& in) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryNameIn(in);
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

bool FileReplacement::Stage() {
  if (!ready) return false;
  if (inPlace || !namedTemporary.empty()) {
    if (inPlace) return true;
    const int file = ::open(namedTemporary.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = file >= 0 && !Faulted() && ::fsync(file) == 0;
    if (file >= 0) ::close(file);
    return synced;
  }
  // The unnamed file gets a short name of its own beside the target.
  if (Faulted() || ::fsync(descriptor) != 0) return false;
  const std::string name = TemporaryNameIn(folder);
  if (Faulted() ||
      ::linkat(AT_FDCWD, temporaryName.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    return false;
  }
  namedTemporary = name;
  return true;
}

PlaceOutcome FileReplacement::Place(bool replaceExisting) {
  if (inPlace) return PlaceOutcome::kPlaced;
  if (namedTemporary.empty()) return PlaceOutcome::kFailed;
  if (!replaceExisting) {
    // link fails where the name is taken, whoever took it and whenever.
    if (Faulted() || ::link(namedTemporary.c_str(), target.c_str()) != 0) {
      return errno == EEXIST ? PlaceOutcome::kExists : PlaceOutcome::kFailed;
    }
    placed = true;
    return PlaceOutcome::kPlaced;
  }
  if (!KeepOld()) return PlaceOutcome::kFailed;
  if (Faulted() || ::rename(namedTemporary.c_str(), target.c_str()) != 0) {
    Restore();
    return PlaceOutcome::kFailed;
  }
  namedTemporary.clear();
  placed = true;
  return PlaceOutcome::kPlaced;
}

// The old file keeps a name of its own until the whole set is in place: a second link to it
// where the file system has them (the name is never without a file), else its name moved.
bool FileReplacement::KeepOld() {
  if (Faulted()) return false;
  const std::string old = TemporaryNameIn(folder);
  if (::link(target.c_str(), old.c_str()) != 0) {
    if (errno == ENOENT) return true;  // nothing to keep
    if (::rename(target.c_str(), old.c_str()) != 0) return errno == ENOENT;
  }
  oldKept = old;
  return true;
}

// Where the old file is still under its name too, the rename does nothing and the second link
// goes.
bool FileReplacement::Restore() {
  const bool wasPlaced = std::exchange(placed, false);
  if (oldKept.empty()) return !wasPlaced || ::unlink(target.c_str()) == 0;
  const bool restored = ::rename(oldKept.c_str(), target.c_str()) == 0;
  if (!restored) return false;
  ::unlink(oldKept.c_str());
  oldKept.clear();
  return true;
}

void FileReplacement::Finish() {
  if (!oldKept.empty()) ::unlink(oldKept.c_str());
  oldKept.clear();
  placed = false;
  Discard();
}

bool FileReplacement::Commit() {
  const bool done = Stage() && Place(true) == PlaceOutcome::kPlaced;
  Finish();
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
