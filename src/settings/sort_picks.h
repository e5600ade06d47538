#pragma once

// The sort list of the options file: each entry a field name followed by its rank, "NAME(2)".

#include <array>
#include <string>
#include <vector>

inline constexpr int kSortRanks = 3;

// The name of each rank, 1 to 3, from the entries: the digit before the last character is the
// rank, the entry without its last three characters the name. Entries of no rank 1 to 3 are
// skipped; a later entry for a rank replaces an earlier one; a rank without one stays empty.
std::array<std::string, kSortRanks> SortPicksByRank(const std::vector<std::string>& entries);
