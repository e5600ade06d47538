// The run's loop over the blocks and the phases that make a block. Phase 1 (BuildDir) and the
// scan's loop over the rows (CheckMat) are here; what the rows are compared by is the block
// search's (hit_matrix_search.cpp, whole_list_search.cpp), the resolution of a pair is in
// resolution.cpp and the writing of a block's results in write_files.cpp.

#include "engine/duplicate_finder.h"

#include <algorithm>

#include "engine/address_source.h"
#include "engine/found_pairs.h"
#include "engine/hit_matrix_search.h"
#include "engine/pair_ratio.h"
#include "engine/reviewer.h"
#include "engine/run_observer.h"
#include "engine/whole_list_search.h"
#include "engine/words.h"

DuplicateFinder::DuplicateFinder(const RunOptions& options, const ExclusionList* excluded,
                                 AddressSource& source, Reviewer& reviewer, ResultSink& sink,
                                 RunObserver& observer)
    : options(options),
      excluded(excluded),
      source(source),
      reviewer(reviewer),
      sink(sink),
      observer(observer) {
  if (options.wholeList) {
    auto wholeList = std::make_unique<WholeListSearch>(excluded, options.wholeListRareMost,
                                                       options.searchThreads, Scope());
    wholeListSearch = wholeList.get();
    search = std::move(wholeList);
  } else {
    search = std::make_unique<HitMatrixSearch>(excluded, Scope());
  }
}

SearchScope DuplicateFinder::Scope() {
  return {addressDirectory, hitLimits, observer, stopRequested, *this, options.rules};
}

PairWords DuplicateFinder::WordsOfPairs() const {
  return {addressDirectory,   *search,           options.rules, excluded,
          source.HasFields(), source.ReadsUtf8()};
}

DuplicateFinder::~DuplicateFinder() = default;

long DuplicateFinder::BlockSize() const { return options.blockSize; }

long DuplicateFinder::BlockCount() const { return Min(BlockSize(), addressesRemaining); }

long DuplicateFinder::ConvIdx(long index) const {
  return static_cast<long>(blockNumber) * BlockSize() + index + 1;
}

long DuplicateFinder::CandidatesGathered() const {
  return wholeListSearch ? wholeListSearch->CandidatesGathered() : 0;
}

void DuplicateFinder::Run() {
  stopRequested = 0;
  duplicatesFound = 0;
  pairsFound.Clear();
  blockNumber = 0;
  // The alphabet comes first: a source that counts again may count otherwise.
  const bool readable = source.UseAlphabet(options.rules.alphabet);
  if (options.wholeList) options.blockSize = std::max<std::int32_t>(source.AddressCount(), 1);
  if (!readable || BlockSize() < 1 || !source.StartRun()) {
    observer.Failed(RunFailure::kInputUnreadable);
    stopRequested = 1;
    return;
  }
  const std::int32_t count = source.AddressCount();
  if (options.wholeList && count <= options.wholeListMatrixMost) SearchThroughTheMatrix();
  // The largest block the list fills: a block size beyond the list asks for no more memory.
  // The search's memory (the matrix) is taken first, as the larger.
  const long largestBlock = Min(count, BlockSize());
  if (!search->StartRun(largestBlock)) {
    stopRequested = 1;
    return;
  }
  // Grown once for the largest block, so that building a block never has to grow it.
  addressDirectory.Grow(static_cast<std::size_t>(largestBlock));
  addressesRemaining = count;
  ProcessBlocks((count + BlockSize() - 1) / BlockSize());
  search->Free();
}

void DuplicateFinder::SearchThroughTheMatrix() {
  search = std::make_unique<HitMatrixSearch>(excluded, Scope());
  wholeListSearch = nullptr;
}

void DuplicateFinder::Stop() {
  stopRequested = 1;
  search->Free();
}

void DuplicateFinder::ShowOverall(long blocks, double partDone) {
  observer.OverallProgress(static_cast<float>((blockNumber + partDone) / blocks));
}

void DuplicateFinder::ProcessBlocks(long blocks) {
  while (!stopRequested && addressesRemaining > 0) {
    observer.EnterPhase(RunPhase::kBuildingIndex);
    BuildDir();
    if (!stopRequested) {
      ShowOverall(blocks, 0.25);
      hitLimits.Prepare(addressDirectory, BlockCount(), options.threshold / 100.0);
      observer.EnterPhase(RunPhase::kFillingMatrix);
      search->Fill();
    }
    if (!stopRequested) observer.PhaseProgress(RunPhase::kFillingMatrix, 1);
    if (!stopRequested) {
      ShowOverall(blocks, 0.5);
      observer.EnterPhase(RunPhase::kFindingDuplicates);
      CheckMat();
    }
    if (!stopRequested) search->EndScan();
    if (!stopRequested) {
      reviewer.ScanEnded();
      ShowOverall(blocks, 0.75);
      observer.EnterPhase(RunPhase::kWritingOutput);
      WriteFiles();
    }
    if (stopRequested) break;
    ShowOverall(blocks, 1.0);
    addressesRemaining -= BlockSize();
    if (addressesRemaining <= 0) break;
    ++blockNumber;
    observer.NextBlock();
  }
}

