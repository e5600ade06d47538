#pragma once

// The desktop program's own working folder. The program reads its exclusion words (KORMIDEX.EXW)
// and options (KORMIDEX.CFG) from the folder it starts in, and a start from the desktop menu
// comes with no folder the user chose; `kormidex --working-folder` starts in this one instead.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// ${XDG_DATA_HOME:-$HOME/.local/share}/kormidex. A data home that is empty or not absolute
// counts as unset, as the desktop's base folders rule says; empty when HOME gives none either.
std::filesystem::path WorkingFolder(const char* dataHome, const char* home);

// Makes `folder` when it is missing and copies into it each file the installed program ships
// for a first start (the example list and the default exclusion words, from `sharedData`) that
// is not there yet: a file the user already has there is never replaced. Then makes `folder`
// the current directory. Returns what went wrong, one line each; nothing when all went well.
// A file that cannot be copied does not keep the folder from being entered.
std::vector<std::string> EnterWorkingFolder(const std::filesystem::path& folder,
                                            const std::filesystem::path& sharedData);

// The whole start-up step for the program in `programFolder`: this user's working folder, filled
// from the shared data installed beside the program, then entered. Each problem goes to standard
// error as one line; when the folder cannot be entered the program stays where it was started.
void StartInWorkingFolder(const std::filesystem::path& programFolder);

}  // namespace app
