#pragma once

// The start of a CSV list's output or dup file: the input's header row exactly as it stands, so
// that the file is a list of the same columns, whose rows follow it.

#include <string_view>

struct ResultFile;

// Writes the header into the file where it is enabled and open; false when the write failed.
bool WriteListHeader(ResultFile& file, std::string_view header);
