#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/address_dir.h"
#include "engine/run_options.h"

class AddressSource;
class BlockWordIndex;
class ExclusionList;
class HitMatrix;
class RbTreeNode;
class ResultSink;
class Reviewer;
class RunObserver;
class WholeListIndex;
struct DuplicatePair;
struct ReviewAnswer;

// The duplicate search of one run. It walks the source block by block, and each block passes
// four phases: the address directory and the word index (BuildDir), the hit matrix
// (FillHitMat), the scan that finds and resolves the pairs (CheckMat, DupFound, RemAdr) and the
// results (WriteFiles). Pairs of different blocks are never compared.
//
// It knows no window: the source gives the addresses, the reviewer decides pairs under manual
// removal, the sink takes the results and the observer is told the progress. The observer's
// Drain may call Stop (the user's Interrupt); every loop checks after each drain and after each
// call that may drain, and touches neither the word index nor the hit matrix once stopped.
// What the user is told before and after a run is left to the front end.
class DuplicateFinder {
 public:
  DuplicateFinder(const RunOptions& options, const ExclusionList* excluded, AddressSource& source,
                  Reviewer& reviewer, ResultSink& sink, RunObserver& observer);
  ~DuplicateFinder();
  DuplicateFinder(const DuplicateFinder&) = delete;
  DuplicateFinder& operator=(const DuplicateFinder&) = delete;

  // Processes every block; returns when the run has ended, normally or early.
  void Run();
  // Asks the run to end at its next check and frees the word index and the hit matrix at once.
  // Safe from inside a drain or the reviewer.
  void Stop();

  bool StopRequested() const { return stopRequested != 0; }
  // The pairs that reached the threshold, whatever their resolution.
  long DuplicatesFound() const { return duplicatesFound; }
  int BlockNumber() const { return blockNumber; }
  bool HasWordIndex() const;
  bool HasHitMatrix() const { return hitMatrix != nullptr; }
  const RunOptions& Options() const { return options; }
  // The earlier addresses looked at for the rows of a whole-list search, each once a row.
  long CandidatesGathered() const { return candidatesGathered; }

  // The phases, in the order a block takes them.
  void BuildDir();
  void GrowHitMat();
  void FillHitMat(RbTreeNode* node, int top);
  void CheckMat();
  int DupFound(long first, long second, float ratio);
  void RemAdr(long removed, long kept, int undelete);
  void Undel(long index);
  void WriteFiles();

  // The 1-based number in the input of the block's address `index`, by position.
  long ConvIdx(long index) const;

 private:
  void ProcessBlocks(long blocks);
  void ShowOverall(long blocks, double partDone);
  void FreeWordIndex();
  void FreeHitMatrix();
  long BlockSize() const;

  bool CellsMayOverflow();
  bool IsCandidate(long index);
  void PrepareHitLimits(long n, double threshold);
  void ScanRow(long i);
  bool ReportPair(long i, long j, int hits, int fewer);
  // The whole list as one block (whole_list_scan.cpp).
  bool FetchAddressWords(long i, int& wordCount);
  void FillWholeList();
  int NeededShared(long i);
  void ScanWholeListRow(long i);
  bool ScanCandidates(long i);
  void ScanEveryEarlierAddress(long i);
  long NextKept(long from);
  bool FillPair(long first, long second, float ratio, DuplicatePair& pair);
  void Apply(const ReviewAnswer& answer, const DuplicatePair& pair);
  void RemoveAutomatically(DupPrefMode mode, long first, long second);
  // What became of one address's results.
  enum class Written { kDone, kUnreadable, kFailed };
  Written WriteAddressResults(long index);
  Written WriteRemoved(long index, long partner);
  static Written SinkResult(bool written) { return written ? Written::kDone : Written::kFailed; }

  RunOptions options;
  const ExclusionList* excluded;
  AddressSource& source;
  Reviewer& reviewer;
  ResultSink& sink;
  RunObserver& observer;

  int stopRequested = 0;
  long duplicatesFound = 0;
  int blockNumber = 0;
  std::int32_t addressesRemaining = 0;
  int blockWordCount = 0;
  int fillNodeCount = 0;
  bool fillSaturating = false;  // the block's cells may pass the largest count a cell holds

  AddressDirNodeDynaArray addressDirectory;
  std::unique_ptr<BlockWordIndex> wordIndex;
  std::unique_ptr<HitMatrix> hitMatrix;
  std::vector<std::int32_t> fillColumns;       // the address list of the node being counted
  std::vector<int> hitLimits;                  // by word count: the shared words a pair needs
  std::vector<std::int16_t> addressHitLimits;  // by address of the block: its word count's limit

  // A whole-list search: the words of every address instead of the word index and the matrix.
  std::unique_ptr<WholeListIndex> wholeListIndex;
  bool everyPairMatches = false;       // the threshold lets every pair through
  std::vector<std::int32_t> keptFrom;  // towards the next kept address (every pair matching)
  long candidatesGathered = 0;
};
