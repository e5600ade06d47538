#include "run/parallel_blocks.h"

#include <algorithm>
#include <memory>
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
#include "results/text_writer.h"
#include "run/block_queue.h"
#include "run/finder_run.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"

namespace {

// A worker is handed consecutive blocks of at least this many addresses together (one block
// when blocks are that large): the hand-over and the run's set-up cost about what a few
// hundred addresses do, so that tiny blocks handed out one at a time would keep the workers
// waiting on each other instead of searching.
constexpr long kAddressesPerHandOver = 1000;

// Hand-overs held at once for each worker, beside one more: one being searched and one waiting
// to be written or copied, so that a worker whose hand-over takes longer than the others' does
// not leave them without work.
constexpr long kHeldPerWorker = 2;

// A worker reads its blocks through two windows of this many bytes, not of the reader's usual
// 64 KB: on every processor, those would add up to a good part of the run's memory, and a block
// of 1000 addresses takes only a few reads more.
constexpr std::size_t kWorkerReadBytes = 16 * 1024;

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

// The output and dup files that take a hand-over's bytes at their places, copied there by the
// workers; null for a file written in order by this thread (a pipe, a device) or not at all.
struct PlacedFiles {
  TextWriter* kept = nullptr;
  TextWriter* removed = nullptr;
};

struct Job {
  PlacedFiles placed;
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

// Copies the placed hand-over's bytes into the files that take them at places, and frees its
// slot.
void CopyAndRelease(const PlacedFiles& files, BlockQueue& queue, long handOver) {
  const BlockResults& results = queue.ResultsOf(handOver);
  const Placement& at = queue.PlacementOf(handOver);
  CopyFailure failure = CopyFailure::kNone;
  try {
    if (files.kept && !results.kept.empty() && !files.kept->WriteAt(at.kept, results.kept)) {
      failure = CopyFailure::kKept;
    } else if (files.removed && !results.removed.empty() &&
               !files.removed->WriteAt(at.removed, results.removed)) {
      failure = CopyFailure::kRemoved;
    }
  } catch (const std::bad_alloc&) {
    failure = CopyFailure::kOutOfMemory;
  }
  queue.Release(handOver, failure);
}

void Search(const Job& job, TextAddressSource& source, long handOver, BlockResults& results) {
  if (!source.IsOpen()) {
    results.failure = RunFailure::kInputUnreadable;
    return;
  }
  try {
    RunHandOver(job, source, handOver, results);
  } catch (const std::bad_alloc&) {
    results.Clear();
    results.outOfMemory = true;
  }
}

void Work(const Job& job, BlockQueue& queue) {
  TextAddressSource source(TextReader::Open(job.input.path, kWorkerReadBytes));
  source.SetLayout(job.options.layout, job.options.linesPerAddress);
  source.ExpectStamp(job.input.countedStamp);
  while (const std::optional<BlockQueue::Task> task = queue.Take()) {
    if (task->copy) {
      CopyAndRelease(job.placed, queue, task->handOver);
      continue;
    }
    Search(job, source, task->handOver, queue.ResultsOf(task->handOver));
    queue.Found(task->handOver);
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

// Where the next hand-over's kept and removed bytes go: the output and dup files that are
// regular files take them at places, each hand-over's behind the bytes of those before it.
class Places {
 public:
  Places(ResultFile& output, ResultFile& dups)
      : files{PlaceTaker(output, keptEnd), PlaceTaker(dups, removedEnd)} {}
  const PlacedFiles& Files() const { return files; }
  bool Any() const { return files.kept || files.removed; }
  Placement Next(const BlockResults& results) {
    const Placement at{keptEnd, removedEnd};
    keptEnd += static_cast<std::int64_t>(results.kept.size());
    removedEnd += static_cast<std::int64_t>(results.removed.size());
    return at;
  }
  // Once every copy is made: the files go on behind the last hand-over's bytes.
  bool GoOn() const {
    return (!files.kept || files.kept->GoOnAt(keptEnd)) &&
           (!files.removed || files.removed->GoOnAt(removedEnd));
  }

 private:
  static TextWriter* PlaceTaker(ResultFile& file, std::int64_t& end) {
    if (!file.Writes()) return nullptr;
    const std::optional<std::int64_t> start = file.stream->PlacesStartAt();
    end = start.value_or(0);
    return start ? file.stream.get() : nullptr;
  }

  std::int64_t keptEnd = 0;
  std::int64_t removedEnd = 0;
  PlacedFiles files;
};

// A copy that failed is the failed write of its file; memory that ran out during one is
// thrown again once every worker has ended.
bool NoCopyFailed(BlockQueue& queue, const ResultFile& output, const ResultFile& dups,
                  const std::function<void(const std::string&)>& failed, bool& outOfMemory) {
  const CopyFailure failure = queue.FirstCopyFailure();
  if (failure == CopyFailure::kNone) return true;
  if (failure == CopyFailure::kOutOfMemory) {
    outOfMemory = true;
  } else {
    failed(failure == CopyFailure::kKept ? output.name : dups.name);
  }
  return false;
}

// The copies no worker has taken are made here, and every copy is waited for.
bool FinishCopies(BlockQueue& queue, const Places& places) {
  while (const std::optional<long> handOver = queue.TakeCopy()) {
    CopyAndRelease(places.Files(), queue, *handOver);
  }
  queue.WaitForCopies();
  return places.GoOn();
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
  Places places(output, dups);
  const Job job{
      places.Files(), input,           options,
      exclusions,     output.Writes(), dups.Writes(),
      log.Writes(),   blocks,          BlocksPerHandOver(blocks, options.blockSize, threads),
      stopWanted};
  const long handOvers = HandOvers(job);
  const int workers = static_cast<int>(std::min<long>(threads, handOvers));
  BlockQueue queue(handOvers, kHeldPerWorker * workers + 1L);
  bool outOfMemory = false;
  bool completed = true;
  PairsByTenth pairs;
  HoldLogForPairCounts(log, options.rules);
  {
    Workers running(job, queue, workers);
    progress.EnterPhase(RunPhase::kFindingDuplicates);
    for (long handOver = 0; handOver < handOvers && completed; ++handOver) {
      // A copy made here while the workers search frees its slot the sooner.
      while (const std::optional<long> copy = queue.CopyWhileWaitingFor(handOver)) {
        CopyAndRelease(places.Files(), queue, *copy);
      }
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
      // The log in order here; the kept and removed bytes at their places by a worker, or in
      // order here where a file takes no places.
      const PlacedFiles& placed = places.Files();
      completed = NoCopyFailed(queue, output, dups, failed, outOfMemory) &&
                  WriteTo(log, results.log, failed) &&
                  (placed.kept || WriteTo(output, results.kept, failed)) &&
                  (placed.removed || WriteTo(dups, results.removed, failed));
      outcome.duplicates += results.duplicates;
      outcome.kept += results.keptCount;
      outcome.removed += results.removedCount;
      for (long d = 0; d < results.duplicates; ++d) progress.DuplicateFound();
      const long blocksDone = std::min(blocks, (handOver + 1) * job.blocksPerHandOver);
      progress.OverallProgress(static_cast<float>(blocksDone) / blocks);
      for (long block = handOver * job.blocksPerHandOver; block < blocksDone; ++block) {
        if (block + 1 < blocks) progress.NextBlock();
      }
      if (places.Any()) {
        queue.Place(handOver, places.Next(results));
      } else {
        queue.Release(handOver);
      }
      progress.Drain();
    }
    if (completed)
      completed =
          FinishCopies(queue, places) && NoCopyFailed(queue, output, dups, failed, outOfMemory);
  }
  if (outOfMemory) throw std::bad_alloc();
  outcome.completed = completed;
  return outcome;
}
