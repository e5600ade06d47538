#pragma once

// The bench's CSV list: the addresses of a generated text list as a CSV list of eight columns
// LINE1 to LINE8 with a header, one line of the address each, quoted where a line holds a comma
// or a quote.

#include <filesystem>

bool WriteCsvList(const std::filesystem::path& list, const std::filesystem::path& csv);
