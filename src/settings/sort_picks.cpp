/*
 * Files each entry's name under the digit before its last character, so "CITY(2)" puts CITY at
 * index 1.
 */
#include "settings/sort_picks.h"

namespace {

// "(rank)" after the name.
constexpr std::size_t kRankSuffixLength = 3;

}  // namespace

std::array<std::string, kSortRanks> SortPicksByRank(const std::vector<std::string>& entries) {
  std::array<std::string, kSortRanks> names;
  for (const std::string& entry : entries) {
    // On shorter entries the unsigned subtractions below would wrap round.
    if (entry.size() < kRankSuffixLength) continue;
    const char rank = entry[entry.size() - 2];
    if (rank < '1' || rank >= '1' + kSortRanks) continue;
    names[static_cast<std::size_t>(rank - '1')] = entry.substr(0, entry.size() - kRankSuffixLength);
  }
  return names;
}
