#pragma once

// Lines for the tests of the exclusion words file, long enough to be cut into pieces.

#include <cstddef>
#include <string>

// A line of `length` bytes that differ from their neighbours, so that a piece cut at the
// wrong place shows.
inline std::string VariedLine(std::size_t length) {
  std::string line;
  for (std::size_t i = 0; i < length; ++i) line += static_cast<char>('A' + i % 26);
  return line;
}

inline const std::string kLine100 = VariedLine(100);
inline const std::string kLine77 = VariedLine(77);
inline const std::string kLine76 = VariedLine(76);
inline const std::string kLine154 = VariedLine(154);
