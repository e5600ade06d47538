#include "results/file_names.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

// A name that leads to no file, as the folder it would be made in (every link and "." or ".."
// resolved) and its own last part; empty when the folder does not resolve.
std::string ResolvedNewName(const std::string& name) {
  const std::filesystem::path path(name);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  char resolved[PATH_MAX];
  if (!::realpath(folder.c_str(), resolved)) return {};
  return NameInFolder(resolved, path.filename().c_str());
}

}  // namespace

std::string CurrentFolder() {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  if (error) return {};
  // The size test keeps the root "/" from becoming empty.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string NameInFolder(const std::string& folder, const char* name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  struct stat first {};
  struct stat second {};
  const bool firstExists = ::stat(a.c_str(), &first) == 0;
  const bool secondExists = ::stat(b.c_str(), &second) == 0;
  if (firstExists && secondExists) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  if (firstExists || secondExists) return false;
  const std::string resolved = ResolvedNewName(a);
  return !resolved.empty() && resolved == ResolvedNewName(b);
}

std::string TemporaryFolder() {
  const char* folder = ::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}
