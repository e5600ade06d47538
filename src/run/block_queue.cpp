/*
 * Coordinates the searching workers and one writing thread around a ring of slots. A slot goes
 * from free to searching to found, then through placed and copying back to free, or straight back
 * when it is released without a copy. One mutex guards the states and counters, but results and
 * placements are reached without it, so the slot's state decides which thread may touch them.
 */
#include "run/block_queue.h"

void BlockResults::Clear() {
  kept.clear();
  removed.clear();
  log.clear();
  duplicates = keptCount = removedCount = 0;
  pairs.Clear();
  completed = outOfMemory = false;
  failure.reset();
}

// heldAtMost must be above zero, as SlotOf divides by it. With 4, hand-overs 1, 5 and 9 use slot 1
// in turn.
BlockQueue::BlockQueue(long handOvers, long heldAtMost)
    : handOvers(handOvers), heldAtMost(heldAtMost), slots(static_cast<std::size_t>(heldAtMost)) {}

std::optional<long> BlockQueue::TakePlaced() {
  if (toCopy.empty()) return std::nullopt;
  // The newest placed is taken first; the order is free because each copy has its own place in the
  // files.
  const long handOver = toCopy.back();
  toCopy.pop_back();
  SlotOf(handOver).state = SlotState::kCopying;
  return handOver;
}

// A copy comes first: it frees a slot, which the search of a later hand-over may be waiting for.
std::optional<BlockQueue::Task> BlockQueue::Take() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    if (stopped) return std::nullopt;
    if (const std::optional<long> copy = TakePlaced()) return Task{*copy, true};
    if (next >= handOvers) return std::nullopt;
    // With heldAtMost 4 and oldestHeld 2, hand-overs up to 5 may start; 6 needs the slot of 2 and
    // waits.
    if (next < oldestHeld + heldAtMost) {
      Slot& slot = SlotOf(next);
      slot.handOver = next;
      slot.state = SlotState::kSearching;
      return Task{next++, false};
    }
    workers.wait(lock);
  }
}

std::optional<long> BlockQueue::TakeCopy() {
  const std::lock_guard<std::mutex> lock(mutex);
  return TakePlaced();
}

void BlockQueue::Found(long handOver) {
  const std::lock_guard<std::mutex> lock(mutex);
  SlotOf(handOver).state = SlotState::kFound;
  writer.notify_one();
}

std::optional<long> BlockQueue::CopyWhileWaitingFor(long handOver) {
  std::unique_lock<std::mutex> lock(mutex);
  Slot& slot = SlotOf(handOver);
  // The number is compared too, since the slot may still carry an earlier hand-over.
  const auto found = [&] { return slot.handOver == handOver && slot.state == SlotState::kFound; };
  writer.wait(lock, [&] { return found() || !toCopy.empty() || stopped; });
  if (found() || stopped) return std::nullopt;
  return TakePlaced();
}

// The reference is good until Release clears the slot.
BlockResults& BlockQueue::Next(long handOver) {
  std::unique_lock<std::mutex> lock(mutex);
  Slot& slot = SlotOf(handOver);
  writer.wait(lock, [&] { return slot.handOver == handOver && slot.state == SlotState::kFound; });
  return slot.results;
}

void BlockQueue::Place(long handOver, const Placement& placement) {
  const std::lock_guard<std::mutex> lock(mutex);
  Slot& slot = SlotOf(handOver);
  slot.placement = placement;
  slot.state = SlotState::kPlaced;
  toCopy.push_back(handOver);
  ++copiesLeft;
  workers.notify_one();
}

void BlockQueue::Release(long handOver, CopyFailure failure) {
  Slot& slot = SlotOf(handOver);
  // Done before locking: the slot is not free yet, so no other thread uses it, and clearing holds
  // nobody up.
  slot.results.Clear();
  const std::lock_guard<std::mutex> lock(mutex);
  // A hand-over released while still found was never placed, so it is not in copiesLeft.
  if (slot.state == SlotState::kCopying) {
    --copiesLeft;
    writer.notify_one();
  }
  if (copyFailure == CopyFailure::kNone) copyFailure = failure;
  slot.state = SlotState::kFree;
  // Copies end in any order: the ring moves on over the slots that are free.
  while (oldestHeld < next && SlotOf(oldestHeld).state == SlotState::kFree) ++oldestHeld;
  workers.notify_one();
}

void BlockQueue::WaitForCopies() {
  std::unique_lock<std::mutex> lock(mutex);
  // A stop also ends the wait, possibly with copies still unmade.
  writer.wait(lock, [this] { return copiesLeft == 0 || stopped; });
}

CopyFailure BlockQueue::FirstCopyFailure() {
  const std::lock_guard<std::mutex> lock(mutex);
  return copyFailure;
}

void BlockQueue::Stop() {
  const std::lock_guard<std::mutex> lock(mutex);
  stopped = true;
  workers.notify_all();
  writer.notify_all();
}
