/*
 * Pins the block size picked from the free memory: 500 below a boundary of bytes, 1000 from it up.
 */
#include "engine/thousand_unit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ThousandUnit, StartUpChoiceFollowsTheFreeMemory) {
  constexpr std::uint64_t megabyte = 1024 * 1024;
  struct Case {
    std::uint64_t freeBytes;
    std::int32_t blockSize;
  };
  // The boundary is 7.5 MB, 7,864,320 bytes, itself included; 16 GB needs the 64-bit count.
  for (const Case& row : {Case{0, 500}, Case{7 * megabyte, 500}, Case{15 * megabyte / 2 - 1, 500},
                          Case{15 * megabyte / 2, 1000}, Case{8 * megabyte, 1000},
                          Case{std::uint64_t{16} << 30, 1000}}) {
    SCOPED_TRACE(row.freeBytes);
    EXPECT_EQ(ThousandUnitForFreeMemory(row.freeBytes), row.blockSize);
  }
}

}  // namespace
