/*
 * Holds the process's current platform and the parts of Platform that do not depend on a back end.
 * The file forms and StartProgram wrap the back end's virtual calls: the forms add the change of
 * folder after a confirmed name, and StartProgram splits the line and looks for the program before
 * it asks for a start. Memory figures come from the system directly.
 */
#include "kit/platform.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "kit/command_line.h"

namespace kit {
namespace {

Platform* currentPlatform = nullptr;

void ChangeToFolderOf(const std::string& path) {
  std::error_code error;
  // Made absolute first, because a bare "a.txt" has an empty parent path. An error leaves the
  // current directory as it was.
  std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
  if (!error && !folder.empty()) std::filesystem::current_path(folder, error);
}

}  // namespace

bool HasPlatform() { return currentPlatform != nullptr; }
// Dereferences without a check, so SetPlatform must have been called with a platform first;
// HasPlatform tells whether one is there.
Platform& ThePlatform() { return *currentPlatform; }
void SetPlatform(Platform* platform) { currentPlatform = platform; }

std::optional<std::string> Platform::OpenFileForm(const OpenFileRequest& request) {
  std::optional<std::string> name = AskOpenFileName(request);
  if (name && !name->empty()) ChangeToFolderOf(*name);
  return name;
}

std::optional<std::string> Platform::SaveFileForm(const SaveFileRequest& request) {
  std::optional<std::string> name = AskSaveFileName(request);
  if (name && !name->empty()) ChangeToFolderOf(*name);
  return name;
}

unsigned Platform::StartProgram(const std::string& commandLine) {
  std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty()) return kProgramNotFound;
  std::string program = words.front();
  words.erase(words.begin());
  // Told apart from other failures, so that the user can be told what to install.
  if (!ProgramExists(program)) return kProgramNotFound;
  return StartDetached(program, words) ? kStartedProgram : kProgramNotStarted;
}

bool Platform::ProgramExists(const std::string& program) {
  std::error_code error;
  auto isFile = [&error](const std::filesystem::path& path) {
    return std::filesystem::is_regular_file(path, error);
  };
  if (program.empty()) return false;
  // A name with a slash need only be a regular file here. One that is not executable goes on to
  // StartDetached, whose failure gives kProgramNotStarted rather than kProgramNotFound.
  if (program.find('/') != std::string::npos) return isFile(program);
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The <= lets a trailing ':' yield its empty entry: in "/bin:" the first pass ends at 4, start
  // becomes 5, which equals the size, and "." is tried before the loop ends.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry is the current folder.
    const std::string folder = end > start ? folders.substr(start, end - start) : ".";
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (isFile(candidate) && ::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::uint64_t Platform::FreeMemoryBytes() { return AvailableMemoryBytes(); }

std::uint64_t AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kilobytes = 0;
  std::string unit;
  // Each pass takes a key, a number and a unit, so "MemAvailable: 8000 kB" returns 8192000. A file
  // that cannot be opened or lacks the key falls through to sysconf.
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 on failure, which ends as 0 here. The cast comes before the product so that
  // it is computed in 64 bits.
  return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize : 0;
}

void Platform::CompactMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace kit
