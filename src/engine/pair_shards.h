#pragma once

#include <cstdint>
#include <vector>

#include "engine/pair_numbers.h"

// Numbers pairs of word ranks in shards, so that several threads can number them at once, each
// the pairs of its own shard, in the order it meets them. A pair's number is its number within
// its shard times the shards, plus the shard: numbers of different shards never meet, and every
// number is below Count().
class PairShards {
 public:
  explicit PairShards(int shards = 1) : tables(static_cast<std::size_t>(shards < 1 ? 1 : shards)) {}

  int Shards() const { return static_cast<int>(tables.size()); }
  // The shard a pair is numbered in, from high bits of a mix of its words (the tables pick
  // their slots by low bits of another).
  int ShardOf(std::uint32_t first, std::uint32_t second) const {
    const std::uint64_t mixed = (std::uint64_t{first} * 0x9E3779B97F4A7C15ULL) ^
                                (std::uint64_t{second} * 0xC2B2AE3D27D4EB4FULL);
    return static_cast<int>((mixed >> 40) % tables.size());
  }
  // The pair's number, a pair not met before in its shard getting the shard's next one; only
  // the thread that numbers the shard may call it.
  std::uint32_t NumberOf(int shard, std::uint32_t first, std::uint32_t second) {
    const std::uint32_t local = tables[static_cast<std::size_t>(shard)].NumberOf(first, second);
    return local * Multiplier() + static_cast<std::uint32_t>(shard);
  }
  // The pair's number, or PairNumbers::kNone for a pair not met.
  std::uint32_t Find(std::uint32_t first, std::uint32_t second) const {
    const int shard = ShardOf(first, second);
    const std::uint32_t local = tables[static_cast<std::size_t>(shard)].Find(first, second);
    return local == PairNumbers::kNone ? PairNumbers::kNone
                                       : local * Multiplier() + static_cast<std::uint32_t>(shard);
  }
  // One past the largest number given.
  std::uint32_t Count() const {
    std::uint32_t most = 0;
    for (const PairNumbers& table : tables) most = std::max(most, table.Count());
    return most * Multiplier();
  }

 private:
  std::uint32_t Multiplier() const { return static_cast<std::uint32_t>(tables.size()); }
  std::vector<PairNumbers> tables;
};
