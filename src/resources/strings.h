#pragma once

// The numbered string table: message texts, captions and the printf formats of the log lines.
// Plain text with no window kit behind it, so that every layer may tell the user things in the
// program's own words.

#include <string>

namespace res {

// The text of string `id`; empty for a number that is not in the table.
const std::string& String(int id);
bool HasString(int id);

}  // namespace res
