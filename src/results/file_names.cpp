/*
 * Builds folder and file names as plain strings and compares files by asking the file system.
 */
#include "results/file_names.h"

#include <sys/stat.h>

#include <filesystem>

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
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  // An inode number is unique just within its device, so both must match.
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
