/*
 * Turns each pair into one 64-bit key, placed by hash and linear probing; the table grows before
 * the search, so the slot found stays put while it is filled.
 */
#include "engine/pair_numbers.h"

#include <utility>

std::size_t PairNumbers::Hash(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return static_cast<std::size_t>(key);
}

// At most half the slots are taken, so every search ends at the pair's slot or a free one.
std::size_t PairNumbers::SlotOf(std::uint64_t key) const {
  // Sizes start at 1024 and double, so the mask works as a modulo.
  const std::size_t mask = slots.size() - 1;
  std::size_t at = Hash(key) & mask;
  while (slots[at].number != kFree && slots[at].pair != key) at = (at + 1) & mask;
  return at;
}

std::uint32_t PairNumbers::NumberOf(std::uint32_t first, std::uint32_t second) {
  // With 512 pairs in 1024 slots, the next call doubles the table, even for a known pair.
  if (slots.empty() || 2 * (static_cast<std::size_t>(count) + 1) > slots.size()) Grow();
  const std::uint64_t key = Key(first, second);
  Slot& slot = slots[SlotOf(key)];
  if (slot.number == kFree) slot = {key, count++};
  return slot.number;
}

std::uint32_t PairNumbers::Find(std::uint32_t first, std::uint32_t second) const {
  // A free slot's number already equals kNone.
  return slots.empty() ? kNone : slots[SlotOf(Key(first, second))].number;
}

void PairNumbers::Grow() {
  std::vector<Slot> grown(slots.empty() ? 1024 : 2 * slots.size());
  const std::size_t mask = grown.size() - 1;
  for (const Slot& slot : slots) {
    if (slot.number == kFree) continue;
    std::size_t at = Hash(slot.pair) & mask;
    while (grown[at].number != kFree) at = (at + 1) & mask;
    // The number moves with its pair, so growing renumbers nothing.
    grown[at] = slot;
  }
  slots = std::move(grown);
}
