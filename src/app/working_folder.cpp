#include "app/working_folder.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "settings/exclusion_file.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// What a first start needs: a list to try the program on and the usual street words to leave
// out, so that the first window opens without the missing-file message.
const char* const kFirstStartFiles[] = {"mailing-list.txt", kExclusionFileName};

bool IsAbsoluteFolder(const char* name) { return name && *name && fs::path(name).is_absolute(); }

// Anything at `path`, a dangling link included, is the user's and stays as it is.
bool SomethingIsAt(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

}  // namespace

fs::path WorkingFolder(const char* dataHome, const char* home) {
  if (IsAbsoluteFolder(dataHome)) return fs::path(dataHome) / "kormidex";
  if (IsAbsoluteFolder(home)) return fs::path(home) / ".local" / "share" / "kormidex";
  return {};
}

std::vector<std::string> EnterWorkingFolder(const fs::path& folder, const fs::path& sharedData) {
  std::vector<std::string> problems;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    problems.push_back("cannot make the folder " + folder.string() + ": " + error.message());
    return problems;
  }
  for (const char* name : kFirstStartFiles) {
    const fs::path target = folder / name;
    if (SomethingIsAt(target)) continue;
    const fs::path source = sharedData / name;
    fs::copy_file(source, target, fs::copy_options::skip_existing, error);
    if (error) {
      problems.push_back("cannot copy " + source.string() + " to " + folder.string() + ": " +
                         error.message());
      continue;
    }
    // The copy is the user's own, to edit and save, even when the shipped file is read-only.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    error);
  }
  fs::current_path(folder, error);
  if (error) {
    problems.push_back("cannot enter the folder " + folder.string() + ": " + error.message());
  }
  return problems;
}

void StartInWorkingFolder(const fs::path& programFolder) {
  const fs::path folder = WorkingFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (folder.empty()) {
    std::cerr << "kormidex: neither XDG_DATA_HOME nor HOME names a folder, so there is no working "
                 "folder; starting in the current one\n";
    return;
  }
  const fs::path sharedData = (programFolder / KORMIDEX_DATA_FROM_PROGRAM).lexically_normal();
  for (const std::string& problem : EnterWorkingFolder(folder, sharedData)) {
    std::cerr << "kormidex: " << problem << '\n';
  }
}

}  // namespace app
