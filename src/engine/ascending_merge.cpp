/*
 * Merges ascending runs through a binary min-heap ordered by each run's front. Start must build
 * the heap before the first Next, which takes fronts and skips repeated numbers.
 */
#include "engine/ascending_merge.h"

void AscendingMerge::Start() {
  for (std::size_t k = runs.size() / 2; k-- > 0;) SiftDown(k);
}

void AscendingMerge::SiftDown(std::size_t from) {
  const std::size_t count = runs.size();
  const Run moving = runs[from];
  const std::uint32_t front = moving.Front();
  std::size_t at = from;
  for (;;) {
    std::size_t child = 2 * at + 1;
    if (child >= count) break;
    if (child + 1 < count && runs[child + 1].Front() < runs[child].Front()) ++child;
    if (runs[child].Front() >= front) break;
    runs[at] = runs[child];
    at = child;
  }
  runs[at] = moving;
}

// Takes the least front out of the heap; the run it came from moves on or leaves.
std::uint32_t AscendingMerge::TakeFront(std::uint64_t& entry) {
  Run& top = runs.front();
  entry = *top.at;
  ++read;
  // The entry is read before this end check, so no run in the heap may be empty.
  if (++top.at == top.end) {
    top = runs.back();
    runs.pop_back();
  }
  if (!runs.empty()) SiftDown(0);
  return static_cast<std::uint32_t>(entry);
}

bool AscendingMerge::Next(std::uint64_t& entry) {
  while (!runs.empty()) {
    const std::uint32_t number = TakeFront(entry);
    // Equal numbers surface consecutively, so comparing with the last one suffices: 3, 3, 5 yields
    // 3, 5.
    if (number == last) continue;
    last = number;
    return true;
  }
  return false;
}
