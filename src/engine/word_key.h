#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A word of the index as a key of fixed size: its first kPrefixBytes bytes as two numbers that
// order as the bytes do (a shorter word padded with zero bytes), and its length. Almost every
// word of an address fits, and two such words compare with two or three integer comparisons;
// only words that share the whole prefix and are longer than it need the rest of their bytes.
struct WordKey {
  static constexpr std::size_t kPrefixBytes = 16;

  std::uint64_t high = 0;
  std::uint64_t low = 0;
  std::uint32_t length = 0;

  static WordKey Of(std::string_view word) {
    unsigned char bytes[kPrefixBytes] = {};
    if (!word.empty()) {
      std::memcpy(bytes, word.data(), word.size() < kPrefixBytes ? word.size() : kPrefixBytes);
    }
    WordKey key;
    key.high = BigEndian(bytes);
    key.low = BigEndian(bytes + 8);
    key.length = static_cast<std::uint32_t>(word.size());
    return key;
  }

  // Eight bytes as a number whose order is theirs, the first byte the most significant.
  static std::uint64_t BigEndian(const unsigned char* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    return value;
  }

  bool HasTail() const { return length > kPrefixBytes; }

  // The same key; equal words when neither has a tail, else the tails decide.
  bool SamePrefix(const WordKey& other) const {
    return high == other.high && low == other.low && length == other.length;
  }

  // Every bit of the key reaches the low bits, which pick a slot: a short word's bytes all
  // stand in the high bits of `high`.
  std::size_t Hash() const {
    std::uint64_t h = high ^ (low * 0x9E3779B97F4A7C15ull) ^ length;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<std::size_t>(h ^ (h >> 33));
  }
};

// Byte-wise order of two words given by their keys and, for words longer than the prefix, the
// bytes behind it (empty otherwise): < 0, 0 or > 0.
inline int CompareWords(const WordKey& a, std::string_view aTail, const WordKey& b,
                        std::string_view bTail) {
  if (a.high != b.high) return a.high < b.high ? -1 : 1;
  if (a.low != b.low) return a.low < b.low ? -1 : 1;
  if (!a.HasTail() && !b.HasTail())
    return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
  return aTail.compare(bTail);
}
