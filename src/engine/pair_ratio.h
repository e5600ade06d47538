#pragma once

// The ratio of a pair as the scan compares it: the shared words over the smaller word count,
// in single precision; 0 without words. Both searches (the hit matrix's and the whole list's)
// take their thresholds from it, so that they agree on every borderline pair.
inline float PairRatio(int hits, int fewerWords) {
  return fewerWords <= 0 ? 0.0f : static_cast<float>(static_cast<double>(hits) / fewerWords);
}
