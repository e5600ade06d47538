#include "run/parallel_blocks.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "engine/duplicate_finder.h"
#include "engine/exclusion_list.h"
#include "engine/option_kinds.h"
#include "engine/pairs_by_tenth.h"
#include "engine/run_observer.h"
#include "results/result_file.h"
#include "results/result_set.h"
#include "results/text_result_sink.h"
#include "run/finder_run.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"

namespace {

// A worker is handed consecutive blocks of at least this many addresses together (one block
// when blocks are that large): the hand-over and the run's set-up cost about what a few
// hundred addresses do, so that tiny blocks handed out one at a time would keep the workers
// waiting on each other instead of searching.
constexpr long kAddressesPerHandOver = 1000;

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
  void Clear() {
    kept.clear();
    removed.clear();
    log.clear();
    duplicates = keptCount = removedCount = 0;
    pairs.Clear();
    completed = outOfMemory = false;
    failure.reset();
  }
};

// A worker's run is watched by no one: the progress is this thread's to show, and so is a
// failure, which the observer only keeps.
class QuietObserver : public RunObserver {
 public:
  QuietObserver(std::optional<RunFailure>& failure, const std::function<bool()>& stopWanted)
      : failure(failure), stopWanted(stopWanted) {}
  void Watch(DuplicateFinder& run) { finder = &run; }
  void Drain() override {
    if (finder && stopWanted && stopWanted()) finder->Stop();
  }
  void EnterPhase(RunPhase) override {}
  void PhaseProgress(RunPhase, float) override {}
  void OverallProgress(float) override {}
  void NextBlock() override {}
  void DuplicateFound() override {}
  void Failed(RunFailure what) override { failure = what; }

 private:
  std::optional<RunFailure>& failure;
  const std::function<bool()>& stopWanted;
  DuplicateFinder* finder = nullptr;
};

// The hand-overs (here "blocks": one or a few consecutive blocks of the list each), handed out
// in order and taken back in order. The blocks between the oldest not
// yet written and the newest handed out are fewer than heldAtMost, so each has a slot of its
// own in a ring of that size, however long the list. A slot's results belong to the worker that
// took the block until it is done, then to the writer until it releases them; their strings
// keep their memory for the next block of the slot, so that the memory held stays that of
// heldAtMost blocks and does not scatter over the workers' heaps as the run goes on.
class BlockQueue {
 public:
  BlockQueue(long blocks, long heldAtMost)
      : blocks(blocks), heldAtMost(heldAtMost), slots(static_cast<std::size_t>(heldAtMost)) {}

  // The next block to run, or none when all are taken or the run stopped.
  std::optional<long> Take() {
    std::unique_lock<std::mutex> lock(mutex);
    room.wait(lock, [this] { return stopped || next >= blocks || next < written + heldAtMost; });
    if (stopped || next >= blocks) return std::nullopt;
    return next++;
  }
  // Where the taker of the block puts its results.
  BlockResults& ResultsOf(long block) { return SlotOf(block).results; }
  void Done(long block) {
    std::lock_guard<std::mutex> lock(mutex);
    SlotOf(block).done = true;
    ready.notify_all();
  }
  // Waits for the block's results.
  BlockResults& Next(long block) {
    std::unique_lock<std::mutex> lock(mutex);
    ready.wait(lock, [&] { return SlotOf(block).done; });
    return SlotOf(block).results;
  }
  // The block is written: its slot takes a later block.
  void Release(long block) {
    SlotOf(block).results.Clear();
    std::lock_guard<std::mutex> lock(mutex);
    SlotOf(block).done = false;
    written = block + 1;
    room.notify_all();
  }
  void Stop() {
    std::lock_guard<std::mutex> lock(mutex);
    stopped = true;
    room.notify_all();
  }

 private:
  struct Slot {
    BlockResults results;
    bool done = false;
  };
  Slot& SlotOf(long block) { return slots[static_cast<std::size_t>(block % heldAtMost)]; }

  std::mutex mutex;
  std::condition_variable room, ready;
  const long blocks;
  const long heldAtMost;
  long next = 0;
  long written = 0;
  bool stopped = false;
  std::vector<Slot> slots;
};

