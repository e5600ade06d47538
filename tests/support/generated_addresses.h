#pragma once

// A generated list (bench/list_generator.h) as one string an address, for the tests that run
// the finder over fakes.

#include <cstdint>
#include <string>
#include <vector>

#include "bench/list_generator.h"

namespace address_lists {

// `count` addresses from `seed`, a share `dupRate` of them near duplicates, one in ten far
// behind its original.
inline std::vector<std::string> GeneratedAddresses(std::uint64_t seed, long count, double dupRate) {
  ListShape shape;
  shape.seed = seed;
  shape.count = count;
  shape.dupRate = dupRate;
  shape.farShare = 0.1;
  const std::string list = MakeAddressList(shape);
  std::vector<std::string> addresses;
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find("\n\n", start);
    if (end == std::string::npos) end = list.size();
    addresses.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  return addresses;
}

}  // namespace address_lists
