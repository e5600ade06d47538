#include "kit/platform.h"

#include <unistd.h>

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
  std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
  if (!error && !folder.empty()) std::filesystem::current_path(folder, error);
}

}  // namespace

bool HasPlatform() { return currentPlatform != nullptr; }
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
  return StartDetached(program, words) ? kStartedProgram : kProgramNotFound;
}

std::uint64_t Platform::FreeMemoryBytes() { return AvailableMemoryBytes(); }

std::uint64_t AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kilobytes = 0;
  std::string unit;
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize : 0;
}

void Platform::CompactMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace kit
