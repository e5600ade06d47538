#pragma once

// The desktop program's help pages: HTML files in one folder, one per help file name, the name
// in lower case with ".html" for its extension ("KORMIDEX.HLP" is kormidex.html).

#include <filesystem>
#include <optional>
#include <string>

// The page for the help file `file`, or nullopt when the folder has none.
std::optional<std::string> HelpPageIn(const std::filesystem::path& folder, const std::string& file);
