#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

// How many pairs a run found in each tenth of the percentage scale, each pair counted by its
// percentage as the log and the review caption give it (PairPercent): tenth 0 holds 0 to 9 %,
// tenth 8 holds 80 to 89 %, and tenth 9 holds 90 to 100 %.
class PairsByTenth {
 public:
  static constexpr int kTenths = 10;

  static int TenthOf(int percent) { return std::clamp(percent / 10, 0, kTenths - 1); }

  void Add(int percent) { ++counts[static_cast<std::size_t>(TenthOf(percent))]; }
  // The pairs of another stretch of the same run.
  void Add(const PairsByTenth& other) {
    for (int t = 0; t < kTenths; ++t) counts[At(t)] += other.counts[At(t)];
  }
  void Clear() { counts.fill(0); }

  long InTenth(int tenth) const { return counts[At(tenth)]; }
  long Total() const {
    long total = 0;
    for (const long count : counts) total += count;
    return total;
  }

 private:
  static std::size_t At(int tenth) { return static_cast<std::size_t>(tenth); }

  std::array<long, kTenths> counts{};
};
