#pragma once

// A pool of words drawn with the frequencies of names in a real list: the word of rank r
// (0-based, the order the words were given in) weighs 1 / (r + offset), a Zipf law whose head is
// flattened by the offset. The weights are integers and the draw integer arithmetic, so that a
// seed draws the same words on every machine.

#include <cstdint>
#include <string>
#include <vector>

#include "bench/list_random.h"

class WeightedPool {
 public:
  WeightedPool() = default;
  WeightedPool(std::vector<std::string> words, std::uint32_t offset);

  const std::string& Draw(ListRandom& random) const { return words[DrawRank(random)]; }
  std::size_t DrawRank(ListRandom& random) const;
  std::size_t Size() const { return words.size(); }
  const std::string& operator[](std::size_t rank) const { return words[rank]; }

 private:
  std::vector<std::string> words;
  std::vector<std::uint64_t> cumulative;  // the weights of ranks 0 to r, for each r
};

// A choice among a few kinds by weights in whole numbers.
std::size_t DrawWeighted(ListRandom& random, const std::vector<std::uint32_t>& weights);
