// Phases 2 and 3 of a block: the hit matrix counts, for every pair of the block's addresses,
// the distinct words they share; the scan then hands every pair whose share of common words
// reaches the threshold to the resolution, row by row.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/address_source.h"
#include "engine/duplicate_finder.h"
#include "engine/hit_matrix.h"
#include "engine/pair_ratio.h"
#include "engine/rb_tree_node.h"
#include "engine/run_observer.h"
#include "engine/words.h"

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

// The fewest shared words of `words` whose ratio reaches the threshold, or words + 1 when none
// does. The ratio never falls as the shared words grow, so the search starts near threshold
// times words and steps to the exact count from there: an address of very many words costs no
// more than one of a few.
int FewestHitsReaching(int words, double threshold) {
  int hits = static_cast<int>(std::clamp(threshold * words, 0.0, words + 1.0));
  while (hits > 0 && PairRatio(hits - 1, words) >= threshold) --hits;
  while (hits <= words && PairRatio(hits, words) < threshold) ++hits;
  return hits;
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

// The rows live in one allocation, so one failure tells that they could not be had.
void DuplicateFinder::GrowHitMat() {
  if (stopRequested) return;
  hitMatrix = std::make_unique<HitMatrix>();
  if (hitMatrix->AllocateRows(static_cast<std::int32_t>(BlockSize()))) return;
  hitMatrix.reset();
  observer.Failed(RunFailure::kMatrixMemory);
  stopRequested = 1;
}

// Two addresses share at most as many words as the one with fewer has.
bool DuplicateFinder::CellsMayOverflow() {
  const long n = Min(BlockSize(), addressesRemaining);
  int above = 0;
  for (long i = 0; i < n && above < 2; ++i) above += addressDirectory[i].wordCount > kHitCellMost;
  return above >= 2;
}

void DuplicateFinder::FillHitMat(RbTreeNode* node, int top) {
  if (top) {
    fillNodeCount = 0;
    fillSaturating = CellsMayOverflow();
  }
  if (stopRequested || !node) return;
  if (node->GetLeft() && !stopRequested) FillHitMat(node->GetLeft(), 0);
  if (!stopRequested) {
    if (fillSaturating) {
      CountSharedWord<true>(*hitMatrix, node->GetAdrList(), fillColumns);
    } else {
      CountSharedWord<false>(*hitMatrix, node->GetAdrList(), fillColumns);
    }
    ++fillNodeCount;
    if (fillNodeCount % 40 == 0 || fillNodeCount + 1 == blockWordCount) {
      observer.PhaseProgress(RunPhase::kFillingMatrix,
                             static_cast<float>(fillNodeCount) / blockWordCount);
    }
  }
  // Once stopped the count stands still, so the frames that unwind must not drain again.
  if (!stopRequested && fillNodeCount % 35 == 0) {
    observer.Yield();
    observer.Drain();
  }
  // The drain may have stopped the run and freed the index: the node is not touched again.
  if (stopRequested) return;
  if (node->GetRight()) FillHitMat(node->GetRight(), 0);
}

bool DuplicateFinder::IsCandidate(long index) {
  const AddressDirNode& entry = addressDirectory[index];
  return entry.holdsAddress && entry.duplicateOf < 0;
}

void DuplicateFinder::CheckMat() {
  const long n = Min(BlockSize(), addressesRemaining);
  if (stopRequested) return;
  observer.PhaseProgress(RunPhase::kFindingDuplicates, 0);
  PrepareHitLimits(n, options.threshold / 100.0);
  for (long i = 0; i < n && !stopRequested; ++i) {
    if (i % 25 == 0 || i + 1 == n) {
      observer.PhaseProgress(RunPhase::kFindingDuplicates, static_cast<float>(i + 1) / n);
    }
    if (i % 100 == 0) observer.Yield();
    if (options.wholeList) {
      ScanWholeListRow(i);
    } else {
      ScanRow(i);
    }
    // The reviewer may have stopped the run.
    if (stopRequested) return;
    observer.Drain();
    if (stopRequested) return;
  }
}

// For every word count m of the block, the fewest shared words whose ratio reaches the
// threshold, so that the scan compares counts instead of dividing for every pair; and for every
// address the limit of its own word count. More words never lower the limit, so the limit of a
// pair is the lesser of its two addresses' limits.
void DuplicateFinder::PrepareHitLimits(long n, double threshold) {
  int most = 0;
  for (long i = 0; i < n; ++i)
    most = std::max(most, static_cast<int>(addressDirectory[i].wordCount));
  hitLimits.assign(static_cast<size_t>(most) + 1, 0);
  for (int m = 0; m <= most; ++m) hitLimits[m] = FewestHitsReaching(m, threshold);
  // Clamped to the cells' range, the sifting limits may let a stretch through that holds no
  // pair, never hold one back.
  constexpr int cellMost = kHitCellMost;
  addressHitLimits.resize(static_cast<std::size_t>(std::max(n, 0L)));
  for (long i = 0; i < n; ++i) {
    const int limit = hitLimits[std::max(static_cast<int>(addressDirectory[i].wordCount), 0)];
    addressHitLimits[i] = static_cast<std::int16_t>(std::min(limit, cellMost));
  }
}

// Compares address i with every earlier address of the block, in order, handing each pair that
// reaches the threshold to the resolution, the lower record number first. The single-precision
// ratio against the double-precision threshold decides borderline pairs. Stretches of the row
// in which no cell reaches its pair's limit are passed over; every pair of the others is tested
// in full.
void DuplicateFinder::ScanRow(long i) {
  const std::int16_t* row = hitMatrix->Row(static_cast<std::int32_t>(i));
  const std::int16_t* limits = addressHitLimits.data();
  if (!IsCandidate(i)) return;
  for (long start = 0; start < i; start += kSiftStretch) {
    const long end = std::min(start + kSiftStretch, i);
    if (!StretchMayMatch(row, limits, limits[i], start, end)) continue;
    for (long j = start; j < end; ++j) {
      const int hits = row[j];
      if (!IsCandidate(j)) continue;
      const int fewer = std::min(addressDirectory[i].wordCount, addressDirectory[j].wordCount);
      if (hits < hitLimits[std::max(fewer, 0)]) continue;
      if (!ReportPair(i, j, hits, fewer)) return;
    }
  }
}

// Counts a pair of rows i and j (j < i) that reached the threshold and hands it to the
// resolution, the lower record number first. False when the row is over: the run was stopped
// (the reviewer's drains may have freed the matrix) or address i was removed.
bool DuplicateFinder::ReportPair(long i, long j, int hits, int fewer) {
  ++duplicatesFound;
  observer.DuplicateFound();
  if (stopRequested) return false;
  const bool inOrder = source.RecordNumber(static_cast<std::int32_t>(j)) <=
                       source.RecordNumber(static_cast<std::int32_t>(i));
  DupFound(inOrder ? j : i, inOrder ? i : j, PairRatio(hits, fewer));
  return !stopRequested && IsCandidate(i);
}
