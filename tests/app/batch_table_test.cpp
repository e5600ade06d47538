// kormidex-batch on a dBase table: result tables or text, the fields compared, deleted records
// and deletion marks, and the refusals. The table is a real one (Mexican cities: NAME, CAPITAL,
// STATE_NAME, POPULATION); the result tables are read back as tables.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "settings/stored_options.h"
#include "sources/db_file.h"
#include "sources/dbf_test_table.h"

namespace {

const std::string kFixtures = std::string(KORMIDEX_TEST_DIR) + "/../sources/fixtures/dbf/";

class BatchTableTest : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    // The original bytes stay in memory, so that a test can compare the file after a run against
    // them byte by byte.
    cities = ReadPath(kFixtures + "08_shapelib_mexico_cities.dbf");
    WriteFile("cities.dbf", cities);
  }

  // The records of a result table, as record counts of the header and of the file.
  static std::int64_t RecordsOf(const std::string& path, std::int64_t* headerCount) {
    DbFile table(path);
    // A gtest ASSERT cannot be used in a function that returns a value, so a table that does not
    // open is reported here and the reading goes on.
    EXPECT_TRUE(table.IsOpen()) << path;
    *headerCount = table.HeaderRecordCount();
    return table.GetNumRecs();
  }

  // The record numbers a log names as removed.
  static std::set<std::int64_t> RemovedInLog(const std::string& log) {
    static const std::regex removed(R"(-+ Removed \(#(\d+)\) -+)");
    std::set<std::int64_t> records;
    for (std::sregex_iterator at(log.begin(), log.end(), removed), end; at != end; ++at) {
      records.insert(std::stoll((*at)[1].str()));
    }
    return records;
  }

  // The numbers of the input's records that a result table holds, found by their fields.
  static std::set<std::int64_t> InputRecordsIn(const std::string& resultPath,
                                               const std::string& inputPath) {
    DbFile result(resultPath);
    DbFile input(inputPath);
    EXPECT_TRUE(result.IsOpen() && input.IsOpen()) << resultPath << " " << inputPath;
    std::set<std::int64_t> records;
    for (std::int64_t r = 1; r <= result.GetNumRecs(); ++r) {
      std::string held;
      EXPECT_TRUE(result.GetRec(r, held, "|"));
      for (std::int64_t i = 1; i <= input.GetNumRecs(); ++i) {
        std::string fields;
        if (input.GetRec(i, fields, "|") && fields == held) records.insert(i);
      }
    }
    return records;
  }

  std::string cities;
};

// The records whose deletion flag changed from `before` to `after`: each change must be a flag
// set to "*", never a byte of a field.
std::set<std::int64_t> NewlyMarked(const std::string& before, const std::string& after,
                                   const DbFile& layout) {
  std::set<std::int64_t> marked;
  EXPECT_EQ(after.size(), before.size());
  const auto base = static_cast<std::size_t>(layout.RecordBase());
  for (std::size_t k = 0; k < std::min(before.size(), after.size()); ++k) {
    if (after[k] == before[k]) continue;
    EXPECT_GE(k, base) << "a header byte changed at " << k;
    EXPECT_EQ((k - base) % layout.RecordLength(), 0u) << "a field byte changed at " << k;
    EXPECT_EQ(after[k], '*') << k;
    marked.insert(static_cast<std::int64_t>((k - base) / layout.RecordLength()) + 1);
  }
  return marked;
}

