#pragma once

// One entry of a lookup file (the index or a run): a record number in 4 bytes, little-endian.

#include <cstdint>

namespace lookup_entry {

inline constexpr int kSize = 4;

inline std::uint32_t Decode(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline void Encode(std::uint32_t record, unsigned char* bytes) {
  for (int k = 0; k < kSize; ++k) bytes[k] = static_cast<unsigned char>(record >> (8 * k));
}

}  // namespace lookup_entry
