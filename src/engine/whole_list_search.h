#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/background_release.h"
#include "engine/block_search.h"
#include "engine/block_word_rules.h"

class ExclusionList;
class AddressWords;
class RowCandidates;
struct AddressStretch;
class WorkerPool;
class WholeListIndex;

// The search of the whole list as one block without the hit matrix: a prefix-filter
// set-similarity join over inverted lists. Every address keeps its distinct words as numbers,
// ranked rarest first over the list; the inverted lists of the whole-list index
// (whole_list_index.h) are keyed by an address's rare words and pairs of its common words, so
// that a row reads only the earlier kept addresses that may reach the threshold with it, and
// counts the words each pair shares exactly.
//
// It gives what one block holding the whole list would give through the matrix: the same rows
// in the same order, address i compared with the earlier kept addresses in ascending order, the
// same threshold test on the same counts of shared words (capped as a matrix cell caps them),
// and the same resolution, which goes on with the row while address i is kept. When every pair
// reaches the threshold, no index is built: a row walks the kept addresses.
//
// The words stay until the block ends, so that the results can name the words a pair shares
// without reading the addresses' texts again.
class WholeListSearch : public BlockSearch {
 public:
  // A word in more than `rareMost` addresses is common (RareMostFor); the matching rules are
  // applied to the list's words, and the rows' partners gathered, on `threads` threads.
  WholeListSearch(const ExclusionList* excluded, std::int32_t rareMost, int threads,
                  const SearchScope& scope);
  // The most addresses a rare word is in, for a list of `addresses`: `setting` itself, unless it
  // is RunOptions::kRareMostByListSize. A lower limit makes more words common and lists every
  // address under more pairs of them, so that a row reads shorter lists and the index takes
  // more memory; the limit therefore rises with the list.
  static std::uint32_t RareMostFor(std::int32_t setting, long addresses);
  ~WholeListSearch() override;

  bool StartRun(long) override { return true; }
  void BeginBlock(long count) override;
  bool ReadAddress(AddressSource& source, std::int32_t index, int& wordCount) override;
  // The list's stretches, each read on a thread into a store of its own, the stores then
  // joined on every thread (JoinStretchWords), which gives what reading in order gives.
  BlockRead ReadApart(AddressSource& source, AddressDirNodeDynaArray& directory) override;
  void EndReading(AddressDirNodeDynaArray& directory) override;
  const std::vector<std::string>& CommonWords() const override { return wordRules.CommonWords(); }
  // Ranks the words and puts every address's words in rank order.
  void Fill() override;
  void ScanRow(long i) override;
  void EndScan() override;
  bool SharedWords(long a, long b, std::vector<std::string_view>& words) const override;
  void Free() override;
  bool HoldsWords() const override { return index != nullptr; }

  // The earlier addresses looked at for the rows, each once a row, once the scan is over.
  long CandidatesGathered() const { return candidatesGathered; }
  // The threads of the run, once the words are read; the results are worked out on them.
  WorkerPool* Pool() const { return pool.get(); }

 private:
  // Starts the threads once the run first needs them.
  void StartPool();
  int NeededShared(long i) const;
  bool ReadStretch(AddressStretch& stretch, AddressWords& store,
                   AddressDirNodeDynaArray& directory);
  bool InStretches(float from, float to,
                   const std::function<void(std::int32_t, std::int32_t)>& step);
  void ScanPartners(long i);
  void ScanEveryEarlierAddress(long i);
  long NextKept(long from);

  const ExclusionList* excluded;
  std::int32_t rareMost;
  int threads;
  SearchScope scope;
  BlockWordRules wordRules;
  std::unique_ptr<WholeListIndex> index;
  std::unique_ptr<WorkerPool> pool;           // the threads, kept for the run
  BackgroundRelease storesRelease;            // of the stretches' words, once joined
  std::unique_ptr<RowCandidates> candidates;  // of the rows being scanned
  long blockCount = 0;
  bool everyPairMatches = false;       // the threshold lets every pair through
  std::vector<std::int32_t> keptFrom;  // towards the next kept address (every pair matching)
  long candidatesGathered = 0;
};