struct Job {
  const ParallelInput& input;
  const RunOptions& options;
  const ExclusionList& exclusions;
  bool wantsKept, wantsRemoved, wantsLog;
  long blocks;
  long blocksPerHandOver;
  const std::function<bool()>& stopWanted;
};

// Blocks of at least kAddressesPerHandOver addresses together, but no more than leave every
// thread several hand-overs, so that a short list is still shared out.
long BlocksPerHandOver(long blocks, long blockSize, int threads) {
  const long enough = (kAddressesPerHandOver + blockSize - 1) / blockSize;
  return std::clamp(blocks / (4L * threads), 1L, std::max(enough, 1L));
}

long HandOvers(const Job& job) {
  return (job.blocks + job.blocksPerHandOver - 1) / job.blocksPerHandOver;
}

// The result files of a worker's block: the wanted ones write into the block's strings.
void HoldInMemory(const Job& job, BlockResults& results, ResultSet& files) {
  if (job.wantsKept) files.WriteIntoMemory(ResultKind::kOutput, results.kept);
  if (job.wantsRemoved) files.WriteIntoMemory(ResultKind::kDups, results.removed);
  if (job.wantsLog) files.WriteIntoMemory(ResultKind::kLog, results.log);
}

// One finder's run over the hand-over's blocks, one after the other, as one job runs them all.
void RunHandOver(const Job& job, TextAddressSource& source, long handOver, BlockResults& results) {
  const long firstBlock = handOver * job.blocksPerHandOver;
  const long lastBlock = std::min(job.blocks, firstBlock + job.blocksPerHandOver) - 1;
  const std::int64_t first = firstBlock * static_cast<std::int64_t>(job.options.blockSize);
  const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(
      (lastBlock - firstBlock + 1) * static_cast<std::int64_t>(job.options.blockSize),
      job.input.addressCount - first));
  source.SetRange({job.input.blockStarts[static_cast<std::size_t>(firstBlock)], first, count,
                   lastBlock + 1 == job.blocks, job.input.readsUtf8});
  ResultSet files;
  HoldInMemory(job, results, files);
  QuietObserver observer(results.failure, job.stopWanted);
  RunSetup setup;
  setup.options = job.options;
  setup.exclusions = &job.exclusions;
  setup.source = &source;
  setup.results = &files;
  setup.observer = &observer;
  setup.pairCounts = LogPairCounts::kOwners;
  FinderRun run(setup);
  observer.Watch(run.Finder());
  run.Finder().Run();
  results.duplicates = run.Finder().DuplicatesFound();
  results.pairs = run.Finder().PairsFound();
  results.keptCount = run.Results().KeptCount();
  results.removedCount = run.Results().RemovedCount();
  results.completed = !run.Finder().StopRequested();
}

void Work(const Job& job, BlockQueue& queue) {
  TextAddressSource source(TextReader::Open(job.input.path));
  source.SetLayout(job.options.layout, job.options.linesPerAddress);
  source.ExpectStamp(job.input.countedStamp);
  while (const std::optional<long> block = queue.Take()) {
    BlockResults& results = queue.ResultsOf(*block);
    if (!source.IsOpen()) {
      results.failure = RunFailure::kInputUnreadable;
    } else {
      try {
        RunHandOver(job, source, *block, results);
      } catch (const std::bad_alloc&) {
        results.Clear();
        results.outOfMemory = true;
      }
    }
    queue.Done(*block);
  }
}

// The workers, stopped and joined however the writing thread leaves.
class Workers {
 public:
  Workers(const Job& job, BlockQueue& queue, int count) : queue(queue) {
    for (int k = 0; k < count; ++k) threads.emplace_back(Work, std::cref(job), std::ref(queue));
  }
  ~Workers() {
    queue.Stop();
    for (std::thread& thread : threads) thread.join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

 private:
  BlockQueue& queue;
  std::vector<std::thread> threads;
};

bool WriteTo(ResultFile& file, const std::string& text,
             const std::function<void(const std::string&)>& failed) {
  if (!file.Writes() || text.empty()) return true;
  if (file.stream->Write(text) && file.stream->Flush()) return true;
  failed(file.name);
  return false;
}

}  // namespace

