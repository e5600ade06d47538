#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/matching_rules.h"

class AddressDirNodeDynaArray;
class AddressSource;
class HitLimits;
class RunObserver;

// Where a search hands the pairs it finds: the run counts them and resolves them.
class PairReporter {
 public:
  virtual ~PairReporter() = default;
  // Addresses i and j (j < i) of the block share `hits` words, enough for the threshold with
  // `fewer` the smaller word count. False when row i is over: the run was stopped or address
  // i was removed.
  virtual bool ReportPair(long i, long j, int hits, int fewer) = 0;
};

// What a search shares with the run that drives it: the block's directory (word counts, which
// addresses are still kept), the threshold's limits, the observer for the progress and drains
// of its own phase, the run's stop flag and where the pairs go.
struct SearchScope {
  const AddressDirNodeDynaArray& directory;
  const HitLimits& limits;
  RunObserver& observer;
  const int& stopRequested;
  PairReporter& pairs;
  const MatchingRules& rules;
};

// One way to find, within a block, the pairs of addresses whose share of common words reaches
// the threshold: the hit matrix (hit_matrix_search.h) or the whole-list index
// (whole_list_search.h). The run reads the block's addresses through ReadAddress, lets the
// search build what it needs on the Filling bar (Fill), and then asks for each row in turn
// (ScanRow); the search hands every pair that reaches the threshold to the scope's reporter,
// the rows in order and each row's earlier partners ascending, so that both searches give the
// same pairs in the same order.
class BlockSearch {
 public:
  virtual ~BlockSearch() = default;

  // Before the first block: room for blocks of up to `largestBlock` addresses. False when it
  // cannot be had (the search has told the observer).
  virtual bool StartRun(long largestBlock) = 0;
  // A block of `count` addresses begins.
  virtual void BeginBlock(long count) = 0;
  // Reads the block's address `index`, the next one in order, through the source into the
  // search's words. As AddressSource::FetchWords.
  virtual bool ReadAddress(AddressSource& source, std::int32_t index, int& wordCount) = 0;
  // Reads all the addresses of the block begun at once, where the source and the search
  // can share them out over threads, each address's entry of the directory with them. The
  // run reads them one by one (ReadAddress) when the answer is kInOrder.
  enum class BlockRead { kInOrder, kApart, kFailed };
  virtual BlockRead ReadApart(AddressSource& /*source*/, AddressDirNodeDynaArray& /*directory*/) {
    return BlockRead::kInOrder;
  }
  // The block is read: the matching rules that look at its words as a whole change them
  // (block_word_rules.h), and the directory's word counts with them.
  virtual void EndReading(AddressDirNodeDynaArray& /*directory*/) {}
  // The words the rules left out of the block's comparison as common; none by default.
  virtual const std::vector<std::string>& CommonWords() const {
    static const std::vector<std::string> none;
    return none;
  }
  // Builds what the rows are compared by, with the progress of the Filling bar; stops at a
  // drain that stopped the run.
  virtual void Fill() = 0;
  // Hands every pair of address `i` with an earlier kept address that reaches the threshold to
  // the reporter, while address i stays kept.
  virtual void ScanRow(long i) = 0;
  // The rows are done: what only they needed goes.
  virtual void EndScan() = 0;
  // The distinct words addresses `a` and `b` share, in the order of their first appearance in
  // whichever of the two has fewer words (b when both have as many), appended to `words`;
  // views valid until the block ends. False when the search does not keep the words.
  virtual bool SharedWords(long a, long b, std::vector<std::string_view>& words) const = 0;
  // Frees everything of the block at once; safe from inside a drain.
  virtual void Free() = 0;
  // Whether the search holds words of the block's addresses, and a hit matrix.
  virtual bool HoldsWords() const = 0;
  virtual bool HoldsMatrix() const { return false; }
};
