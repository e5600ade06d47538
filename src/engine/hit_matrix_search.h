#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/address_words.h"
#include "engine/block_search.h"
#include "engine/block_word_index.h"
#include "engine/block_word_rules.h"
#include "engine/hit_matrix.h"

class ExclusionList;
class RbTreeNode;

// The search of a block through a hit matrix: the block's words go into a word index
// (BlockWordIndex), FillHitMat walks it and counts, for every pair of the block's addresses,
// the distinct words they share into the matrix, and a row's scan then reads the pairs' counts
// from the matrix's row. It keeps no word lists, so it cannot tell which words a pair shares.
// Under matching rules that look at the block's words as a whole (BlockWordRules), the words
// go into an AddressWords instead, which the rules change once the block is read; the matrix
// is counted from its words, which stay until the block ends and tell the shared words.
class HitMatrixSearch : public BlockSearch {
 public:
  HitMatrixSearch(const ExclusionList* excluded, const SearchScope& scope);
  ~HitMatrixSearch() override;

  bool StartRun(long largestBlock) override;
  void BeginBlock(long count) override;
  bool ReadAddress(AddressSource& source, std::int32_t index, int& wordCount) override;
  void EndReading(AddressDirNodeDynaArray& directory) override;
  const std::vector<std::string>& CommonWords() const override { return wordRules.CommonWords(); }
  void Fill() override;
  void ScanRow(long i) override;
  void EndScan() override {}
  bool SharedWords(long a, long b, std::vector<std::string_view>& words) const override;
  void Free() override;
  bool HoldsWords() const override { return ruledWords ? true : wordIndex->Root() != nullptr; }
  bool HoldsMatrix() const override { return hitMatrix != nullptr; }

 private:
  // The rows live in one allocation, so one failure tells that they could not be had.
  bool GrowHitMat(long rows);
  void FillHitMat(RbTreeNode* node);
  void FillFromRuledWords();
  void CountColumns();
  void ShowFillProgress();
  // Whether two of the block's addresses have more than `most` words.
  bool CellsMayPass(int most) const;
  void WidenCellsIfNeeded();
  void PrepareSiftLimits();
  template <typename Cell>
  void PrepareSiftLimits(std::vector<Cell>& limits, int cellMost);
  template <typename Cell>
  void ScanRowOf(long i, const std::vector<Cell>& limitOf);

  SearchScope scope;
  const ExclusionList* excluded;
  bool ruled;  // the rules look at the block's words as a whole
  BlockWordRules wordRules;
  std::unique_ptr<AddressWords> ruledWords;
  std::unique_ptr<BlockWordIndex> wordIndex;
  std::unique_ptr<HitMatrix> hitMatrix;
  long blockCount = 0;
  bool matrixUsed = false;  // a block was counted into it: the next one clears it first
  int blockWordCount = 0;
  int fillNodeCount = 0;
  bool fillSaturating = false;  // the block's cells may pass the largest count a cell holds
  std::vector<std::int32_t> fillColumns;  // the address list of the node being counted
  // By address of the block: its word count's limit, as the matrix's cells are wide.
  std::vector<std::uint8_t> narrowLimits;
  std::vector<std::int16_t> wideLimits;
};
