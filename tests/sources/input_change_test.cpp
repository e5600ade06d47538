// An input that another program changes during a run is noticed, whether it is cut short,
// rewritten in place at the same size within the same second, packed, or saved anew and renamed
// over its name; a table's own deletion marks are no change.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/dbf_test_table.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"
#include "support/temp_folder_test.h"

namespace {

namespace fs = std::filesystem;

class InputChangeTest : public TempFolderTest {
 protected:
  // Gives the file the modification time it had, as a file system that keeps whole seconds
  // would show a rewrite within the same second.
  void SetModified(const std::string& name, const struct stat& before) const {
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, Path(name).c_str(), times, 0), 0);
  }
  struct stat StatOf(const std::string& name) const {
    struct stat info {};
    EXPECT_EQ(::stat(Path(name).c_str(), &info), 0);
    return info;
  }
  // Writes a new file with `bytes` and renames it over `name`.
  void SaveAnew(const std::string& name, const std::string& bytes) const {
    Write("new." + name, bytes);
    fs::rename(Path("new." + name), Path(name));
  }
};

TEST_F(InputChangeTest, ATextListRewrittenAtTheSameSizeAndTimeIsNotTakenAsCounted) {
  const std::string list = "ANN LEE\n\nBOB KAY\n\nANN LEE\n";
  Write("list.txt", list);
  const struct stat before = StatOf("list.txt");
  TextAddressSource source(TextReader::Open(Path("list.txt")));
  ASSERT_EQ(source.Count(nullptr), 1);
  ASSERT_TRUE(source.StillAsCounted());
  // Rewritten in place, not replaced: the same file, the same size, the same time.
  Write("list.txt", "ANN LEE\n\nBOB KAY\n\nANN LEX\n");
  SetModified("list.txt", before);
  EXPECT_FALSE(source.StillAsCounted());
  Write("list.txt", list);
  SetModified("list.txt", before);
  EXPECT_TRUE(source.StillAsCounted()) << "the same bytes again";
}

TEST_F(InputChangeTest, ATextListReplacedUnderItsNameStopsTheNextBlock) {
  const std::string list = "ANN LEE\n\nBOB KAY\n\nANN LEE\n";
  Write("list.txt", list);
  TextAddressSource source(TextReader::Open(Path("list.txt")));
  ASSERT_EQ(source.Count(nullptr), 1);
  ASSERT_TRUE(source.StartRun());
  ASSERT_TRUE(source.BeginBlock(0, 3));
  SaveAnew("list.txt", list);
  EXPECT_FALSE(source.BeginBlock(0, 3));
  EXPECT_TRUE(source.InputChanged());
}

// Each row changes the table between two blocks of a run; the next block does not begin.
TEST_F(InputChangeTest, ATableChangedDuringTheRunStopsTheNextBlock) {
  const std::string table = dbf_test::FarApartTable();
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"cut to a third", [&] { fs::resize_file(Path("t.dbf"), table.size() / 3); }},
      // A record's bytes moved over the first: the same file and size, a changed time.
      {"packed in place",
       [&] {
         Write("t.dbf", table.substr(0, table.size() - 31) + "X" + table.substr(table.size() - 30));
       }},
      {"saved anew and renamed over", [&] { SaveAnew("t.dbf", table); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("t.dbf", table);
    DbFile file(Path("t.dbf"));
    ASSERT_TRUE(file.IsOpen());
    DbfAddressSource source(file);
    source.DbfCountAdrs();
    ASSERT_TRUE(source.StartRun());
    ASSERT_TRUE(source.BeginBlock(0, 100));
    // The table's own marks are no change.
    ASSERT_TRUE(file.SetDelete(2));
    ASSERT_TRUE(source.BeginBlock(100, 100));
    EXPECT_FALSE(source.InputChanged());
    c.change();
    EXPECT_FALSE(source.BeginBlock(200, 100));
    EXPECT_TRUE(source.InputChanged());
    EXPECT_FALSE(file.StillAsOpened());
  }
}

}  // namespace
