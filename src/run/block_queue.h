#pragma once

// The hand-overs of the blocks run on several threads (parallel_blocks.h): one or a few
// consecutive blocks of the list each, handed out to the workers in order, their results taken
// back by the writing thread in order. Once the writing thread has given a hand-over its places
// in the output and dup files (which only the sizes of the hand-overs before it decide), its
// bytes are copied there by whichever worker is free (or by the writing thread while it waits),
// the copies of several hand-overs at the same time, and the slot is free again.
//
// The hand-overs between the oldest not yet copied and the newest handed out are fewer than
// heldAtMost, so each has a slot of its own in a ring of that size, however long the list. A
// slot's results belong to the worker that searches the hand-over until it is done, then to the
// writing thread until it places them, then to the worker that copies them; their strings keep
// their memory for the next hand-over of the slot, so that the memory held stays that of
// heldAtMost hand-overs and does not scatter over the workers' heaps as the run goes on.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/pairs_by_tenth.h"
#include "engine/run_observer.h"

// What one hand-over of blocks leaves for the result files.
struct BlockResults {
  std::string kept, removed, log;
  long duplicates = 0;
  PairsByTenth pairs;
  long keptCount = 0;
  long removedCount = 0;
  bool completed = false;
  bool outOfMemory = false;
  std::optional<RunFailure> failure;

  // Empty again, the strings keeping their memory.
  void Clear();
};

// Where a hand-over's kept and removed bytes go in the output and dup files.
struct Placement {
  std::int64_t kept = 0;
  std::int64_t removed = 0;
};

// Which result file a copy could not write into, or that memory ran out during a copy.
enum class CopyFailure { kNone, kKept, kRemoved, kOutOfMemory };

class BlockQueue {
 public:
  BlockQueue(long handOvers, long heldAtMost);

  // A worker's next task: the copy of a placed hand-over, else the search of the next one,
  // once its slot is free. None when every hand-over is taken (the copies still to come are
  // the writing thread's) or the run stopped.
  struct Task {
    long handOver = 0;
    bool copy = false;
  };
  std::optional<Task> Take();
  // The copy of a placed hand-over that no worker has taken, for the writing thread; none when
  // there is none.
  std::optional<long> TakeCopy();

  // Where the searcher of the hand-over puts its results.
  BlockResults& ResultsOf(long handOver) { return SlotOf(handOver).results; }
  const Placement& PlacementOf(long handOver) { return SlotOf(handOver).placement; }
  // The search of the hand-over is done.
  void Found(long handOver);
  // For the writing thread, which makes copies while it waits for the hand-over's results: a
  // placed hand-over to copy, taken, or none once the results are there.
  std::optional<long> CopyWhileWaitingFor(long handOver);
  // For the writing thread: waits for the hand-over's results.
  BlockResults& Next(long handOver);
  // For the writing thread: the hand-over's bytes are to be copied at these places.
  void Place(long handOver, const Placement& placement);
  // The hand-over's results are written (its copy made, or failed, or the writing thread wrote
  // them in order): its slot takes a later hand-over.
  void Release(long handOver, CopyFailure failure = CopyFailure::kNone);
  // For the writing thread: waits until every hand-over placed is copied.
  void WaitForCopies();
  // The first copy that failed, kNone while none has.
  CopyFailure FirstCopyFailure();
  void Stop();

 private:
  enum class SlotState { kFree, kSearching, kFound, kPlaced, kCopying };
  struct Slot {
    BlockResults results;
    Placement placement;
    long handOver = -1;
    SlotState state = SlotState::kFree;
  };
  Slot& SlotOf(long handOver) { return slots[static_cast<std::size_t>(handOver % heldAtMost)]; }
  // REQUIRES: mutex held.
  std::optional<long> TakePlaced();

  std::mutex mutex;
  std::condition_variable workers;  // a task may be waiting
  std::condition_variable writer;   // a hand-over is found, or a copy made
  const long handOvers;
  const long heldAtMost;
  long next = 0;             // the next hand-over to search
  long oldestHeld = 0;       // every hand-over before it is released
  long copiesLeft = 0;       // hand-overs placed and not yet released
  std::vector<long> toCopy;  // placed, not yet taken
  CopyFailure copyFailure = CopyFailure::kNone;
  bool stopped = false;
  std::vector<Slot> slots;
};
