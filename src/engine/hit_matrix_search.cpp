// The hit matrix's search: the matrix counts, for every pair of the block's addresses, the
// distinct words they share; the scan then hands every pair whose share of common words
// reaches the threshold to the run, row by row.

#include "engine/hit_matrix_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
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
template <typename Cell, bool kSaturating>
void CountSharedWord(HitMatrix& matrix, const std::vector<std::int32_t>& columns) {
  const std::size_t count = columns.size();
  for (std::size_t q = 1; q < count; ++q) {
    Cell* row = matrix.Row<Cell>(columns[q]);
    for (std::size_t p = 0; p < q; ++p) {
      Cell& cell = row[columns[p]];
      if constexpr (kSaturating) {
        cell = static_cast<Cell>(cell + (cell != kHitCellMost));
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
template <typename Cell, typename Count>
bool CellsMayMatch(const Cell* row, const Cell* limits, Cell limitOfRow, Count count) {
  // As wide as a cell, so that no lane has to be widened.
  std::make_unsigned_t<Cell> reached = 0;
  for (long j = 0; j < count; ++j) reached |= row[j] >= std::min(limitOfRow, limits[j]);
  return reached != 0;
}

// The same for the cells [start, end) of a row; a whole stretch takes the fixed-count form.
template <typename Cell>
bool StretchMayMatch(const Cell* row, const Cell* limits, Cell limitOfRow, long start, long end) {
  if (end - start == kSiftStretch) {
    return CellsMayMatch(row + start, limits + start, limitOfRow,
                         std::integral_constant<long, kSiftStretch>());
  }
  return CellsMayMatch(row + start, limits + start, limitOfRow, end - start);
}

}  // namespace

HitMatrixSearch::HitMatrixSearch(const ExclusionList* excluded, const SearchScope& scope)
    : scope(scope),
      excluded(excluded),
      ruled(BlockWordRules::Apply(scope.rules)),
      wordRules(scope.rules),
      wordIndex(std::make_unique<BlockWordIndex>(excluded)) {}

HitMatrixSearch::~HitMatrixSearch() = default;

bool HitMatrixSearch::StartRun(long largestBlock) { return GrowHitMat(largestBlock); }

// The narrow cells serve nearly every block, so the run asks first for what they take.
bool HitMatrixSearch::GrowHitMat(long rows) {
  hitMatrix = std::make_unique<HitMatrix>();
  if (hitMatrix->AllocateRows(static_cast<std::int32_t>(rows), HitCells::kNarrow)) return true;
  hitMatrix.reset();
  scope.observer.Failed(RunFailure::kMatrixMemory);
  return false;
}

void HitMatrixSearch::BeginBlock(long count) {
  blockCount = count;
  if (matrixUsed && hitMatrix) hitMatrix->ClearAll();
  matrixUsed = true;
  if (ruled) ruledWords = std::make_unique<AddressWords>(excluded);
}

bool HitMatrixSearch::ReadAddress(AddressSource& source, std::int32_t index, int& wordCount) {
  if (!ruledWords) return source.FetchWords(index, *wordIndex, wordCount);
  if (!source.FetchWords(index, *ruledWords, wordCount)) return false;
  ruledWords->EndAddress();
  return true;
}

void HitMatrixSearch::EndReading(AddressDirNodeDynaArray& directory) {
  if (!ruledWords) return;
  ruledWords->EndReading();
  wordRules.ApplyTo(*ruledWords, directory);
}

bool HitMatrixSearch::SharedWords(long a, long b, std::vector<std::string_view>& words) const {
  if (!ruledWords) return false;
  SharedWordsAsRead(*ruledWords, static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), words);
  return true;
}

void HitMatrixSearch::Free() {
  wordIndex->Free();
  ruledWords.reset();
  wordRules.Clear();
  hitMatrix.reset();
}

// Two addresses share at most as many words as the one with fewer has.
bool HitMatrixSearch::CellsMayPass(int most) const {
  int above = 0;
  for (long i = 0; i < blockCount && above < 2; ++i) {
    above += scope.directory[static_cast<std::size_t>(i)].wordCount > most;
  }
  return above >= 2;
}

// A block whose pairs may share more words than a byte holds needs the wide cells, for this
// block and the ones after it. Memory that runs out then ends the run as it does elsewhere.
void HitMatrixSearch::WidenCellsIfNeeded() {
  if (hitMatrix->Width() == HitCells::kWide || !CellsMayPass(kNarrowCellMost)) return;
  const std::int32_t rows = hitMatrix->RowCount();
  if (!hitMatrix->AllocateRows(rows, HitCells::kWide)) throw std::bad_alloc();
}

// Counts every word of the index into the matrix, then frees the index.
void HitMatrixSearch::Fill() {
  fillNodeCount = 0;
  WidenCellsIfNeeded();
  fillSaturating = CellsMayPass(kHitCellMost);
  if (ruledWords) {
    FillFromRuledWords();
  } else {
    blockWordCount = NumNodes(wordIndex->Root());
    FillHitMat(wordIndex->Root());
  }
  // A stop during the count has freed the matrix and the index.
  if (scope.stopRequested) return;
  PrepareSiftLimits();
  wordIndex->Free();
}

void HitMatrixSearch::CountColumns() {
  if (hitMatrix->Width() == HitCells::kNarrow) {
    CountSharedWord<std::uint8_t, false>(*hitMatrix, fillColumns);
  } else if (fillSaturating) {
    CountSharedWord<std::int16_t, true>(*hitMatrix, fillColumns);
  } else {
    CountSharedWord<std::int16_t, false>(*hitMatrix, fillColumns);
  }
  ++fillNodeCount;
  ShowFillProgress();
}

void HitMatrixSearch::ShowFillProgress() {
  if (fillNodeCount % 40 == 0 || fillNodeCount + 1 == blockWordCount) {
    scope.observer.PhaseProgress(RunPhase::kFillingMatrix,
                                 static_cast<float>(fillNodeCount) / blockWordCount);
  }
}

// Each word's addresses, ascending, from one counting sort of the block's words by word.
void HitMatrixSearch::FillFromRuledWords() {
  const AddressWords& words = *ruledWords;
  std::vector<std::uint32_t> firstOf(static_cast<std::size_t>(words.numbers.Count()) + 1, 0);
  for (const std::uint32_t word : words.words) ++firstOf[word + 1];
  for (std::size_t w = 1; w < firstOf.size(); ++w) firstOf[w] += firstOf[w - 1];
  std::vector<std::int32_t> listed(words.words.size());
  std::vector<std::uint32_t> next(firstOf.begin(), firstOf.end() - 1);
  for (std::int32_t address = 0; address < words.AddressCount(); ++address) {
    for (std::uint32_t k = words.starts[address]; k < words.starts[address + 1]; ++k) {
      listed[next[words.words[k]]++] = address;
    }
  }
  blockWordCount = static_cast<int>(words.numbers.Count());
  for (std::uint32_t word = 0; word < words.numbers.Count() && !scope.stopRequested; ++word) {
    fillColumns.assign(listed.begin() + firstOf[word], listed.begin() + firstOf[word + 1]);
    CountColumns();
    if (fillNodeCount % 35 == 0) {
      scope.observer.Yield();
      scope.observer.Drain();
    }
  }
}

void HitMatrixSearch::FillHitMat(RbTreeNode* node) {
  if (scope.stopRequested || !node) return;
  if (node->GetLeft() && !scope.stopRequested) FillHitMat(node->GetLeft());
  if (!scope.stopRequested) {
    fillColumns.clear();
    for (const XrLongNode* p = node->GetAdrList().GetLongList(); p; p = p->next.get()) {
      fillColumns.push_back(p->value);
    }
    CountColumns();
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

// For every address the limit of its own word count, in cells of the matrix's width. Clamped
// to the cells' range, the sifting limits may let a stretch through that holds no pair, never
// hold one back.
void HitMatrixSearch::PrepareSiftLimits() {
  if (hitMatrix->Width() == HitCells::kNarrow) {
    PrepareSiftLimits(narrowLimits, kNarrowCellMost);
  } else {
    PrepareSiftLimits(wideLimits, kHitCellMost);
  }
}

template <typename Cell>
void HitMatrixSearch::PrepareSiftLimits(std::vector<Cell>& limits, int cellMost) {
  limits.resize(static_cast<std::size_t>(std::max(blockCount, 0L)));
  for (long i = 0; i < blockCount; ++i) {
    const int limit = scope.limits.Needed(scope.directory[static_cast<std::size_t>(i)].wordCount);
    limits[static_cast<std::size_t>(i)] = static_cast<Cell>(std::min(limit, cellMost));
  }
}

void HitMatrixSearch::ScanRow(long i) {
  if (!IsKept(scope.directory[static_cast<std::size_t>(i)])) return;
  if (hitMatrix->Width() == HitCells::kNarrow) {
    ScanRowOf(i, narrowLimits);
  } else {
    ScanRowOf(i, wideLimits);
  }
}

// Compares address i with every earlier address of the block, in order. Stretches of the row
// in which no cell reaches its pair's limit are passed over; every pair of the others is tested
// in full.
template <typename Cell>
void HitMatrixSearch::ScanRowOf(long i, const std::vector<Cell>& limitOf) {
  const AddressDirNodeDynaArray& directory = scope.directory;
  const auto at = [](long index) { return static_cast<std::size_t>(index); };
  const Cell* row = hitMatrix->Row<Cell>(static_cast<std::int32_t>(i));
  const Cell* limits = limitOf.data();
  for (long start = 0; start < i; start += kSiftStretch) {
    const long end = std::min(start + kSiftStretch, i);
    if (!StretchMayMatch(row, limits, limits[i], start, end)) continue;
    for (long j = start; j < end; ++j) {
      const int hits = row[j];
      if (!IsKept(directory[at(j)])) continue;
      const int fewer = std::min(directory[at(i)].wordCount, directory[at(j)].wordCount);
      if (hits < scope.limits.Needed(fewer)) continue;
      if (!wordRules.NumbersAgree(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j))) {
        continue;
      }
      if (!scope.pairs.ReportPair(i, j, hits, fewer)) return;
    }
  }
}
