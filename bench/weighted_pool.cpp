/*
 * Draws ranks by integer weights: the constructor stores running sums, and DrawRank finds the
 * first sum above a random number below the total, so a pool must hold words before it is drawn
 * from.
 */
#include "bench/weighted_pool.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr std::uint64_t kWeightScale = std::uint64_t{1} << 40;

}  // namespace

WeightedPool::WeightedPool(std::vector<std::string> poolWords, std::uint32_t offset)
    : words(std::move(poolWords)) {
  cumulative.reserve(words.size());
  std::uint64_t total = 0;
  for (std::size_t rank = 0; rank < words.size(); ++rank) {
    // An offset of 0 counts as 1, which keeps rank 0 from dividing by zero.
    total += kWeightScale / (rank + std::max<std::uint32_t>(offset, 1));
    cumulative.push_back(total);
  }
}

std::size_t WeightedPool::DrawRank(ListRandom& random) const {
  const std::uint64_t at = random.Below64(cumulative.back());
  return static_cast<std::size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), at) -
                                  cumulative.begin());
}

std::size_t DrawWeighted(ListRandom& random, const std::vector<std::uint32_t>& weights) {
  const std::uint32_t total = std::accumulate(weights.begin(), weights.end(), 0u);
  std::uint32_t at = random.Below(total);
  for (std::size_t k = 0; k < weights.size(); ++k) {
    // With weights 2 and 3, a draw of 4 passes kind 0, becomes 2 and falls to kind 1.
    if (at < weights[k]) return k;
    at -= weights[k];
  }
  return weights.size() - 1;
}
