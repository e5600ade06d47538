#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

// The most shared words a cell holds: a pair that shares more counts as sharing this many.
inline constexpr std::int16_t kHitCellMost = INT16_MAX;

// The width of a matrix's cells. A byte holds up to 255 shared words, all that a block needs
// unless two of its addresses have more words than that: such a matrix takes half the memory,
// and a row's scan reads half as much.
enum class HitCells { kNarrow, kWide };
inline constexpr int kNarrowCellMost = UINT8_MAX;

// The hit matrix of a run: for every pair of addresses of a block, the number of distinct words
// they share. Row r holds the cells (r, 0) to (r, r - 1): only the lower triangle exists, and a
// pair is always addressed with the higher number as the row. All rows live in one block of
// memory taken with AllocateRows, which reports a failure instead of throwing so that the run
// can tell the user; the counting and the comparisons are left to the run. The cells are
// std::uint8_t (HitCells::kNarrow) or std::int16_t (kWide); a caller asks for the rows as the
// type of the matrix's width.
class HitMatrix {
 public:
  HitMatrix() = default;
  HitMatrix(const HitMatrix&) = delete;
  HitMatrix& operator=(const HitMatrix&) = delete;

  // Frees any rows held, then makes rows rows of cells of that width with every cell 0. 1, or
  // 0 when the memory cannot be had (or rows is negative): then the matrix has no rows.
  int AllocateRows(std::int32_t rows, HitCells width = HitCells::kWide);
  void FreeRows();
  bool HasRows() const { return allocated; }
  std::int32_t RowCount() const { return rowCount; }
  HitCells Width() const { return width; }

  // Sets every cell of every row to 0.
  void ClearAll();

  // The cells of row r, r below RowCount(); row 0 has none. Inline: the filling of the matrix
  // asks for millions of cells.
  template <typename Cell>
  Cell* Row(std::int32_t row) {
    return const_cast<Cell*>(std::as_const(*this).Row<Cell>(row));
  }
  template <typename Cell>
  const Cell* Row(std::int32_t row) const {
    assert(allocated && row >= 0 && row < rowCount);
    if constexpr (std::is_same_v<Cell, std::uint8_t>) {
      assert(width == HitCells::kNarrow);
      return narrow.get() + RowStart(row);
    } else {
      static_assert(std::is_same_v<Cell, std::int16_t>);
      assert(width == HitCells::kWide);
      return wide.get() + RowStart(row);
    }
  }

  // The count in cell (row, column), column below row, whatever the width.
  int Cell(std::int32_t row, std::int32_t column) const {
    assert(column >= 0 && column < row);
    return width == HitCells::kNarrow ? Row<std::uint8_t>(row)[column]
                                      : Row<std::int16_t>(row)[column];
  }
  void SetCell(std::int32_t row, std::int32_t column, int count) {
    assert(column >= 0 && column < row);
    if (width == HitCells::kNarrow) {
      Row<std::uint8_t>(row)[column] = static_cast<std::uint8_t>(count);
    } else {
      Row<std::int16_t>(row)[column] = static_cast<std::int16_t>(count);
    }
  }

  // The number of cells of a matrix of rows rows: rows * (rows - 1) / 2.
  static std::uint64_t CellCount(std::int32_t rows);

 private:
  // Rows 0 to row - 1 hold 0 + 1 + ... + (row - 1) cells before row starts.
  static std::uint64_t RowStart(std::int32_t row) {
    const auto r = static_cast<std::uint64_t>(row);
    return r * (r - 1) / 2;
  }

  std::unique_ptr<std::uint8_t[]> narrow;
  std::unique_ptr<std::int16_t[]> wide;
  HitCells width = HitCells::kWide;
  std::int32_t rowCount = 0;
  bool allocated = false;
};
