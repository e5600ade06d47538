#include "engine/hit_matrix.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>

std::uint64_t HitMatrix::CellCount(std::int32_t rows) { return rows <= 0 ? 0 : RowStart(rows); }

// Rows 0 to row - 1 hold 0 + 1 + ... + (row - 1) cells before row starts.
std::uint64_t HitMatrix::RowStart(std::int32_t row) {
  const auto r = static_cast<std::uint64_t>(row);
  return r * (r - 1) / 2;
}

int HitMatrix::AllocateRows(std::int32_t rows) {
  FreeRows();
  if (rows < 0) return 0;
  const std::uint64_t count = CellCount(rows);
  constexpr std::uint64_t maxCells =
      static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(std::int16_t);
  if (count > maxCells) return 0;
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

std::int16_t* HitMatrix::Row(std::int32_t row) {
  return const_cast<std::int16_t*>(std::as_const(*this).Row(row));
}

const std::int16_t* HitMatrix::Row(std::int32_t row) const {
  assert(allocated && row >= 0 && row < rowCount);
  return cells.get() + RowStart(row);
}

std::int16_t& HitMatrix::Cell(std::int32_t row, std::int32_t column) {
  assert(column >= 0 && column < row);
  return Row(row)[column];
}

std::int16_t HitMatrix::Cell(std::int32_t row, std::int32_t column) const {
  assert(column >= 0 && column < row);
  return Row(row)[column];
}
