/*
 * Checks the growing array of address entries: how far it grows, what new entries hold and what
 * happens when growth fails. Grow returns 1 or 0, while indexing past the end grows the array by
 * itself, so a plain read or write can change Count. When memory cannot be had, indexing still
 * yields an entry, a spare one outside the array, and the count and contents stay as they were.
 */
#include "engine/address_dir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// More entries than any address space holds: the growth must fail.
constexpr std::size_t unreachableIndex = std::size_t{1} << 56;

// The default is -1 and not 0 because 0 is a usable entry number, as a test below stores it in
// duplicateOf.
void ExpectDefault(const AddressDirNode& entry) {
  EXPECT_EQ(entry.wordCount, 0);
  EXPECT_EQ(entry.duplicateOf, -1);
  EXPECT_TRUE(entry.holdsAddress);
}

TEST(AddressDirectory, NewEntryIsKeptAndEmpty) { ExpectDefault(AddressDirNode()); }

TEST(AddressDirectory, GrowMakesRoomForTheIndexOrOneMore) {
  struct Case {
    std::size_t countBefore;  // reached by a first Grow(countBefore - 1), 0 for a new array
    std::size_t index;
    // Always the larger of index and countBefore, plus one: 5 grown for 9 gives 10, but 5 grown
    // for 2 still gives 6.
    std::size_t countAfter;
  };
  for (const Case& row : {Case{0, 0, 1}, Case{0, 4, 5}, Case{5, 2, 6}, Case{5, 5, 6},
                          Case{5, 9, 10}, Case{1000, 999, 1001}}) {
    SCOPED_TRACE(std::to_string(row.countBefore) + " grown for " + std::to_string(row.index));
    AddressDirNodeDynaArray directory;
    // Without this guard a countBefore of 0 would wrap to the largest index.
    if (row.countBefore > 0) {
      ASSERT_EQ(directory.Grow(row.countBefore - 1), 1);
    }
    ASSERT_EQ(directory.Count(), row.countBefore);
    EXPECT_EQ(directory.Grow(row.index), 1);
    EXPECT_EQ(directory.Count(), row.countAfter);
    for (std::size_t i = 0; i < row.countAfter; ++i) ExpectDefault(directory[i]);
  }
}

TEST(AddressDirectory, AccessBeyondTheEndGrowsAndKeepsEntries) {
  AddressDirNodeDynaArray directory;
  EXPECT_EQ(directory.Count(), 0u);
  directory[0].duplicateOf = 17;
  directory[1].wordCount = 4;
  directory[1].duplicateOf = 0;
  EXPECT_EQ(directory.Count(), 2u);
  // Jumps from 2 entries to 7, so entries 2 to 5 come into being without being touched and must
  // hold the defaults.
  directory[6].wordCount = 9;
  EXPECT_EQ(directory.Count(), 7u);
  EXPECT_EQ(directory[0].duplicateOf, 17);
  EXPECT_EQ(directory[1].wordCount, 4);
  EXPECT_EQ(directory[1].duplicateOf, 0);
  EXPECT_EQ(directory[6].wordCount, 9);
  for (std::size_t i = 2; i < 6; ++i) ExpectDefault(directory[i]);
}

TEST(AddressDirectory, EntriesWithinTheCountAreDistinct) {
  AddressDirNodeDynaArray directory;
  ASSERT_EQ(directory.Grow(9), 1);
  for (std::size_t i = 0; i < 10; ++i) {
    // Entry 3 gets 300 and 6, a pair no other entry has, so two indexes sharing storage would show
    // in the second loop.
    directory[i].wordCount = static_cast<std::int32_t>(i * 100);
    directory[i].duplicateOf = static_cast<std::int32_t>(9 - i);
  }
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(directory[i].wordCount, std::int32_t(i * 100)) << i;
    EXPECT_EQ(directory[i].duplicateOf, std::int32_t(9 - i)) << i;
  }
  EXPECT_EQ(directory.Count(), 10u);
}

TEST(AddressDirectory, FailedGrowthChangesNothingAndHandsOutASpareEntry) {
  AddressDirNodeDynaArray directory;
  ASSERT_EQ(directory.Grow(2), 1);
  directory[1].wordCount = 5;

  EXPECT_EQ(directory.Grow(unreachableIndex), 0);
  EXPECT_EQ(directory.Count(), 3u);

  AddressDirNode& spare = directory[unreachableIndex];
  EXPECT_EQ(directory.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(&spare, &directory[i]) << i;
  EXPECT_EQ(&directory[unreachableIndex + 1], &spare) << "all unreachable indexes share it";
  // Fills the spare with values unlike the defaults, so that the checks below would notice if they
  // leaked into entry 1 or into entries made later.
  spare.duplicateOf = 2;
  spare.wordCount = 8;
  spare.holdsAddress = false;

  EXPECT_EQ(directory[1].wordCount, 5);
  directory[4].wordCount = 3;  // a later growth still makes default entries
  EXPECT_EQ(directory.Count(), 5u);
  ExpectDefault(directory[3]);
  EXPECT_EQ(directory[4].duplicateOf, -1);
}

}  // namespace
