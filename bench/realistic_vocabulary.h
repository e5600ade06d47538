#pragma once

// The pools of the realistic vocabulary (bench/realistic_addresses.h), made once.

#include <cstdint>
#include <string>
#include <vector>

#include "bench/weighted_pool.h"

struct RealisticCity {
  std::uint8_t state;  // into RealisticVocabulary::states
  std::uint32_t firstZip;
  std::uint32_t zipCount;
};

struct RealisticVocabulary {
  std::vector<std::uint32_t> languageShares;
  std::vector<WeightedPool> surnames, givenNames;  // by language
  WeightedPool streets;
  WeightedPool cities;  // names; the city of rank r is cityData[r]
  std::vector<RealisticCity> cityData;
  std::vector<const char*> states;
  WeightedPool brands;
};

const RealisticVocabulary& TheRealisticVocabulary();

// The ZIP code of the city's k-th code (k below its zipCount), five digits.
std::string ZipOf(const RealisticCity& city, std::uint32_t k);
