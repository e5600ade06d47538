#include "engine/hit_limits.h"

#include <algorithm>

#include "engine/address_dir.h"
#include "engine/pair_ratio.h"

// The ratio never falls as the shared words grow, so the search starts near threshold times
// words and steps to the exact count from there: an address of very many words costs no more
// than one of a few.
int FewestHitsReaching(int words, double threshold) {
  int hits = static_cast<int>(std::clamp(threshold * words, 0.0, words + 1.0));
  while (hits > 0 && PairRatio(hits - 1, words) >= threshold) --hits;
  while (hits <= words && PairRatio(hits, words) < threshold) ++hits;
  return hits;
}

void HitLimits::Prepare(const AddressDirNodeDynaArray& directory, long count, double threshold) {
  int most = 0;
  for (long i = 0; i < count; ++i) {
    most = std::max(most, static_cast<int>(directory[static_cast<std::size_t>(i)].wordCount));
  }
  byWordCount.assign(static_cast<std::size_t>(most) + 1, 0);
  for (int m = 0; m <= most; ++m)
    byWordCount[static_cast<std::size_t>(m)] = FewestHitsReaching(m, threshold);
}
