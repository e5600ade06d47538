/*
 * Keeps one bit per percentage for each address, so that bitwise operations settle a pair for all
 * thresholds together. Add depends on the removals left by earlier calls, so order matters; Table
 * only sums them up.
 */
#include "engine/match_preview.h"

#include <algorithm>

ThresholdReplay::ThresholdReplay(int lowest, DupPrefMode mode, std::int32_t addresses)
    : lowest(std::clamp(lowest, 0, 100)),
      keepLowest(mode != DupPrefMode::DP_KEEP_HIGHEST),
      removedAt(static_cast<std::size_t>(std::max<std::int32_t>(addresses, 0))),
      pairsAt(101) {
  Thresholds range;
  for (int p = 0; p <= 100; ++p) {
    // The parameter hides the member, so this-> is needed to get the clamped value.
    if (p >= this->lowest) range.set(static_cast<std::size_t>(p));
    fromLowest[p] = range;
  }
}

void ThresholdReplay::Add(std::int32_t row, std::int32_t partner, int percent, bool partnerFirst) {
  // As lowest is at least 0, this also keeps a negative percent from becoming an index.
  if (percent < lowest) return;
  percent = std::min(percent, 100);
  ++pairsAt[static_cast<std::size_t>(percent)];
  Thresholds& rowRemoved = removedAt[static_cast<std::size_t>(row)];
  Thresholds& partnerRemoved = removedAt[static_cast<std::size_t>(partner)];
  // With lowest 70, a pair at 85 starts from bits 70 to 85; if either address is already removed
  // at 70 to 80, only 81 to 85 remain.
  const Thresholds compared = fromLowest[percent] & ~(rowRemoved | partnerRemoved);
  (partnerFirst == keepLowest ? rowRemoved : partnerRemoved) |= compared;
}

// The removals are counted once at the end, address by address, rather than for every pair.
std::vector<ThresholdPreview> ThresholdReplay::Table() const {
  std::vector<long> removals(101);
  for (const Thresholds& removed : removedAt) {
    if (removed.none()) continue;
    for (int t = lowest; t <= 100; ++t)
      removals[static_cast<std::size_t>(t)] += removed.test(static_cast<std::size_t>(t));
  }
  std::vector<ThresholdPreview> table;
  long above = 0;
  for (int p = 100; p >= lowest; --p) {
    const auto at = static_cast<std::size_t>(p);
    above += pairsAt[at];
    table.push_back({p, pairsAt[at], above, removals[at]});
  }
  return table;
}
