// kormidex-batch on a dBase table: result tables or text, the fields compared, deleted records
// and deletion marks, and the refusals. The table is a real one (Mexican cities: NAME, CAPITAL,
// STATE_NAME, POPULATION); the result tables are read back as tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "sources/db_file.h"

namespace {

const std::string kFixtures = std::string(KORMIDEX_TEST_DIR) + "/../sources/fixtures/dbf/";

class BatchTableTest : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    cities = ReadPath(kFixtures + "08_shapelib_mexico_cities.dbf");
    WriteFile("cities.dbf", cities);
  }

  // The records of a result table, as record counts of the header and of the file.
  static std::int64_t RecordsOf(const std::string& path, std::int64_t* headerCount) {
    DbFile table(path);
    EXPECT_TRUE(table.IsOpen()) << path;
    *headerCount = table.HeaderRecordCount();
    return table.GetNumRecs();
  }

  std::string cities;
};

TEST_F(BatchTableTest, ResultTablesHoldTheKeptAndRemovedRecordsAndTheInputIsUntouched) {
  const BatchResult run =
      Run({"--threshold", "50", "--output", "kept.dbf", "--dups", "removed.dbf", "cities.dbf"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("3 duplicates found in 36 addresses; kept 33 in ", 0), 0u) << run.out;
  std::int64_t header = 0;
  EXPECT_EQ(RecordsOf(PathOf("kept.dbf"), &header), 33);
  EXPECT_EQ(header, 33);
  EXPECT_EQ(RecordsOf(PathOf("removed.dbf"), &header), 3);
  EXPECT_EQ(header, 3);
  EXPECT_NE(ReadFile("KORMIDEX.LOG").find("Removed (#13)"), std::string::npos);
  EXPECT_EQ(ReadFile("cities.dbf"), cities) << "without --delete-duplicates not one byte changes";
}

TEST_F(BatchTableTest, TextFormWritesEachRecordAsOneLinePerField) {
  const BatchResult run = Run({"--threshold", "50", "--format", "text", "cities.dbf"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string kept = ReadFile("KORMIDEX.OUT");
  EXPECT_EQ(kept.rfind("Monterrey ", 0), 0u) << kept.substr(0, 80);
  // 33 records of four fields: one line feed after each field.
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 33 * 4);
}

TEST_F(BatchTableTest, FieldsChooseWhatIsComparedAndAnUnknownOneIsAUsageError) {
  const BatchResult byName =
      Run({"--replace", "--threshold", "50", "--fields", "NAME", "cities.dbf"});
  ASSERT_EQ(byName.status, 0) << byName.err;
  EXPECT_EQ(byName.out.rfind("No Duplicates Found in 36 addresses", 0), 0u) << byName.out;

  const BatchResult unknown = Run({"--replace", "--fields", "NAME,TOWN", "cities.dbf"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("TOWN"), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("NAME, CAPITAL, STATE_NAME, POPULATION"), std::string::npos)
      << unknown.err;
}

TEST_F(BatchTableTest, DeleteDuplicatesMarksOnlyTheRemovedRecords) {
  const BatchResult run = Run({"--threshold", "50", "--delete-duplicates", "cities.dbf"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string after = ReadFile("cities.dbf");
  ASSERT_EQ(after.size(), cities.size());
  std::vector<std::size_t> changed;
  for (std::size_t k = 0; k < cities.size(); ++k) {
    if (after[k] != cities[k]) changed.push_back(k);
  }
  ASSERT_EQ(changed.size(), 3u);
  for (std::size_t at : changed) EXPECT_EQ(after[at], '*') << at;

  // The records marked deleted take no part in the next run unless allowed.
  const BatchResult again = Run({"--replace", "--threshold", "50", "cities.dbf"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out.rfind("No Duplicates Found", 0), 0u) << again.out;
  const BatchResult allowed =
      Run({"--replace", "--threshold", "50", "--allow-deleted", "cities.dbf"});
  ASSERT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_EQ(allowed.out.rfind("3 duplicates found", 0), 0u) << allowed.out;
}

TEST_F(BatchTableTest, TablesThatCannotBeReadAreRefusedWithTheirReason) {
  struct Case {
    const char* fixture;
    std::string message;
  } cases[] = {
      {"17_infused_8b_count_15_but_10_records.dbf", "Save it as a dBase III table"},
      {"10_shpjs_bad_header_len_mismatch.dbf", "its header is damaged"},
      {"21_mbshp_no_fields_zero_records.dbf", "No Fields in DBF File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    WriteFile("bad.dbf", ReadPath(kFixtures + c.fixture));
    const BatchResult run = Run({"--replace", "bad.dbf"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
