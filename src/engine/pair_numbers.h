#pragma once

#include <cstdint>
#include <vector>

// Numbers pairs of word ranks 0, 1, 2, ... in the order they are first met, through an
// open-addressing table: a pair's number is found again in a step or two.
class PairNumbers {
 public:
  // The pair's number; a pair not met before gets the next one.
  std::uint32_t NumberOf(std::uint32_t first, std::uint32_t second);
  // The pair's number, or kNone for a pair not met.
  std::uint32_t Find(std::uint32_t first, std::uint32_t second) const;
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::uint32_t Count() const { return count; }

 private:
  struct Slot {
    std::uint64_t pair = 0;
    std::uint32_t number = kFree;
  };
  static constexpr std::uint32_t kFree = kNone;
  static std::uint64_t Key(std::uint32_t first, std::uint32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
  }
  static std::size_t Hash(std::uint64_t key);
  // The slot that holds the pair, or the free one where it would go.
  std::size_t SlotOf(std::uint64_t key) const;
  void Grow();

  std::vector<Slot> slots;
  std::uint32_t count = 0;
};
