/*
 * Manages one zeroed allocation for a triangular count matrix: at most one of the two cell arrays
 * is held, and a failed request leaves neither.
 */
#include "engine/hit_matrix.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>

// Four rows take 4 * 3 / 2 = 6 cells; a negative count would become huge once unsigned.
std::uint64_t HitMatrix::CellCount(std::int32_t rows) { return rows <= 0 ? 0 : RowStart(rows); }

namespace {

// `count` cells of 0 into `cells`; false when the memory cannot be had.
template <typename Cell>
bool Allocate(std::unique_ptr<Cell[]>& cells, std::uint64_t count) {
  constexpr std::uint64_t maxCells =
      static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(Cell);
  // Keeps the cast to size_t below from cutting the count short where size_t has 32 bits.
  if (count > maxCells) return false;
  if (count > 0) cells.reset(new (std::nothrow) Cell[static_cast<std::size_t>(count)]());
  return count == 0 || cells;
}

}  // namespace

int HitMatrix::AllocateRows(std::int32_t rows, HitCells cellWidth) {
  FreeRows();
  if (rows < 0) return 0;
  const std::uint64_t count = CellCount(rows);
  if (!(cellWidth == HitCells::kNarrow ? Allocate(narrow, count) : Allocate(wide, count))) {
    return 0;
  }
  width = cellWidth;
  rowCount = rows;
  // Needed as a flag because 0 or 1 rows succeed with both pointers null.
  allocated = true;
  return 1;
}

void HitMatrix::FreeRows() {
  narrow.reset();
  wide.reset();
  rowCount = 0;
  allocated = false;
}

void HitMatrix::ClearAll() {
  const auto count = static_cast<std::size_t>(CellCount(rowCount));
  if (narrow) std::fill_n(narrow.get(), count, std::uint8_t{0});
  if (wide) std::fill_n(wide.get(), count, std::int16_t{0});
}
