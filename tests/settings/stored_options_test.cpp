// The options file as values: what a front end reads into and writes from StoredOptions.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings/stored_options.h"
#include "support/temp_folder_test.h"

namespace {

using StoredOptionsTest = TempFolderTest;

// Every number here differs from the fallback listed for it in the range test below, so a value
// that was replaced or never read cannot pass for one that was.
StoredOptions Changed() {
  StoredOptions o;
  o.run.threshold = 73;
  o.run.layout = SizeStatusType::ST_CONST;
  o.run.linesPerAddress = 4;
  o.run.removalMode = DupPrefMode::DP_KEEP_HIGHEST;
  o.wantsDel = o.allowDel = o.allowUndel = 1;
  o.saveOnExit = 0;
  return o;
}

TEST_F(StoredOptionsTest, WritesEveryNumberLittleEndianThenTheFieldListsGiven) {
  const std::vector<std::string> fields{"NAME", "ZIP"};
  ASSERT_TRUE(WriteStoredOptions(Path("a.cfg"), Changed(), &fields, nullptr));
  // The threshold 73 is 0x49, so it is stored as 49 00. The lengths are given because the text
  // holds zero bytes, at which a plain literal would end. The field list is its count in two
  // bytes, then each name with a line feed: 2 + 5 + 4 = 11 bytes. The null sort list adds no bytes
  // at all.
  EXPECT_EQ(Read("a.cfg"), std::string("\x49\0\x02\0\x04\0\x02\0\x01\0\x01\0\x01\0\0\0", 16) +
                               std::string("\x02\0NAME\nZIP\n", 11));
}

TEST_F(StoredOptionsTest, ReadingGivesBackWhatWasWrittenAndSaysHowManyNumbersItHeld) {
  const std::vector<std::string> fields{"NAME", "ZIP"}, sorts{"ZIP"};
  ASSERT_TRUE(WriteStoredOptions(Path("a.cfg"), Changed(), &fields, &sorts));
  // Reading starts from fresh options rather than Changed(), so the values compared below can only
  // come from the file.
  StoredOptions read;
  EXPECT_EQ(ReadStoredOptions(Path("a.cfg"), read), kStoredNumbers);
  EXPECT_EQ(read.run.threshold, 73);
  EXPECT_EQ(read.run.layout, SizeStatusType::ST_CONST);
  EXPECT_EQ(read.run.linesPerAddress, 4);
  EXPECT_EQ(read.run.removalMode, DupPrefMode::DP_KEEP_HIGHEST);
  EXPECT_EQ(read.allowUndel, 1);
  EXPECT_EQ(read.saveOnExit, 0);
  EXPECT_EQ(read.selectedFields, fields);
  EXPECT_EQ(read.sortFields, sorts);
}

TEST_F(StoredOptionsTest, AFileThatEndsEarlyLeavesTheRestAndAMissingOneIsNotRead) {
  Write("short.cfg", std::string("\x1E\0\x01", 3));  // a threshold of 30, then half a number
  // The options start out changed, so a number the file does not reach can be seen to keep its
  // value instead of going back to a default.
  StoredOptions read = Changed();
  // Only whole numbers count: the single byte left over is dropped, and the layout stays as it
  // was.
  EXPECT_EQ(ReadStoredOptions(Path("short.cfg"), read), 1);
  EXPECT_EQ(read.run.threshold, 30);
  EXPECT_EQ(read.run.layout, SizeStatusType::ST_CONST);
  EXPECT_EQ(read.saveOnExit, 0);
  // A missing file gives no value, which a caller can tell from a count of numbers read.
  EXPECT_FALSE(ReadStoredOptions(Path("none.cfg"), read).has_value());
  // Writing does not create a missing folder, it reports failure.
  EXPECT_FALSE(WriteStoredOptions(Path("no-folder/a.cfg"), read, nullptr, nullptr));
}

// Each number's range: its ends are read as stored, one step beyond either gives the option's
// default and is told, with the value that was stored.
TEST_F(StoredOptionsTest, ANumberOutOfItsRangeGivesTheDefaultAndIsTold) {
  struct Case {
    StoredNumber which;
    int lowest, highest, fallback;
  } cases[] = {
      {StoredNumber::kThreshold, 0, 100, 50},
      {StoredNumber::kKindOfInput, NumberOf(SizeStatusType::ST_DYNA),
       NumberOf(SizeStatusType::ST_DBF), NumberOf(SizeStatusType::ST_DBF)},
      {StoredNumber::kLinesPerAddress, 0, 32767, 0},
      {StoredNumber::kRemovalMode, NumberOf(DupPrefMode::DP_MANUAL),
       NumberOf(DupPrefMode::DP_KEEP_LOWEST), NumberOf(DupPrefMode::DP_MANUAL)},
      {StoredNumber::kWantsDel, 0, 1, 0},
      {StoredNumber::kAllowDel, 0, 1, 0},
      {StoredNumber::kAllowUndel, 0, 1, 0},
      {StoredNumber::kSaveOnExit, 0, 1, 1},
  };
  // The array stands in the order of the file, and StoredNumber serves as the index into it. A new
  // number has to take the same place in both.
  const auto numberAt = [](const StoredOptions& o, StoredNumber which) {
    const int values[kStoredNumbers] = {o.run.threshold,
                                        NumberOf(o.run.layout),
                                        o.run.linesPerAddress,
                                        NumberOf(o.run.removalMode),
                                        o.wantsDel,
                                        o.allowDel,
                                        o.allowUndel,
                                        o.saveOnExit};
    return values[static_cast<int>(which)];
  };
  for (const Case& c : cases) {
    const int at = static_cast<int>(c.which);
    // For the threshold these are -1, 0, 100 and 101.
    for (const int stored : {c.lowest - 1, c.lowest, c.highest, c.highest + 1}) {
      // This drops only 32768, one above the highest lines per address; in two signed bytes it
      // would come back as -32768.
      if (stored > 32767) continue;  // beyond what two bytes hold
      SCOPED_TRACE(testing::Message() << "number " << at << " stored as " << stored);
      const bool inRange = stored >= c.lowest && stored <= c.highest;
      std::string bytes;
      StoredOptions read = Changed();
      for (int k = 0; k < kStoredNumbers; ++k) {
        // The other seven numbers keep their values from Changed(), all in range, so at most the
        // number under test can be told.
        const int value = k == at ? stored : numberAt(read, static_cast<StoredNumber>(k));
        // Low byte first, in two's complement: 100 becomes 64 00 and -1 becomes FF FF.
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>((value >> 8) & 0xFF);
      }
      Write("range.cfg", bytes);
      std::vector<OutOfRangeNumber> told;
      // A number out of range still counts as read, so the result stays at the full count.
      EXPECT_EQ(ReadStoredOptions(Path("range.cfg"), read, &told), kStoredNumbers);
      EXPECT_EQ(numberAt(read, c.which), inRange ? stored : c.fallback);
      ASSERT_EQ(told.size(), inRange ? 0u : 1u);
      if (!inRange) {
        EXPECT_EQ(told[0].which, c.which);
        EXPECT_EQ(told[0].stored, stored);
      }
    }
  }
  EXPECT_EQ(OutOfRangeWarning("/x/KORMIDEX.CFG",
                              {{StoredNumber::kThreshold, -100}, {StoredNumber::kRemovalMode, 7}}),
            "Values out of range in the options file /x/KORMIDEX.CFG were replaced by their "
            "defaults: threshold (-100), removal mode (7).");
}

}  // namespace
