// The run's loop over the blocks and the phases that make a block. Phase 1 (BuildDir) is here;
// the hit matrix and the scan are in hit_scan.cpp, the resolution of a pair in resolution.cpp
// and the writing of a block's results in write_files.cpp.

#include "engine/duplicate_finder.h"

#include <algorithm>

#include "engine/address_source.h"
#include "engine/block_word_index.h"
#include "engine/hit_matrix.h"
#include "engine/rb_tree_node.h"
#include "engine/reviewer.h"
#include "engine/run_observer.h"
#include "engine/whole_list_index.h"
#include "engine/words.h"

DuplicateFinder::DuplicateFinder(const RunOptions& options, const ExclusionList* excluded,
                                 AddressSource& source, Reviewer& reviewer, ResultSink& sink,
                                 RunObserver& observer)
    : options(options),
      excluded(excluded),
      source(source),
      reviewer(reviewer),
      sink(sink),
      observer(observer),
      wordIndex(std::make_unique<BlockWordIndex>(excluded)) {}

DuplicateFinder::~DuplicateFinder() = default;

long DuplicateFinder::BlockSize() const { return options.blockSize; }

long DuplicateFinder::ConvIdx(long index) const {
  return static_cast<long>(blockNumber) * BlockSize() + index + 1;
}

bool DuplicateFinder::HasWordIndex() const {
  return wordIndex->Root() != nullptr || wholeListIndex != nullptr;
}

void DuplicateFinder::Run() {
  stopRequested = 0;
  duplicatesFound = 0;
  blockNumber = 0;
  if (options.wholeList) options.blockSize = std::max<std::int32_t>(source.AddressCount(), 1);
  if (BlockSize() < 1 || !source.StartRun()) {
    observer.Failed(RunFailure::kInputUnreadable);
    stopRequested = 1;
    return;
  }
  const std::int32_t count = source.AddressCount();
  // Grown once for the largest block, so that building a block never has to grow it.
  addressDirectory.Grow(static_cast<std::size_t>(Min(count, BlockSize())));
  if (!options.wholeList) GrowHitMat();
  addressesRemaining = count;
  ProcessBlocks((count + BlockSize() - 1) / BlockSize());
  FreeHitMatrix();
}

void DuplicateFinder::Stop() {
  stopRequested = 1;
  FreeWordIndex();
  FreeHitMatrix();
  wholeListIndex.reset();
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
      blockWordCount = NumNodes(wordIndex->Root());
      observer.EnterPhase(RunPhase::kFillingMatrix);
      if (options.wholeList) {
        FillWholeList();
      } else {
        FillHitMat(wordIndex->Root(), 1);
      }
    }
    if (!stopRequested) observer.PhaseProgress(RunPhase::kFillingMatrix, 1);
    FreeWordIndex();
    if (!stopRequested) {
      ShowOverall(blocks, 0.5);
      observer.EnterPhase(RunPhase::kFindingDuplicates);
      CheckMat();
    }
    wholeListIndex.reset();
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
    hitMatrix->ClearAll();
    observer.NextBlock();
  }
}

void DuplicateFinder::FreeWordIndex() { wordIndex->Free(); }

void DuplicateFinder::FreeHitMatrix() { hitMatrix.reset(); }

// Reads the block's addresses in order, records how many distinct words each has and fills the
// block's word index through the source. Entries past an input that ran out hold no address.
void DuplicateFinder::BuildDir() {
  const long n = Min(BlockSize(), addressesRemaining);
  if (stopRequested) return;
  if (!source.BeginBlock(static_cast<std::int64_t>(blockNumber) * BlockSize(),
                         static_cast<std::int32_t>(n))) {
    observer.Failed(source.InputChanged() ? RunFailure::kInputChanged
                                          : RunFailure::kInputUnreadable);
    stopRequested = 1;
    return;
  }
  if (options.wholeList)
    wholeListIndex = std::make_unique<WholeListIndex>(
        excluded, static_cast<std::uint32_t>(std::max(options.wholeListRareMost, 0)));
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
    if (!FetchAddressWords(i, wordCount)) break;
    entry.wordCount = wordCount;
    observer.Drain();
    if (stopRequested) return;
  }
  for (; i < n; ++i) addressDirectory[i] = AddressDirNode{0, -1, false};
  observer.PhaseProgress(RunPhase::kBuildingIndex, 1);
}
