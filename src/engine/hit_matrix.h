#pragma once

#include <cassert>
#include <cstdint>
#include <memory>

// The most shared words a cell holds: a pair that shares more counts as sharing this many.
inline constexpr std::int16_t kHitCellMost = INT16_MAX;

// The hit matrix of a run: for every pair of addresses of a block, the number of distinct words
// they share. Row r holds the cells (r, 0) to (r, r - 1): only the lower triangle exists, and a
// pair is always addressed with the higher number as the row. All rows live in one block of
// memory taken with AllocateRows, which reports a failure instead of throwing so that the run
// can tell the user; the counting and the comparisons are left to the run.
class HitMatrix {
 public:
  HitMatrix() = default;
  HitMatrix(const HitMatrix&) = delete;
  HitMatrix& operator=(const HitMatrix&) = delete;

  // Frees any rows held, then makes rows rows with every cell 0. 1, or 0 when the memory
  // cannot be had (or rows is negative): then the matrix has no rows.
  int AllocateRows(std::int32_t rows);
  void FreeRows();
  bool HasRows() const { return allocated; }
  std::int32_t RowCount() const { return rowCount; }

  // Sets every cell of every row to 0.
  void ClearAll();

  // The cells of row r, r below RowCount(); row 0 has none. Inline: the filling of the matrix
  // asks for millions of cells.
  std::int16_t* Row(std::int32_t row) {
    assert(allocated && row >= 0 && row < rowCount);
    return cells.get() + RowStart(row);
  }
  const std::int16_t* Row(std::int32_t row) const {
    assert(allocated && row >= 0 && row < rowCount);
    return cells.get() + RowStart(row);
  }

  // Cell (row, column), column below row.
  std::int16_t& Cell(std::int32_t row, std::int32_t column) {
    assert(column >= 0 && column < row);
    return Row(row)[column];
  }
  std::int16_t Cell(std::int32_t row, std::int32_t column) const {
    assert(column >= 0 && column < row);
    return Row(row)[column];
  }

  // The number of cells of a matrix of rows rows: rows * (rows - 1) / 2.
  static std::uint64_t CellCount(std::int32_t rows);

 private:
  // Rows 0 to row - 1 hold 0 + 1 + ... + (row - 1) cells before row starts.
  static std::uint64_t RowStart(std::int32_t row) {
    const auto r = static_cast<std::uint64_t>(row);
    return r * (r - 1) / 2;
  }

  std::unique_ptr<std::int16_t[]> cells;
  std::int32_t rowCount = 0;
  bool allocated = false;
};