TEST_F(BatchTableTest, ResultTablesHoldTheKeptAndRemovedRecordsAndTheInputIsUntouched) {
  const BatchResult run =
      Run({"--threshold", "50", "--output", "kept.dbf", "--dups", "removed.dbf", "cities.dbf"});
  ASSERT_EQ(run.status, 0) << run.err;
  // rfind with start position 0 can match at the very beginning alone, so this is a prefix test;
  // what follows the prefix, such as the file name, is left open. The numbers must add up: 33 kept
  // and 3 removed make the 36 records read.
  EXPECT_EQ(run.out.rfind("3 duplicates found in 36 addresses; kept 33 in ", 0), 0u) << run.out;
  std::int64_t header = 0;
  EXPECT_EQ(RecordsOf(PathOf("kept.dbf"), &header), 33);
  EXPECT_EQ(header, 33);
  // The call overwrites header, so the check after it concerns the dup table and no longer the
  // output table.
  EXPECT_EQ(RecordsOf(PathOf("removed.dbf"), &header), 3);
  EXPECT_EQ(header, 3);
  EXPECT_NE(ReadFile("KORMIDEX.LOG").find("Removed (#13)"), std::string::npos);
  EXPECT_EQ(ReadFile("cities.dbf"), cities) << "without --delete-duplicates not one byte changes";
}

