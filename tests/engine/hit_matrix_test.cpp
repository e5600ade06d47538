/*
 * Exercises a triangular matrix of hit counts in which row r has r cells, for columns 0 to r - 1,
 * so row 0 is empty. Cells are written through SetCell and read back either through Cell or
 * through typed row pointers, in both cell widths, so the two ways of access check each other. The
 * remaining tests cover the cell count, clearing, failed allocation and reuse after release.
 */
#include "engine/hit_matrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// A value of its own for every cell, so that overlapping rows show; for narrow cells, as
// their own as a byte can tell.
int Mark(std::int32_t row, std::int32_t column, HitCells width) {
  // Row 3, column 2 gives 303, which a narrow cell stores as 303 % 251 = 52. Wide marks above
  // 32767 wrap in the cast, as 40001 to -25535, so the expected value wraps as the stored one
  // does.
  const int mark = row * 100 + column + 1;
  return width == HitCells::kNarrow ? mark % 251 : static_cast<std::int16_t>(mark);
}

// Cell must match the matrix's width, std::uint8_t for narrow and std::int16_t for wide, since the
// row is read through a raw pointer. A failed ASSERT leaves this helper but not the test that
// called it.
template <typename Cell>
void ExpectRowsHoldMarks(const HitMatrix& matrix) {
  for (std::int32_t row = 0; row < matrix.RowCount(); ++row) {
    const Cell* cells = matrix.Row<Cell>(row);
    for (std::int32_t column = 0; column < row; ++column) {
      ASSERT_EQ(cells[column], Mark(row, column, matrix.Width()))
          << "cell " << row << ", " << column;
    }
  }
}

void ExpectAllCells(const HitMatrix& matrix, int expected) {
  for (std::int32_t row = 0; row < matrix.RowCount(); ++row) {
    for (std::int32_t column = 0; column < row; ++column) {
      ASSERT_EQ(matrix.Cell(row, column), expected) << "cell " << row << ", " << column;
    }
  }
}

TEST(HitMatrix, NewMatrixHasNoRows) {
  HitMatrix matrix;
  EXPECT_FALSE(matrix.HasRows());
  EXPECT_EQ(matrix.RowCount(), 0);
}

TEST(HitMatrix, CellCountIsTheLowerTriangle) {
  struct Case {
    std::int32_t rows;
    std::uint64_t cells;
  };
  // The count is rows * (rows - 1) / 2, so 4 rows give 6, and a negative count gives 0. The
  // largest row count needs the 64-bit result.
  for (const Case& row : {Case{-3, 0}, Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{4, 6},
                          Case{500, 124750}, Case{1000, 499500}, Case{30000, 449985000},
                          Case{std::numeric_limits<std::int32_t>::max(), 2305843005992468481ull}}) {
    SCOPED_TRACE(row.rows);
    EXPECT_EQ(HitMatrix::CellCount(row.rows), row.cells);
  }
}

TEST(HitMatrix, AllocatedCellsStartAtZeroAndAreTheirOwn) {
  for (const HitCells width : {HitCells::kWide, HitCells::kNarrow}) {
    // Zero rows is a successful allocation too: HasRows is then true although RowCount is 0.
    for (std::int32_t rows : {0, 1, 2, 3, 4, 37, 1000}) {
      SCOPED_TRACE(testing::Message()
                   << rows << (width == HitCells::kNarrow ? " narrow" : " wide"));
      HitMatrix matrix;
      ASSERT_EQ(matrix.AllocateRows(rows, width), 1);
      EXPECT_TRUE(matrix.HasRows());
      EXPECT_EQ(matrix.RowCount(), rows);
      EXPECT_EQ(matrix.Width(), width);
      ExpectAllCells(matrix, 0);
      // All cells are written before the first is read back, so a row that shares storage with a
      // later one has lost its marks by then.
      for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < row; ++column)
          matrix.SetCell(row, column, Mark(row, column, width));
      }
      if (width == HitCells::kNarrow) {
        ExpectRowsHoldMarks<std::uint8_t>(matrix);
      } else {
        ExpectRowsHoldMarks<std::int16_t>(matrix);
      }
    }
  }
}

TEST(HitMatrix, ClearAllSetsEveryCellToZero) {
  HitMatrix matrix;
  ASSERT_EQ(matrix.AllocateRows(50), 1);
  for (std::int32_t row = 1; row < 50; ++row) {
    for (std::int32_t column = 0; column < row; ++column) matrix.SetCell(row, column, 3);
  }
  ExpectAllCells(matrix, 3);
  matrix.ClearAll();
  ExpectAllCells(matrix, 0);
  EXPECT_EQ(matrix.RowCount(), 50);
}

TEST(HitMatrix, AllocationFailureIsReportedAndLeavesNoRows) {
  struct Case {
    const char* name;
    std::int32_t rows;
  };
  for (const Case& row :
       {Case{"more cells than memory can hold", std::numeric_limits<std::int32_t>::max()},
        Case{"negative row count", -1}}) {
    SCOPED_TRACE(row.name);
    HitMatrix matrix;
    // Rows exist before the failing call, so the checks after it show that a failure also drops
    // what was there.
    ASSERT_EQ(matrix.AllocateRows(4), 1);
    EXPECT_EQ(matrix.AllocateRows(row.rows), 0);
    EXPECT_FALSE(matrix.HasRows());
    EXPECT_EQ(matrix.RowCount(), 0);
    matrix.ClearAll();  // harmless without rows
    EXPECT_EQ(matrix.AllocateRows(3), 1) << "a later allocation works again";
    ExpectAllCells(matrix, 0);
  }
}

TEST(HitMatrix, FreeRowsAndReallocateGiveAFreshMatrix) {
  HitMatrix matrix;
  ASSERT_EQ(matrix.AllocateRows(5), 1);
  // A value left over from the old matrix would show in the zero check after the second
  // allocation.
  matrix.SetCell(4, 3, 7);
  matrix.FreeRows();
  EXPECT_FALSE(matrix.HasRows());
  EXPECT_EQ(matrix.RowCount(), 0);
  ASSERT_EQ(matrix.AllocateRows(6), 1);
  EXPECT_EQ(matrix.RowCount(), 6);
  ExpectAllCells(matrix, 0);
}

}  // namespace