// Reads the block's addresses, records how many distinct words each has and hands their words
// to the search through the source: all at once where the search shares them out over threads,
// else in order.
void DuplicateFinder::BuildDir() {
  const long n = BlockCount();
  if (stopRequested) return;
  if (!source.BeginBlock(static_cast<std::int64_t>(blockNumber) * BlockSize(),
                         static_cast<std::int32_t>(n))) {
    FailOnInput();
    return;
  }
  search->BeginBlock(n);
  switch (search->ReadApart(source, addressDirectory)) {
    case BlockSearch::BlockRead::kFailed: FailOnInput(); return;
    case BlockSearch::BlockRead::kInOrder:
      if (!ReadInOrder(n)) return;
      break;
    case BlockSearch::BlockRead::kApart: break;
  }
  search->EndReading(addressDirectory);
  observer.PhaseProgress(RunPhase::kBuildingIndex, 1);
}

// The block's addresses one by one, with the progress and the drains; false when the run
// stopped or the input failed. Entries past an input that ran out hold no address.
bool DuplicateFinder::ReadInOrder(long n) {
  long i = 0;
  for (; i < n; ++i) {
    AddressDirNode& entry = addressDirectory[i];
    entry.duplicateOf = -1;
    entry.holdsAddress = true;
    if (i % 15 == 0 || i + 1 == n) {
      observer.PhaseProgress(RunPhase::kBuildingIndex, static_cast<float>(i + 1) / n);
    }
    if (i % 200 == 0) observer.Yield();
    int wordCount = 0;
    // The count said the address is there: an input that no longer holds it has changed.
    if (!search->ReadAddress(source, static_cast<std::int32_t>(i), wordCount)) {
      FailOnInput();
      return false;
    }
    entry.wordCount = wordCount;
    observer.Drain();
    if (stopRequested) return false;
  }
  for (; i < n; ++i) addressDirectory[i] = AddressDirNode{0, -1, false};
  return true;
}

// An address of the input that cannot be read stops the run: its results would be incomplete.
void DuplicateFinder::FailOnInput() {
  observer.Failed(source.InputChanged() ? RunFailure::kInputChanged : RunFailure::kInputUnreadable);
  stopRequested = 1;
}

// The rows in order, each compared by the search with the earlier addresses of the block.
void DuplicateFinder::CheckMat() {
  const long n = BlockCount();
  if (stopRequested) return;
  observer.PhaseProgress(RunPhase::kFindingDuplicates, 0);
  for (long i = 0; i < n && !stopRequested; ++i) {
    if (i % 25 == 0 || i + 1 == n) {
      observer.PhaseProgress(RunPhase::kFindingDuplicates, static_cast<float>(i + 1) / n);
    }
    if (i % 100 == 0) observer.Yield();
    search->ScanRow(i);
    // The reviewer may have stopped the run.
    if (stopRequested) return;
    observer.Drain();
    if (stopRequested) return;
  }
}

// Counts a pair of rows i and j (j < i) that reached the threshold and hands it to the
// resolution, the lower record number first. The single-precision ratio against the
// double-precision threshold decides borderline pairs. False when the row is over: the run was
// stopped (the reviewer's drains may have freed the search) or address i was removed.
bool DuplicateFinder::ReportPair(long i, long j, int hits, int fewer) {
  const float ratio = PairRatio(hits, fewer);
  ++duplicatesFound;
  pairsFound.Add(PairPercent(ratio));
  observer.DuplicateFound();
  if (stopRequested) return false;
  const bool inOrder = source.RecordNumber(static_cast<std::int32_t>(j)) <=
                       source.RecordNumber(static_cast<std::int32_t>(i));
  if (recordedPairs) {
    const auto inList = [this](long index) {
      return static_cast<std::int32_t>(ConvIdx(index) - 1);
    };
    recordedPairs->Found(inList(i), inList(j), PairPercent(ratio), inOrder);
    return true;
  }
  DupFound(inOrder ? j : i, inOrder ? i : j, ratio);
  return !stopRequested && IsKept(addressDirectory[i]);
}
