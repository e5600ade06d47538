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

StoredOptions Changed() {
  StoredOptions o;
  o.run.threshold = 73;
  o.run.layout = ST_CONST;
  o.run.linesPerAddress = 4;
  o.run.removalMode = DP_KEEP_HIGHEST;
  o.wantsDel = o.allowDel = o.allowUndel = 1;
  o.saveOnExit = 0;
  return o;
}

TEST_F(StoredOptionsTest, WritesEveryNumberLittleEndianThenTheFieldListsGiven) {
  const std::vector<std::string> fields{"NAME", "ZIP"};
  ASSERT_TRUE(WriteStoredOptions(Path("a.cfg"), Changed(), &fields, nullptr));
  EXPECT_EQ(Read("a.cfg"), std::string("\x49\0\x02\0\x04\0\x02\0\x01\0\x01\0\x01\0\0\0", 16) +
                               std::string("\x02\0NAME\nZIP\n", 11));
}

TEST_F(StoredOptionsTest, ReadingGivesBackWhatWasWrittenAndSaysHowManyNumbersItHeld) {
  const std::vector<std::string> fields{"NAME", "ZIP"}, sorts{"ZIP"};
  ASSERT_TRUE(WriteStoredOptions(Path("a.cfg"), Changed(), &fields, &sorts));
  StoredOptions read;
  EXPECT_EQ(ReadStoredOptions(Path("a.cfg"), read), kStoredNumbers);
  EXPECT_EQ(read.run.threshold, 73);
  EXPECT_EQ(read.run.layout, ST_CONST);
  EXPECT_EQ(read.run.linesPerAddress, 4);
  EXPECT_EQ(read.run.removalMode, DP_KEEP_HIGHEST);
  EXPECT_EQ(read.allowUndel, 1);
  EXPECT_EQ(read.saveOnExit, 0);
  EXPECT_EQ(read.selectedFields, fields);
  EXPECT_EQ(read.sortFields, sorts);
}

TEST_F(StoredOptionsTest, AFileThatEndsEarlyLeavesTheRestAndAMissingOneIsNotRead) {
  Write("short.cfg", std::string("\x1E\0\x01", 3));  // a threshold of 30, then half a number
  StoredOptions read = Changed();
  EXPECT_EQ(ReadStoredOptions(Path("short.cfg"), read), 1);
  EXPECT_EQ(read.run.threshold, 30);
  EXPECT_EQ(read.run.layout, ST_CONST);
  EXPECT_EQ(read.saveOnExit, 0);
  EXPECT_FALSE(ReadStoredOptions(Path("none.cfg"), read).has_value());
  EXPECT_FALSE(WriteStoredOptions(Path("no-folder/a.cfg"), read, nullptr, nullptr));
}

}  // namespace
