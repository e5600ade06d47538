#pragma once

#include <cstdint>
#include <vector>

#include "engine/option_kinds.h"

class FoundPairs;

// What a threshold of `percent` would do to the list, from the pairs a search found at a lower
// one: the pairs at exactly this percentage, those at it or above, and the addresses automatic
// removal would remove.
struct ThresholdPreview {
  int percent = 0;
  long pairs = 0;
  long pairsAtOrAbove = 0;
  long removed = 0;
};

// The addresses a run at `threshold` percent would remove in `mode` (Keep Lowest or Keep
// Highest) from a list of `addresses`: the pairs at or above it resolved in scan order, a pair
// passed over once either of its addresses is gone, as the scan never compares a removed
// address again and ends a row once its own address is removed.
long RemovedAtThreshold(const FoundPairs& pairs, int threshold, DupPrefMode mode,
                        std::int32_t addresses);

// One entry for every percentage from 100 down to `lowest`, the pairs found at `lowest` or
// above. The thresholds are resolved on up to `threads` threads.
std::vector<ThresholdPreview> PreviewThresholds(const FoundPairs& pairs, int lowest,
                                                DupPrefMode mode, std::int32_t addresses,
                                                int threads = 1);
