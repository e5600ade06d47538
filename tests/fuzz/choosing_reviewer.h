#pragma once

#include <cstdint>
#include <string>

#include "engine/reviewer.h"
#include "fuzz_support.h"

// The user of a manual run, answering every pair from a sequence the input's seed starts (Keep
// First, Keep Second, Keep Both, Keep Neither, now and then Automatic for the rest of the run,
// never Interrupt), and checking what the review dialog would show: the lower record number
// first, a ratio that reaches the threshold, shared words each followed by a blank.
class ChoosingReviewer : public Reviewer {
 public:
  ChoosingReviewer(std::uint8_t seed, int threshold) : state(seed + 1u), threshold(threshold) {}

  ReviewAnswer Decide(const DuplicatePair& pair) override {
    using fuzz_support::Check;
    Check(pair.firstRecord < pair.secondRecord, "the pair's lower record number comes first");
    Check(pair.ratio <= 1 && pair.ratio * 100 + 1e-3 >= threshold, "the pair reaches the threshold",
          std::to_string(pair.ratio));
    Check(pair.matchWords.empty() || pair.matchWords.back() == ' ',
          "each shared word is followed by a blank", pair.matchWords);
    state = state * 1103515245u + 12345u;
    switch ((state >> 16) % 9) {
      case 0:
      case 1: return {Decision::kKeepFirst};
      case 2:
      case 3: return {Decision::kKeepSecond};
      case 4:
      case 5: return {Decision::kKeepBoth};
      case 6:
      case 7: return {Decision::kKeepNeither};
      default:
        return {Decision::kAutomatic,
                (state >> 24) % 2 ? DupPrefMode::DP_KEEP_HIGHEST : DupPrefMode::DP_KEEP_LOWEST};
    }
  }

 private:
  std::uint32_t state;
  int threshold;
};

// A removal mode from one byte: keep the lowest, keep the highest, or ask the reviewer.
inline DupPrefMode RemovalModeOf(std::uint8_t byte) {
  switch (byte % 3) {
    case 0: return DupPrefMode::DP_KEEP_LOWEST;
    case 1: return DupPrefMode::DP_KEEP_HIGHEST;
    default: return DupPrefMode::DP_MANUAL;
  }
}
