#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/address_dir.h"
#include "engine/block_search.h"
#include "engine/hit_limits.h"
#include "engine/pair_words.h"
#include "engine/pairs_by_tenth.h"
#include "engine/run_options.h"

class AddressSource;
class ExclusionList;
class PairRecorder;
class ResultSink;
class Reviewer;
class RunObserver;
class WholeListSearch;
struct DuplicatePair;
struct ReviewAnswer;

// The duplicate search of one run. It walks the source block by block, and each block passes
// four phases: the address directory and the search's words (BuildDir), what the search
// compares by (the hit matrix's FillHitMat, or the whole-list index), the scan that finds and
// resolves the pairs (CheckMat over the search's rows, DupFound, RemAdr) and the results
// (WriteFiles). Pairs of different blocks are never compared. The search itself is a
// BlockSearch: the hit matrix, or for the whole list as one block the whole-list index.
//
// It knows no window: the source gives the addresses, the reviewer decides pairs under manual
// removal, the sink takes the results and the observer is told the progress. The observer's
// Drain may call Stop (the user's Interrupt); every loop checks after each drain and after each
// call that may drain, and touches nothing of the search once stopped.
// What the user is told before and after a run is left to the front end.
class DuplicateFinder : private PairReporter {
 public:
  DuplicateFinder(const RunOptions& options, const ExclusionList* excluded, AddressSource& source,
                  Reviewer& reviewer, ResultSink& sink, RunObserver& observer);
  ~DuplicateFinder() override;
  DuplicateFinder(const DuplicateFinder&) = delete;
  DuplicateFinder& operator=(const DuplicateFinder&) = delete;

  // Processes every block; returns when the run has ended, normally or early.
  void Run();
  // Asks the run to end at its next check and frees the search's words and matrix at once.
  // Safe from inside a drain or the reviewer.
  void Stop();

  bool StopRequested() const { return stopRequested != 0; }
  // The pairs that reached the threshold, whatever their resolution.
  long DuplicatesFound() const { return duplicatesFound; }
  // The same pairs by the tenth of the scale their percentage falls in.
  const PairsByTenth& PairsFound() const { return pairsFound; }
  int BlockNumber() const { return blockNumber; }
  bool HasWordIndex() const { return search->HoldsWords(); }
  bool HasHitMatrix() const { return search->HoldsMatrix(); }
  const RunOptions& Options() const { return options; }
  // The earlier addresses looked at for the rows of a whole-list search, each once a row.
  long CandidatesGathered() const;

  // The run removes nothing: every pair that reaches the threshold goes to `pairs` instead of
  // being resolved, and every address stays kept (the preview of the thresholds).
  void RecordPairsInstead(PairRecorder* pairs) { recordedPairs = pairs; }

  // The 1-based number in the input of the block's address `index`, by position.
  long ConvIdx(long index) const;

 private:
  // What the search shares with the run.
  SearchScope Scope();
  // The whole list is small enough for the hit matrix: it is searched through it.
  void SearchThroughTheMatrix();
  void ProcessBlocks(long blocks);
  void ShowOverall(long blocks, double partDone);
  long BlockSize() const;
  long BlockCount() const;

  // The phases, in the order a block takes them.
  void BuildDir();
  bool ReadInOrder(long n);
  void FailOnInput();
  void CheckMat();
  bool ReportPair(long i, long j, int hits, int fewer) override;
  int DupFound(long first, long second, float ratio);
  void RemAdr(long removed, long kept, int undelete);
  void Undel(long index);
  void WriteFiles();
  bool IsLastBlock() const { return addressesRemaining <= BlockSize(); }

  bool FillPair(long first, long second, float ratio, DuplicatePair& pair);
  void Apply(const ReviewAnswer& answer, const DuplicatePair& pair);
  void RemoveAutomatically(DupPrefMode mode, long first, long second);
  // How the shared words of the block's pairs are found, for the review and the log.
  PairWords WordsOfPairs() const;

  RunOptions options;
  const ExclusionList* excluded;
  AddressSource& source;
  Reviewer& reviewer;
  ResultSink& sink;
  RunObserver& observer;

  int stopRequested = 0;
  long duplicatesFound = 0;
  PairsByTenth pairsFound;
  int blockNumber = 0;
  std::int32_t addressesRemaining = 0;

  AddressDirNodeDynaArray addressDirectory;
  HitLimits hitLimits;
  std::unique_ptr<BlockSearch> search;
  WholeListSearch* wholeListSearch = nullptr;  // the search, when it is the whole list's
  PairRecorder* recordedPairs = nullptr;       // where the pairs go when nothing is removed

  // The words of the pair under review.
  PairWords::Buffers pairBuffers;
  std::vector<std::string_view> sharedWords;
};