TEST_F(BatchTableTest, TextFormWritesEachRecordAsOneLinePerField) {
  // No --output is given, so the kept records land under the default name KORMIDEX.OUT, which is
  // read back below.
  const BatchResult run = Run({"--threshold", "50", "--format", "text", "cities.dbf"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string kept = ReadFile("KORMIDEX.OUT");
  EXPECT_EQ(kept.rfind("Monterrey ", 0), 0u) << kept.substr(0, 80);
  // 33 records of four fields: one line feed after each field.
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 33 * 4);
}

TEST_F(BatchTableTest, FieldsChooseWhatIsComparedAndAnUnknownOneIsAUsageError) {
  // The threshold is the one that finds 3 duplicates when all four fields are compared. With NAME
  // alone the same table yields none, which shows that --fields really narrows the comparison.
  const BatchResult byName =
      Run({"--replace", "--threshold", "50", "--fields", "NAME", "cities.dbf"});
  ASSERT_EQ(byName.status, 0) << byName.err;
  EXPECT_EQ(byName.out.rfind("No Duplicates Found in 36 addresses", 0), 0u) << byName.out;

  // One good name does not save the list: NAME exists and TOWN does not, and the run ends with
  // status 2. The message must name the wrong field and also list the table's own fields in their
  // order.
  const BatchResult unknown = Run({"--replace", "--fields", "NAME,TOWN", "cities.dbf"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("TOWN"), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("NAME, CAPITAL, STATE_NAME, POPULATION"), std::string::npos)
      << unknown.err;
}

TEST_F(BatchTableTest, DeleteDuplicatesMarksOnlyTheRemovedRecords) {
  const BatchResult run =
      Run({"--threshold", "50", "--delete-duplicates", "--dups", "removed.dbf", "cities.dbf"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::set<std::int64_t> removed = RemovedInLog(ReadFile("KORMIDEX.LOG"));
  ASSERT_EQ(removed.size(), 3u);
  // The records marked are the removed ones, not their kept partners: those the log names and
  // the dup table holds.
  EXPECT_EQ(NewlyMarked(cities, ReadFile("cities.dbf"), DbFile(PathOf("cities.dbf"))), removed);
  EXPECT_EQ(InputRecordsIn(PathOf("removed.dbf"), PathOf("cities.dbf")), removed);

  // The records marked deleted take no part in the next run unless allowed.
  const BatchResult again = Run({"--replace", "--threshold", "50", "cities.dbf"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out.rfind("No Duplicates Found", 0), 0u) << again.out;
  const BatchResult allowed =
      Run({"--replace", "--threshold", "50", "--allow-deleted", "cities.dbf"});
  ASSERT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_EQ(allowed.out.rfind("3 duplicates found", 0), 0u) << allowed.out;
}

// A flag byte that is neither a space nor "*" leaves the record live: it is searched, and its
// duplicate found.
TEST_F(BatchTableTest, ARecordWithAnOddFlagByteTakesPartInTheSearch) {
  const std::vector<dbf_test::Record> records = {
      {false, {"Anna Schmidt", "Hauptstrasse 5", "Berlin"}},
      {false, {"Peter Meier", "Ringweg 12", "Hamburg"}},
      {false, {"Jonas Weber", "Lindenallee 8", "Dresden"}},
      {false, {"Peter Meier", "Ringweg 12", "Hamburg"}},
      {false, {"Clara Vogel", "Seeufer 3", "Konstanz"}},
      {false, {"Clara Vogel", "Seeufer 3", "Konstanz"}},
  };
  WriteFile("odd.dbf", dbf_test::TableBytes({{"NAME", 20}, {"STREET", 20}, {"CITY", 12}}, records));
  std::string table = ReadFile("odd.dbf");
  {
    const DbFile layout(PathOf("odd.dbf"));
    ASSERT_EQ(layout.GetNumRecs(), 6);
    const auto flagOf = [&layout](std::int64_t record) {
      return static_cast<std::size_t>(layout.RecordBase()) +
             static_cast<std::size_t>(record - 1) * layout.RecordLength();
    };
    table[flagOf(2)] = 'X';
    table[flagOf(5)] = '\0';
  }
  WriteFile("odd.dbf", table);
  const BatchResult run = Run({"--output", "kept.dbf", "--dups", "removed.dbf", "odd.dbf"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("2 duplicates found in 6 addresses; kept 4 in ", 0), 0u) << run.out;
  const std::string log = ReadFile("KORMIDEX.LOG");
  EXPECT_NE(log.find("Removed (#4) -"), std::string::npos) << log;
  EXPECT_NE(log.find("Kept (#2) -"), std::string::npos) << log;
  EXPECT_NE(log.find("Removed (#6) -"), std::string::npos) << log;
  EXPECT_NE(log.find("Kept (#5) -"), std::string::npos) << log;
  std::int64_t header = 0;
  EXPECT_EQ(RecordsOf(PathOf("kept.dbf"), &header), 4);
  EXPECT_EQ(RecordsOf(PathOf("removed.dbf"), &header), 2);
  EXPECT_EQ(ReadFile("odd.dbf"), table);
}

// The summary counts what each file holds: kept records marked deleted in the input are in
// neither the output nor the dup file, and the summary says how many were left out.
TEST_F(BatchTableTest, TheSummaryCountsWhatTheFilesHoldAndTheDeletedRecordsLeftOut) {
  const std::vector<dbf_test::Record> records = {
      {false, {"Anna Schmidt", "Hauptstrasse 5", "Berlin"}},
      {true, {"Paul Fischer", "Bahnhofstr 2", "Bonn"}},
      {false, {"Peter Meier", "Ringweg 12", "Hamburg"}},
      {true, {"Jonas Weber", "Lindenallee 8", "Dresden"}},
      {false, {"Peter Meier", "Ringweg 12", "Hamburg"}},
      {true, {"Clara Vogel", "Seeufer 3", "Konstanz"}},
      {false, {"Lena Wolf", "Marktplatz 1", "Erfurt"}},
  };
  WriteFile("marked.dbf",
            dbf_test::TableBytes({{"NAME", 20}, {"STREET", 20}, {"CITY", 12}}, records));
  const std::string expected = "1 duplicate found in 7 addresses; kept 3 in " + PathOf("kept.dbf") +
                               ", removed 1 to " + PathOf("removed.dbf") +
                               ", 3 deleted records left out, log in " + PathOf("KORMIDEX.LOG");
  const BatchResult tables = Run({"--output", "kept.dbf", "--dups", "removed.dbf", "marked.dbf"});
  ASSERT_EQ(tables.status, 0) << tables.err;
  EXPECT_EQ(tables.out, expected + "\n");
  std::int64_t header = 0;
  EXPECT_EQ(RecordsOf(PathOf("kept.dbf"), &header), 3);
  EXPECT_EQ(RecordsOf(PathOf("removed.dbf"), &header), 1);

  // As text: three records of three fields, one line each.
  const BatchResult text = Run({"--replace", "--format", "text", "--output", "kept.txt", "--dups",
                                "removed.txt", "marked.dbf"});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::string kept = ReadFile("kept.txt");
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 3 * 3) << kept;
  EXPECT_NE(text.out.find("; kept 3 in " + PathOf("kept.txt") + ", removed 1 to "),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find(", 3 deleted records left out, "), std::string::npos) << text.out;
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
  // Every fixture is copied to the same name, bad.dbf, so the trace is what tells which one
  // failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    WriteFile("bad.dbf", ReadPath(kFixtures + c.fixture));
    const BatchResult run = Run({"--replace", "bad.dbf"});
    // A table that cannot be read ends with status 1, unlike the 2 of a usage error, and the
    // reason goes to standard error while standard output stays empty.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The two ends of the table are the same person: only a sort brings them into one block.
class BatchSortTest : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    WriteFile("people.dbf", dbf_test::FarApartTable());
  }

  // A failing ASSERT leaves this helper but not the test that called it, which would then run on
  // without the stored list.
  void StoreSortList(const std::vector<std::string>& entries) {
    const std::vector<std::string> everyField;  // the sort list is the part after the fields
    ASSERT_TRUE(WriteStoredOptions(PathOf("KORMIDEX.CFG"), StoredOptions{}, &everyField, &entries));
  }

  // Puts the common options before the test's own and the table last. The block size of 4 is what
  // keeps the first and the last of the 300 records from meeting unless a sort brings them
  // together.
  BatchResult RunOnPeople(std::vector<std::string> args) {
    args.insert(args.begin(), {"--replace", "--block-size", "4", "--output", "kept.dbf", "--dups",
                               "removed.dbf"});
    args.push_back("people.dbf");
    return Run(args);
  }
};

TEST_F(BatchSortTest, ASortedRunNamesTableRecordsAndKeepsTheSortOrder) {
  // The sort's folder is made under TMPDIR, here one of the test's own.
  const std::filesystem::path temporary = PathOf("tmp");
  std::filesystem::create_directory(temporary);
  ::setenv("TMPDIR", temporary.c_str(), 1);
  // TMPDIR is cleared right after the run, before any ASSERT can leave the test, so that later
  // tests do not inherit a folder of this one.
  const BatchResult run = RunOnPeople({"--sort", "NAME"});
  ::unsetenv("TMPDIR");
  EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "the sort's files go with the run";
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("1 duplicate found in 300 addresses; kept 299 in ", 0), 0u) << run.out;
  // The log and the dup table name the record, not its place in the sort order.
  EXPECT_NE(ReadFile("KORMIDEX.LOG").find("Removed (#300)"), std::string::npos);
  DbFile removed(PathOf("removed.dbf"));
  std::string city;
  // Records count from 1 and fields from 0, so this reads CITY of the first removed record. Its
  // value C300 belongs to record 300, and comparing four characters leaves any padding of the
  // field out of it.
  ASSERT_TRUE(removed.GetFieldAt(1, 1, city));
  EXPECT_EQ(city.substr(0, 4), "C300");
  dbf_test::ExpectKeptInNameOrder(PathOf("kept.dbf"));
}

TEST_F(BatchSortTest, TheSortComesFromTheCommandLineElseTheOptionsFile) {
  struct Case {
    std::vector<std::string> stored;  // the options file's sort list; none when empty
    std::vector<std::string> args;
    // Tells whether the far pair is found, which needs a sort by NAME. The last row does sort, but
    // by CITY, and so expects no duplicate: the command line replaces the stored list and does not
    // add to it.
    bool sorted;
  };
  const Case cases[] = {
      {{}, {}, false},
      {{}, {"--sort", "NAME,CITY"}, true},
      {{"NAME(1)"}, {}, true},
      {{"CITY(2)", "NAME(1)"}, {}, true},
      {{"TOWN(1)"}, {}, false},  // not a field of the table: no sort
      {{"NAME(1)"}, {"--no-sort"}, false},
      {{"NAME(1)"}, {"--sort", "CITY"}, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::PrintToString(row.stored) + testing::PrintToString(row.args));
    // Clears the options file of the row before; remove does not fail when there is none. A row
    // with an empty stored list thus runs without any options file.
    std::filesystem::remove(PathOf("KORMIDEX.CFG"));
    if (!row.stored.empty()) StoreSortList(row.stored);
    const BatchResult run = RunOnPeople(row.args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(row.sorted ? "1 duplicate found" : "No Duplicates Found", 0), 0u)
        << run.out;
  }
}

TEST_F(BatchSortTest, BadSortOptionsAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The table has two fields, so exceeding the limit of three names takes repeated ones:
  // NAME,CITY,NAME,CITY makes four.
  const Case cases[] = {
      {{"--sort", "NAME,TOWN"}, "--sort names TOWN, which is not a field of "},
      {{"--sort", "NAME,CITY,NAME,CITY"}, "--sort takes one to three field names"},
      {{"--sort", "NAME", "--no-sort"}, "--no-sort conflicts with --sort"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.message);
    const BatchResult run = RunOnPeople(row.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
  }
  EXPECT_NE(RunOnPeople({"--sort", "TOWN"}).err.find("its fields are NAME, CITY"),
            std::string::npos);
}

TEST_F(BatchSortTest, ATableOf100000RecordsIsSearchedUnsorted) {
  // The limit is "fewer than 100,000", so this is the smallest count that is refused a sort. The
  // values run from 0 to 99999, all different and at most five digits long, so they fit the field
  // of 6 and give no duplicates.
  std::vector<dbf_test::Record> records(100000);
  for (int r = 0; r < 100000; ++r) records[r].values = {std::to_string(r)};
  WriteFile("big.dbf", dbf_test::TableBytes({{"NUM", 6}}, records));
  const BatchResult run = Run({"--sort", "NUM", "--no-output", "--no-dups", "--no-log", "big.dbf"});
  // The refused sort is a notice, not an error: the status stays 0, and the search covers all
  // 100000 records in their table order.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "Kormidex: Kormidex 2.0 can only sort files with fewer than 100,000 records.  You may "
            "still process the file without sorting.\n");
  EXPECT_EQ(run.out.rfind("No Duplicates Found in 100000 addresses", 0), 0u) << run.out;
}

// The automatic names of result tables end in .DBF, so that other programs take them for
// tables; in the text form, and for the log, they stay as they were. A table that comes through
// standard input is known as one only once it has been copied, and is named so too.
TEST_F(BatchTableTest, ResultTablesAreNamedDbfAndTextResultsKeepTheirNames) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    bool throughStdin;
    std::vector<std::string> files;
  } cases[] = {
      {"tables",
       {"--threshold", "50", "cities.dbf"},
       false,
       {"KORMIDEX.DUP.DBF", "KORMIDEX.EXW", "KORMIDEX.LOG", "KORMIDEX.OUT.DBF", "cities.dbf"}},
      {"text form",
       {"--threshold", "50", "--format", "text", "cities.dbf"},
       false,
       {"KORMIDEX.DUP", "KORMIDEX.EXW", "KORMIDEX.LOG", "KORMIDEX.OUT", "cities.dbf"}},
      {"tables from standard input",
       {"--threshold", "50", "-"},
       true,
       {"KORMIDEX.DUP.DBF", "KORMIDEX.EXW", "KORMIDEX.LOG", "KORMIDEX.OUT.DBF", "cities.dbf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name :
         {"KORMIDEX.OUT", "KORMIDEX.DUP", "KORMIDEX.LOG", "KORMIDEX.OUT.DBF", "KORMIDEX.DUP.DBF"}) {
      std::filesystem::remove(PathOf(name));
    }
    const int input = c.throughStdin ? open(PathOf("cities.dbf").c_str(), O_RDONLY) : -1;
    const BatchResult run = Wait(Start(c.args, input));
    if (input >= 0) close(input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Names(), c.files);
    EXPECT_NE(run.out.find(c.files[3] + ","), std::string::npos) << run.out;
  }
}

}  // namespace