int DefaultJobs() {
  const unsigned processors = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(processors, 1u, static_cast<unsigned>(kMaxJobs)));
}

bool BlocksRunApart(const TextAddressSource* text, const RunOptions& options, int jobs) {
  if (!text || jobs < 2 || options.wholeList || options.removalMode == DupPrefMode::DP_MANUAL)
    return false;
  const long blocks = (text->AddressCount() + options.blockSize - 1) / options.blockSize;
  return blocks > 1 && text->CountedBlockSize() == options.blockSize &&
         static_cast<long>(text->BlockStarts().size()) >= blocks;
}

ParallelInput ParallelInputOf(const TextAddressSource& text, const std::string& path) {
  return {path, text.BlockStarts(), text.AddressCount(), text.CountedStamp(), text.ReadsUtf8()};
}

ParallelOutcome RunBlocksInParallel(const ParallelInput& input, const RunOptions& options,
                                    const ExclusionList& exclusions, ResultSet& files, int jobs,
                                    RunObserver& progress,
                                    const std::function<void(const std::string&)>& failed,
                                    const std::function<bool()>& stopWanted) {
  ResultFile& output = files.File(ResultKind::kOutput);
  ResultFile& dups = files.File(ResultKind::kDups);
  ResultFile& log = files.File(ResultKind::kLog);
  const long blocks = (input.addressCount + options.blockSize - 1) / options.blockSize;
  ParallelOutcome outcome;
  if (static_cast<long>(input.blockStarts.size()) < blocks) return outcome;
  // No more threads than processors: more only wait their turn.
  const int threads = std::min(jobs, DefaultJobs());
  const Job job{input,         options,
                exclusions,    output.Writes(),
                dups.Writes(), log.Writes(),
                blocks,        BlocksPerHandOver(blocks, options.blockSize, threads),
                stopWanted};
  const long handOvers = HandOvers(job);
  const int workers = static_cast<int>(std::min<long>(threads, handOvers));
  // One hand-over waiting to be written beside each one being searched.
  BlockQueue queue(handOvers, workers + 1L);
  bool outOfMemory = false;
  bool completed = true;
  PairsByTenth pairs;
  HoldLogForPairCounts(log, options.rules);
  {
    Workers running(job, queue, workers);
    progress.EnterPhase(RunPhase::kFindingDuplicates);
    for (long handOver = 0; handOver < handOvers && completed; ++handOver) {
      const BlockResults& results = queue.Next(handOver);
      if (stopWanted && stopWanted()) {
        completed = false;
        break;
      }
      if (results.outOfMemory) {
        outOfMemory = true;
        completed = false;
        break;
      }
      if (!results.completed) {
        progress.Failed(results.failure.value_or(RunFailure::kInputUnreadable));
        completed = false;
        break;
      }
      pairs.Add(results.pairs);
      // Once the last hand-over is searched the run's pairs end the log's header, as they do
      // for the last block of a run on one thread.
      if (handOver + 1 == handOvers && !WritePairCounts(log, pairs, options.threshold)) {
        failed(log.name);
        completed = false;
        break;
      }
      completed = WriteTo(log, results.log, failed) && WriteTo(output, results.kept, failed) &&
                  WriteTo(dups, results.removed, failed);
      outcome.duplicates += results.duplicates;
      outcome.kept += results.keptCount;
      outcome.removed += results.removedCount;
      for (long d = 0; d < results.duplicates; ++d) progress.DuplicateFound();
      const long blocksDone = std::min(blocks, (handOver + 1) * job.blocksPerHandOver);
      progress.OverallProgress(static_cast<float>(blocksDone) / blocks);
      for (long block = handOver * job.blocksPerHandOver; block < blocksDone; ++block) {
        if (block + 1 < blocks) progress.NextBlock();
      }
      queue.Release(handOver);
      progress.Drain();
    }
  }
  if (outOfMemory) throw std::bad_alloc();
  outcome.completed = completed;
  return outcome;
}
