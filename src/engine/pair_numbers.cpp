#include "engine/pair_numbers.h"

#include <utility>

std::size_t PairNumbers::Hash(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return static_cast<std::size_t>(key);
}

std::uint32_t PairNumbers::NumberOf(std::uint32_t first, std::uint32_t second) {
  // At most half the slots are taken, so every search ends at a free one.
  if (slots.empty() || 2 * (static_cast<std::size_t>(count) + 1) > slots.size()) Grow();
  const std::uint64_t key = Key(first, second);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
    Slot& slot = slots[at];
    if (slot.number == kFree) {
      slot = {key, count};
      return count++;
    }
    if (slot.pair == key) return slot.number;
  }
}

std::uint32_t PairNumbers::Find(std::uint32_t first, std::uint32_t second) const {
  if (slots.empty()) return kNone;
  const std::uint64_t key = Key(first, second);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots[at];
    if (slot.number == kFree || slot.pair == key) return slot.number;
  }
}

void PairNumbers::Grow() {
  std::vector<Slot> grown(slots.empty() ? 1024 : 2 * slots.size());
  const std::size_t mask = grown.size() - 1;
  for (const Slot& slot : slots) {
    if (slot.number == kFree) continue;
    std::size_t at = Hash(slot.pair) & mask;
    while (grown[at].number != kFree) at = (at + 1) & mask;
    grown[at] = slot;
  }
  slots = std::move(grown);
}
