// The resolution of a run replayed over the pairs of a preview, one threshold at a time: the
// pairs are in scan order, so a run at t meets exactly the pairs at t or above whose addresses
// are both still kept, in this order, and removes one of each.

#include "engine/match_preview.h"

#include <algorithm>
#include <thread>

#include "engine/found_pairs.h"

namespace {

// The address of pair k that goes: Keep Lowest removes the higher record number.
std::int32_t RemovedOf(const FoundPairs& pairs, std::size_t k, DupPrefMode mode) {
  const bool removeRow = pairs.PartnerFirst(k) == (mode == DupPrefMode::DP_KEEP_LOWEST);
  return removeRow ? pairs.Row(k) : pairs.Partner(k);
}

}  // namespace

long RemovedAtThreshold(const FoundPairs& pairs, int threshold, DupPrefMode mode,
                        std::int32_t addresses) {
  std::vector<bool> removed(static_cast<std::size_t>(std::max<std::int32_t>(addresses, 0)));
  long count = 0;
  for (std::size_t k = 0; k < pairs.Size(); ++k) {
    if (pairs.Percent(k) < threshold) continue;
    const auto row = static_cast<std::size_t>(pairs.Row(k));
    const auto partner = static_cast<std::size_t>(pairs.Partner(k));
    if (removed[row] || removed[partner]) continue;
    removed[static_cast<std::size_t>(RemovedOf(pairs, k, mode))] = true;
    ++count;
  }
  return count;
}

std::vector<ThresholdPreview> PreviewThresholds(const FoundPairs& pairs, int lowest,
                                                DupPrefMode mode, std::int32_t addresses,
                                                int threads) {
  lowest = std::clamp(lowest, 0, 100);
  std::vector<ThresholdPreview> table(static_cast<std::size_t>(101 - lowest));
  for (std::size_t k = 0; k < pairs.Size(); ++k) {
    const int percent = pairs.Percent(k);
    if (percent >= lowest) ++table[static_cast<std::size_t>(100 - percent)].pairs;
  }
  long above = 0;
  for (std::size_t e = 0; e < table.size(); ++e) {
    table[e].percent = 100 - static_cast<int>(e);
    above += table[e].pairs;
    table[e].pairsAtOrAbove = above;
  }
  // Each thread takes every threads-th percentage: the low ones, with the most pairs to
  // resolve, are shared out.
  const auto resolveEvery = [&](std::size_t first, std::size_t step) {
    for (std::size_t e = first; e < table.size(); e += step)
      table[e].removed = RemovedAtThreshold(pairs, table[e].percent, mode, addresses);
  };
  const auto workers = static_cast<std::size_t>(std::clamp<int>(threads, 1, 64));
  std::vector<std::thread> started;
  for (std::size_t w = 1; w < workers; ++w) started.emplace_back(resolveEvery, w, workers);
  resolveEvery(0, workers);
  for (std::thread& worker : started) worker.join();
  return table;
}
