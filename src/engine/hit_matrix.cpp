/*
 * Keeps the whole triangle in one zeroed block, and frees the old block before taking a new one.
 */
#include "engine/hit_matrix.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>

// The start of the row after the last: 4 rows give 6 cells.
std::uint64_t HitMatrix::CellCount(std::int32_t rows) { return rows <= 0 ? 0 : RowStart(rows); }

int HitMatrix::AllocateRows(std::int32_t rows) {
  FreeRows();
  if (rows < 0) return 0;
  const std::uint64_t count = CellCount(rows);
  constexpr std::uint64_t maxCells =
      static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(std::int16_t);
  if (count > maxCells) return 0;
  // One row or none needs no cells, so the pointer stays null on success and only the flag tells.
  if (count > 0) {
    cells.reset(new (std::nothrow) std::int16_t[static_cast<std::size_t>(count)]());
    if (!cells) return 0;
  }
  rowCount = rows;
  allocated = true;
  return 1;
}

void HitMatrix::FreeRows() {
  cells.reset();
  rowCount = 0;
  allocated = false;
}

void HitMatrix::ClearAll() {
  if (!cells) return;
  std::fill_n(cells.get(), static_cast<std::size_t>(CellCount(rowCount)), std::int16_t{0});
}
