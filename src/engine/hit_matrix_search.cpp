// The hit matrix's search: the matrix counts, for every pair of the block's addresses, the
// distinct words they share; the scan then hands every pair whose share of common words
// reaches the threshold to the run, row by row.

#include "engine/hit_matrix_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/address_dir.h"
#include "engine/address_source.h"
#include "engine/hit_limits.h"
#include "engine/rb_tree_node.h"
#include "engine/run_observer.h"

namespace {

// Adds 1 to the cell of every pair of addresses in the list of one word. The list is ascending,
// so a later entry q and an earlier entry p make the cell (q, p) of the lower triangle. The
// list is read once into `columns`, and each row takes its cells in one stretch. A cell that
// may pass the largest count it can hold stops there (kSaturating) rather than wrapping round
// to a negative count; only a block with addresses of more words than that needs the test.
template <bool kSaturating>
void CountSharedWord(HitMatrix& matrix, const XrLongList& addresses,
                     std::vector<std::int32_t>& columns) {
  columns.clear();
  for (const XrLongNode* p = addresses.GetLongList(); p; p = p->next.get()) {
    columns.push_back(p->value);
  }
  const std::size_t count = columns.size();
  for (std::size_t q = 1; q < count; ++q) {
    std::int16_t* row = matrix.Row(columns[q]);
    for (std::size_t p = 0; p < q; ++p) {
      std::int16_t& cell = row[columns[p]];
      if constexpr (kSaturating) {
        cell = static_cast<std::int16_t>(cell + (cell != kHitCellMost));
      } else {
        ++cell;
      }
    }
  }
}

// The cells of a row are sifted this many at a time: a stretch in which no pair can reach the
// threshold is passed over as a whole.
constexpr long kSiftStretch = 64;

// Whether some of the `count` cells of the row from `row` hold at least the lesser of the two
// addresses' limits. Written without an early exit so that the compiler can test many cells per
// instruction; with the count fixed at compile time it needs no loop tail either.
template <typename Count>
bool CellsMayMatch(const std::int16_t* row, const std::int16_t* limits, std::int16_t limitOfRow,
                   Count count) {
  std::uint16_t reached = 0;  // as wide as a cell, so that no lane has to be widened
  for (long j = 0; j < count; ++j) reached |= row[j] >= std::min(limitOfRow, limits[j]);
  return reached != 0;
}

// The same for the cells [start, end) of a row; a whole stretch takes the fixed-count form.
bool StretchMayMatch(const std::int16_t* row, const std::int16_t* limits, std::int16_t limitOfRow,
                     long start, long end) {
  if (end - start == kSiftStretch) {
    return CellsMayMatch(row + start, limits + start, limitOfRow,
                         std::integral_constant<long, kSiftStretch>());
  }
  return CellsMayMatch(row + start, limits + start, limitOfRow, end - start);
}

}  // namespace

HitMatrixSearch::HitMatrixSearch(const ExclusionList* excluded, const SearchScope& scope)
    : scope(scope), wordIndex(std::make_unique<BlockWordIndex>(excluded)) {}

HitMatrixSearch::~HitMatrixSearch() = default;

bool HitMatrixSearch::StartRun(long largestBlock) { return GrowHitMat(largestBlock); }

bool HitMatrixSearch::GrowHitMat(long rows) {
  hitMatrix = std::make_unique<HitMatrix>();
  if (hitMatrix->AllocateRows(static_cast<std::int32_t>(rows))) return true;
  hitMatrix.reset();
  scope.observer.Failed(RunFailure::kMatrixMemory);
  return false;
}

void HitMatrixSearch::BeginBlock(long count) {
  blockCount = count;
  if (matrixUsed && hitMatrix) hitMatrix->ClearAll();
  matrixUsed = true;
}

bool HitMatrixSearch::ReadAddress(AddressSource& source, std::int32_t index, int& wordCount) {
  return source.FetchWords(index, *wordIndex, wordCount);
}

void HitMatrixSearch::Free() {
  wordIndex->Free();
  hitMatrix.reset();
}

// Two addresses share at most as many words as the one with fewer has.
bool HitMatrixSearch::CellsMayOverflow() const {
  int above = 0;
  for (long i = 0; i < blockCount && above < 2; ++i) {
    above += scope.directory[static_cast<std::size_t>(i)].wordCount > kHitCellMost;
  }
  return above >= 2;
}

// Counts every word of the index into the matrix, then frees the index.
void HitMatrixSearch::Fill() {
  fillNodeCount = 0;
  fillSaturating = CellsMayOverflow();
  blockWordCount = NumNodes(wordIndex->Root());
  FillHitMat(wordIndex->Root());
  PrepareSiftLimits();
  wordIndex->Free();
}

void HitMatrixSearch::FillHitMat(RbTreeNode* node) {
  if (scope.stopRequested || !node) return;
  if (node->GetLeft() && !scope.stopRequested) FillHitMat(node->GetLeft());
  if (!scope.stopRequested) {
    if (fillSaturating) {
      CountSharedWord<true>(*hitMatrix, node->GetAdrList(), fillColumns);
    } else {
      CountSharedWord<false>(*hitMatrix, node->GetAdrList(), fillColumns);
    }
    ++fillNodeCount;
    if (fillNodeCount % 40 == 0 || fillNodeCount + 1 == blockWordCount) {
      scope.observer.PhaseProgress(RunPhase::kFillingMatrix,
                                   static_cast<float>(fillNodeCount) / blockWordCount);
    }
  }
  // Once stopped the count stands still, so the frames that unwind must not drain again.
  if (!scope.stopRequested && fillNodeCount % 35 == 0) {
    scope.observer.Yield();
    scope.observer.Drain();
  }
  // The drain may have stopped the run and freed the index: the node is not touched again.
  if (scope.stopRequested) return;
  if (node->GetRight()) FillHitMat(node->GetRight());
}

// For every address the limit of its own word count. Clamped to the cells' range, the sifting
// limits may let a stretch through that holds no pair, never hold one back.
void HitMatrixSearch::PrepareSiftLimits() {
  constexpr int cellMost = kHitCellMost;
  addressHitLimits.resize(static_cast<std::size_t>(std::max(blockCount, 0L)));
  for (long i = 0; i < blockCount; ++i) {
    const int limit = scope.limits.Needed(scope.directory[static_cast<std::size_t>(i)].wordCount);
    addressHitLimits[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::min(limit, cellMost));
  }
}

// Compares address i with every earlier address of the block, in order. Stretches of the row
// in which no cell reaches its pair's limit are passed over; every pair of the others is tested
// in full.
void HitMatrixSearch::ScanRow(long i) {
  const AddressDirNodeDynaArray& directory = scope.directory;
  const auto at = [](long index) { return static_cast<std::size_t>(index); };
  if (!IsKept(directory[at(i)])) return;
  const std::int16_t* row = hitMatrix->Row(static_cast<std::int32_t>(i));
  const std::int16_t* limits = addressHitLimits.data();
  for (long start = 0; start < i; start += kSiftStretch) {
    const long end = std::min(start + kSiftStretch, i);
    if (!StretchMayMatch(row, limits, limits[i], start, end)) continue;
    for (long j = start; j < end; ++j) {
      const int hits = row[j];
      if (!IsKept(directory[at(j)])) continue;
      const int fewer = std::min(directory[at(i)].wordCount, directory[at(j)].wordCount);
      if (hits < scope.limits.Needed(fewer)) continue;
      if (!scope.pairs.ReportPair(i, j, hits, fewer)) return;
    }
  }
}
