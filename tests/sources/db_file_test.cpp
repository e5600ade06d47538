/*
 * Checks reading dBase III tables, changing their deletion marks and copying their records into
 * result tables, down to single bytes. Input comes from stored fixtures, copied before use, and
 * from tables that Build makes out of a TablePlan, whose header numbers can be set wrong on
 * purpose. DbFileTest gives each test its own temporary folder, so files are written, opened,
 * compared byte for byte and removed without touching the fixtures. Expected values mostly stand
 * in case tables that one test body walks through. A DbFile has to be open before a ResultTables
 * can be opened from it, and results are read back both as raw bytes and through DbFile again.
 */
#include "sources/db_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "results/result_tables.h"
namespace fs = std::filesystem;

namespace {

// Read from, not written to: Copy puts a fixture into the test's own folder before a DbFile opens
// it.
const fs::path kFixtures = fs::path(KORMIDEX_TEST_DIR) / "fixtures" / "dbf";

// Binary mode keeps line ends and NUL bytes as they are. A file that can't be opened reads as an
// empty string, not as an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file, so a caller can open it right after.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads an unsigned number of up to four bytes, lowest byte first. The bytes 81 00 (hex) at offset
// 8 with size 2 give 0x81 = 129. An offset past the end makes at() throw instead of giving a wrong
// number.
std::uint32_t Little(const std::string& bytes, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  // Runs from the highest byte down to the lowest, so that each shift moves the more significant
  // bytes up. The test comes before the decrement, which ends the loop at 0 without the unsigned
  // index wrapping round.
  for (std::size_t i = size; i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
  }
  return value;
}

// The reverse of Little: 129 in two bytes is stored as 81 00 (hex). Bits that don't fit into size
// bytes are dropped, and the string must already reach to offset + size, since nothing here grows
// it.
void PutLittle(std::string& bytes, std::size_t offset, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) {
    bytes[offset + i] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

// Also cuts text that is longer than length, so the result has exactly the asked size and the
// fields behind it keep their offsets.
std::string Padded(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

// A table made byte by byte from the layout as a dBase III writer lays it out, with every
// number open to being wrong.
struct TablePlan {
  // A length is stored in one byte by Build, so 255 is the largest that survives.
  std::vector<std::pair<std::string, int>> fields;  // name, length
  std::vector<std::string> records;                 // flag and field bytes
  std::string terminator = "\r";
  int headerLength = -1;  // -1: the descriptors and the terminator
  int recordLength = -1;  // -1: the flag and the fields
  // -1: the number of entries in records. From 0 up the value goes into the header as it is, which
  // lets a table promise more or fewer records than it holds.
  std::int64_t count = -1;
  std::string tail;  // after the records
};

// Lays out a 32-byte header, one 32-byte descriptor a field, the terminator, the records and the
// tail. The numbers in the header are filled in once the descriptors are there, because their
// defaults depend on them. An end-of-file byte is there only if the plan's tail brings one.
std::string Build(const TablePlan& plan) {
  std::string bytes(32, '\0');
  bytes[0] = 0x03;
  // The first of the three bytes counts years from 1900: 124 is 2024.
  bytes.replace(1, 3, {124, 6, 15});  // 15 June 2024
  int sum = 0;
  for (const auto& [name, length] : plan.fields) {
    std::string descriptor(32, '\0');
    // Replaces as many bytes as the name has, so the descriptor stays 32 bytes long and the rest
    // of the name's space stays NUL. A name of up to 10 characters leaves a NUL before the type at
    // byte 11.
    descriptor.replace(0, name.size(), name);
    descriptor[11] = 'C';
    descriptor[16] = static_cast<char>(length);
    bytes += descriptor;
    sum += length;
  }
  // The terminator isn't in bytes yet, so its size is added here. Three fields and a CR give 32 +
  // 3 * 32 + 1 = 129. Moving this below the line that appends the terminator would count it twice.
  const int headerLength = plan.headerLength >= 0
                               ? plan.headerLength
                               : static_cast<int>(bytes.size() + plan.terminator.size());
  PutLittle(bytes, 4, 4,
            static_cast<std::uint32_t>(plan.count >= 0 ? plan.count
                                                       : std::int64_t(plan.records.size())));
  PutLittle(bytes, 8, 2, static_cast<std::uint32_t>(headerLength));
  // The one byte above the sum is the deletion flag: 20 + 25 + 15 + 1 = 61 for the address table.
  PutLittle(bytes, 10, 2,
            static_cast<std::uint32_t>(plan.recordLength >= 0 ? plan.recordLength : sum + 1));
  bytes += plan.terminator;
  for (const std::string& record : plan.records) bytes += record;
  return bytes + plan.tail;
}

// A record of the address table below.
std::string AddressRecord(char flag, const std::string& name, const std::string& street,
                          const std::string& city) {
  return std::string(1, flag) + Padded(name, 20) + Padded(street, 25) + Padded(city, 15);
}

// The table most tests start from: four records, of which the second is marked deleted. With the
// default terminator the header takes 129 bytes and a record 61, so record n starts at 129 + (n -
// 1) * 61. Many tests below have these numbers written out, so a changed field length means
// changing them too.
TablePlan AddressTable() {
  TablePlan plan;
  plan.fields = {{"NAME", 20}, {"STREET", 25}, {"CITY", 15}};
  plan.records = {AddressRecord(' ', "Anna Berg", "Hauptstrasse 1", "Bern"),
                  AddressRecord('*', "Bruno Keller", "Seeweg 12", "Thun"),
                  AddressRecord(' ', "Carla Moser", "Dorfplatz 3", "Biel"),
                  AddressRecord(' ', "Dario Frei", "Bahnhofstrasse 7", "Olten")};
  return plan;
}

class DbFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X in place, which is why it gets the string's own
    // buffer and folder is set from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "kormidex-dbf-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // Deleting entries needs write and search permission on the folder, so the owner gets these
    // first. Both calls report into an error code that nobody reads, so a failed cleanup doesn't
    // fail the test.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
  }

  // A writable copy of a fixture, since opening needs write access.
  fs::path Copy(const std::string& fixture) {
    const fs::path copy = folder / fixture;
    WriteBytes(copy, ReadBytes(kFixtures / fixture));
    return copy;
  }
  // Overwrites a file of the same name, which the loops over cases rely on when they write
  // table.dbf again for the next case.
  fs::path Make(const std::string& name, const std::string& bytes) {
    const fs::path path = folder / name;
    WriteBytes(path, bytes);
    return path;
  }

  fs::path folder;
};

// ---------------------------------------------------------------------------------------------
// Every fixture once: what opening it gives, its fields, its records and their flags.

struct FieldExpect {
  const char* name;
  char type;
  int length;
  int decimals;
};

// One row of expectations for one fixture. For a file that doesn't open, the counts and lengths
// are 0, but the version still holds the file's first byte.
struct FixtureCase {
  const char* file;
  DbOpenResult result;
  int version;
  std::int64_t headerCount;
  std::int64_t records;
  int fieldCount;
  // Left as {} in rows that don't open, which makes the name a null pointer. ExpectField is called
  // for opened tables only, so that null isn't compared.
  FieldExpect first;
  FieldExpect last;
  // The length in use, with the deletion flag: one field of 100 bytes gives 101.
  std::size_t recordLength;
  // Header, descriptors and terminator together. 20 fields and CR NUL give 32 * 21 + 2 = 674; one
  // field and no terminator give 32 * 2 = 64.
  std::int64_t recordBase;
  bool twoByteTerminator;
  // In rising order, because the test collects the deleted numbers while it counts up and compares
  // the two lists as a whole.
  std::vector<std::int64_t> deleted;
  // One field of one record: its bytes are sampleText padded with blanks to the field's length.
  std::int64_t sampleRecord;
  // Looked at only when sampleRecord is above 0; rows without a sample leave it empty.
  const char* sampleField;
  // Blanks in front belong to the text: " 3" in a field of two bytes shows that the reader doesn't
  // trim.
  const char* sampleText;
};

// One fixture a line or two: file; result, version, header count, records read, fields; the
// first and the last field; record length, where record 1 starts, CR NUL terminator; the
// deleted records; a sample field.
// clang-format off
const FixtureCase kFixtureCases[] = {
    {"03_dbasers_kunden_customers_zero_records.dbf", DbOpenResult::kOpened, 0x03, 0, 0, 49,
     {"K_N", 'C', 5, 0}, {"WERGETAN", 'C', 10, 0}, 1015, 1601, false, {}, 0, "", ""},
    {"04_dbffile_pyacfl_30_deleted_0D00.dbf", DbOpenResult::kOpened, 0x03, 45, 45, 20,
     {"AFACCD", 'C', 2, 0}, {"AFPSDS", 'C', 20, 0}, 94, 674, true,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
      26, 27, 28, 29, 30}, 31, "AFCRDA", "19990325"},
    {"05_ndbf_deleted_rows.dbf", DbOpenResult::kOpened, 0x03, 3, 3, 1,
     {"NAME", 'C', 100, 0}, {"NAME", 'C', 100, 0}, 101, 65, false, {1, 2}, 3, "NAME", "text3"},
    {"06_dbfread_people_1_deleted.dbf", DbOpenResult::kOpened, 0x03, 3, 3, 2,
     {"NAME", 'C', 16, 0}, {"BIRTHDATE", 'D', 8, 0}, 25, 97, false, {3}, 3, "BIRTHDATE", "19791222"},
    {"07_ndbf_voter_address_D10_fields.dbf", DbOpenResult::kOpened, 0x03, 1, 1, 28,
     {"VOTERID", 'C', 10, 0}, {"DISABLED", 'C', 1, 0}, 324, 929, false, {}, 1, "ADDR_CITY", "NEW YORK"},
    {"08_shapelib_mexico_cities.dbf", DbOpenResult::kOpened, 0x03, 36, 36, 4,
     {"NAME", 'C', 51, 0}, {"POPULATION", 'N', 11, 0}, 89, 161, false, {}, 36, "STATE_NAME", "Guerrero"},
    {"09_shpjs_senate_names.dbf", DbOpenResult::kOpened, 0x03, 40, 40, 9,
     {"SENDISTNUM", 'N', 5, 0}, {"SHAPE_LEN", 'F', 19, 11}, 308, 321, false, {}, 40, "SEN_LAST", "Barrett"},
    {"10_shpjs_bad_header_len_mismatch.dbf", DbOpenResult::kDamagedHeader, 0x03, 0, 0, 0,
     {}, {}, 0, 0, false, {}, 0, "", ""},
    {"11_infused_dbase_83_memo.dbf", DbOpenResult::kOpened, 0x83, 67, 67, 15,
     {"ID", 'N', 19, 0}, {"ACTIVE", 'L', 1, 0}, 805, 513, false, {}, 67, "CODE", "BD02"},
    {"12_javadbf_student_83_names_no_eof.dbf", DbOpenResult::kOpened, 0x83, 3, 3, 8,
     {"sid", 'N', 19, 0}, {"image", 'M', 10, 0}, 306, 289, false, {}, 2, "name", "White"},
    {"13_javadbf_agencias_83_zero_records.dbf", DbOpenResult::kOpened, 0x83, 0, 0, 102,
     {"AG_CODI", 'N', 10, 0}, {"AGRUPAENT", 'C', 1, 0}, 1754, 3297, false, {}, 0, "", ""},
    {"14_shapelib_3dpoints_0A_terminator.dbf", DbOpenResult::kOpened, 0x03, 22, 22, 1,
     {"Z", 'N', 2, 0}, {"Z", 'N', 2, 0}, 3, 65, false, {}, 22, "Z", " 3"},
    {"15a_javadbf_continents_no_terminator.dbf", DbOpenResult::kOpened, 0x03, 7, 7, 1,
     {"name", 'C', 80, 0}, {"name", 'C', 80, 0}, 81, 64, false, {}, 1, "name", "North America"},
    {"15b_javadbf_continents_00_terminator.dbf", DbOpenResult::kOpened, 0x03, 7, 7, 1,
     {"name", 'C', 80, 0}, {"name", 'C', 80, 0}, 81, 65, false, {}, 7, "name", "Antarctica"},
    {"16_dbasers_stations_reclen_off_by_one_deleted.dbf", DbOpenResult::kOpened, 0x03, 6, 6, 4,
     {"name", 'C', 254, 0}, {"line", 'C', 254, 0}, 1017, 161, false, {1}, 6, "line", "red"},
    {"17_infused_8b_count_15_but_10_records.dbf", DbOpenResult::kOtherVersion, 0x8B, 0, 0, 0,
     {}, {}, 0, 0, false, {}, 0, "", ""},
    {"18_godbf_count_1_but_3_records.dbf", DbOpenResult::kOpened, 0x03, 1, 1, 5,
     {"TESTBOOL", 'L', 1, 0}, {"TESTFLOAT", 'F', 10, 2}, 42, 193, false, {}, 1, "TESTTEXT", "test0"},
    {"19_pecl_truncated_20_bytes.dbf", DbOpenResult::kNotATable, 0x01, 0, 0, 0,
     {}, {}, 0, 0, false, {}, 0, "", ""},
    {"20_pyshp_trailing_garbage.dbf", DbOpenResult::kOpened, 0x03, 10, 10, 1,
     {"test", 'C', 50, 0}, {"test", 'C', 50, 0}, 51, 65, false, {}, 10, "test", "value"},
    {"21_mbshp_no_fields_zero_records.dbf", DbOpenResult::kNoFields, 0x03, 0, 0, 0,
     {}, {}, 0, 0, false, {}, 0, "", ""},
};
// clang-format on

void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }

class DbFileFixture : public DbFileTest, public ::testing::WithParamInterface<FixtureCase> {};

// Uses EXPECT, not ASSERT, so one run shows all the parts of a field that differ.
void ExpectField(const DbField& field, const FieldExpect& expect) {
  EXPECT_EQ(field.name, expect.name);
  EXPECT_EQ(field.type, expect.type);
  EXPECT_EQ(field.length, expect.length);
  EXPECT_EQ(field.decimals, expect.decimals);
}

// Opens a copy of the fixture and compares what the table gives with the file's bytes, which the
// test cuts up itself from the expected base and length. The file must come out the same, whether
// the table was opened or refused.
TEST_P(DbFileFixture, OpensReadsAndLeavesTheFileAsItWas) {
  const FixtureCase& c = GetParam();
  const fs::path path = Copy(c.file);
  const std::string before = ReadBytes(path);
  {
    // The block ends before the last comparison, so anything written while the two objects are
    // destroyed would show up there as well. The result tables are declared second and so go
    // first, while the table they refer to still exists.
    DbFile table(path.string());
    ResultTables tables;
    // ASSERT, because the expected result picks the branch below, and reading on with another
    // result would only give follow-up failures.
    ASSERT_EQ(table.OpenResult(), c.result);
    EXPECT_EQ(table.Version(), c.version);
    EXPECT_EQ(table.HeaderRecordCount(), c.headerCount);
    EXPECT_EQ(table.GetNumRecs(), c.records);
    EXPECT_EQ(table.MissingRecords(), 0);
    ASSERT_EQ(table.GetNumFields(), c.fieldCount);
    // A marker: calls that fail must leave the caller's string as it was, and this text shows
    // whether they did.
    std::string bytes = "untouched";
    // A table that wasn't opened refuses reading, selecting, marking and serving as the pattern
    // for a result table.
    if (c.result != DbOpenResult::kOpened) {
      EXPECT_FALSE(table.GetRec(1, bytes, "\n"));
      EXPECT_FALSE(table.SetCurRec(1));
      EXPECT_FALSE(table.SetDelete(1));
      EXPECT_FALSE(tables.Open(WriteOutMode::TO_OUTFILE, (folder / "out.dbf").string(), table));
      EXPECT_EQ(bytes, "untouched");
    } else {
      ExpectField(table.Fields().front(), c.first);
      ExpectField(table.Fields().back(), c.last);
      EXPECT_EQ(table.RecordLength(), c.recordLength);
      EXPECT_EQ(table.RecordBase(), c.recordBase);
      EXPECT_EQ(table.HasTwoByteTerminator(), c.twoByteTerminator);

      // Every record: its bytes where the base and the length put them, its flag, and its
      // fields one after the other.
      std::vector<std::int64_t> deleted;
      for (std::int64_t rec = 1; rec <= c.records; ++rec) {
        // Record rec starts at base + (rec - 1) * length. For a base of 97 and a length of 25,
        // record 3 starts at 97 + 2 * 25 = 147.
        const std::string stored =
            before.substr(static_cast<std::size_t>(c.recordBase) +
                              static_cast<std::size_t>(rec - 1) * c.recordLength,
                          c.recordLength);
        ASSERT_TRUE(table.GetRawRec(rec, bytes));
        EXPECT_EQ(bytes, stored) << "record " << rec;
        // New for each record, because GetRec adds to what the string already holds, while
        // GetRawRec replaces it.
        std::string all;
        bool flagged = false;
        ASSERT_TRUE(table.GetRec(rec, all, "|", &flagged));
        std::string expected;
        for (const DbField& field : table.Fields()) {
          // A field's offset doesn't count the flag, hence the 1. The separator follows the last
          // field too, so two fields give two bars.
          expected += stored.substr(1 + field.offset, field.length) + "|";
        }
        EXPECT_EQ(all, expected) << "record " << rec;
        ASSERT_TRUE(table.SetCurRec(rec));
        // The flag comes by two ways, from GetRec's last argument and from the current record set
        // by SetCurRec, and both must agree.
        EXPECT_EQ(table.IsDeleted(), flagged);
        if (flagged) deleted.push_back(rec);
      }
      EXPECT_EQ(deleted, c.deleted);

      if (c.sampleRecord > 0) {
        // GetFieldNum gives -1 for an unknown name, so this is checked before the number becomes
        // an unsigned index.
        const int index = table.GetFieldNum(c.sampleField);
        ASSERT_GE(index, 0);
        const std::size_t length = table.Fields()[static_cast<std::size_t>(index)].length;
        ASSERT_TRUE(table.GetField(c.sampleRecord, c.sampleField, bytes));
        EXPECT_EQ(bytes, Padded(c.sampleText, length));
      }
      // Designations outside 1 to the count fail and leave the buffer alone.
      bytes = "untouched";
      // For a table with 3 records these are 0, -1 and 4. For an empty table the last one is 1, so
      // even the first record is refused.
      for (std::int64_t rec : {std::int64_t{0}, std::int64_t{-1}, c.records + 1}) {
        EXPECT_FALSE(table.GetRawRec(rec, bytes)) << rec;
        EXPECT_FALSE(table.GetRec(rec, bytes, "\n")) << rec;
        EXPECT_FALSE(table.GetFieldAt(rec, 0, bytes)) << rec;
        EXPECT_FALSE(table.SetCurRec(rec)) << rec;
        // A failed SetCurRec must not leave the former record current. The loop above can end on a
        // deleted record, as in the fixture with 3 records whose third is deleted, and that mark
        // must not show here.
        EXPECT_FALSE(table.IsDeleted()) << rec;
        EXPECT_FALSE(table.SetDelete(rec)) << rec;
        EXPECT_FALSE(table.SetUndelete(rec)) << rec;
      }
      EXPECT_EQ(bytes, "untouched");
    }
  }
  // Holds after the refused SetDelete and SetUndelete calls too: a record number out of range must
  // not change a byte.
  EXPECT_EQ(ReadBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DbFileFixture, ::testing::ValuesIn(kFixtureCases),
                         [](const ::testing::TestParamInfo<FixtureCase>& info) {
                           // Test names have to be unique and made of letters and digits. "03_"
                           // loses its underscore and becomes Fixture03, while "15a" and "15b"
                           // keep the letter that tells them apart.
                           std::string name = std::string(info.param.file).substr(0, 3);
                           if (name.back() == '_') name.pop_back();
                           return "Fixture" + name;
                         });

// ---------------------------------------------------------------------------------------------
// Opening: what the first bytes and the header numbers make of a file.

TEST_F(DbFileTest, OtherVersionsAreRefusedAndTextStaysText) {
  const std::string table = Build(AddressTable());
  struct Case {
    const char* what;
    std::string bytes;
    DbOpenResult result;
  };
  // Works on a copy, so the table keeps its own version byte for the next case.
  auto withVersion = [&](unsigned char version) {
    std::string bytes = table;
    bytes[0] = static_cast<char>(version);
    return bytes;
  };
  // The version byte alone would make this another dBase version. 100000 records can't fit into a
  // file of 129 + 4 * 61 = 373 bytes, nor can a header of 60000, so these two count as no table at
  // all.
  std::string countTooHigh = withVersion(0x30);
  PutLittle(countTooHigh, 4, 4, 100000);
  std::string headerPastTheEnd = withVersion(0xF5);
  PutLittle(headerPastTheEnd, 8, 2, 60000);
  // The character 0 is the byte 0x30, the same as the Visual FoxPro version, so lists starting
  // with 0 are told from tables by their header numbers. With the dBase III version a cut file
  // counts as damaged instead: 20 bytes end inside the header, and 80 end inside the second
  // descriptor, which covers bytes 64 to 95.
  const Case cases[] = {
      {"dBase 7", withVersion(0x04), DbOpenResult::kOtherVersion},
      {"dBase IV with memo", withVersion(0x8B), DbOpenResult::kOtherVersion},
      {"Visual FoxPro", withVersion(0x30), DbOpenResult::kOtherVersion},
      {"FoxPro", withVersion(0xF5), DbOpenResult::kOtherVersion},
      {"no version", withVersion(0x01), DbOpenResult::kNotATable},
      {"count beyond the file", countTooHigh, DbOpenResult::kNotATable},
      {"header beyond the file", headerPastTheEnd, DbOpenResult::kNotATable},
      {"a list whose first line starts with 0",
       "0815 Sample Street\nSpringfield\n\nAnna Berg\nHauptstrasse 1\n", DbOpenResult::kNotATable},
      {"a short list starting with 0", "0\n", DbOpenResult::kNotATable},
      {"an empty file", "", DbOpenResult::kNotATable},
      {"dBase III cut inside the header", table.substr(0, 20), DbOpenResult::kDamagedHeader},
      {"dBase III cut inside a descriptor", table.substr(0, 80), DbOpenResult::kDamagedHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = Make("table.dbf", c.bytes);
    DbFile file(path.string());
    EXPECT_EQ(file.OpenResult(), c.result);
    // An empty file has no first byte to compare with.
    if (!c.bytes.empty()) {
      // Without the cast a byte such as 0xF5 would turn negative where char is signed and would
      // not match.
      EXPECT_EQ(file.Version(), static_cast<unsigned char>(c.bytes[0]));
    }
    EXPECT_EQ(file.GetNumRecs(), 0);
    EXPECT_EQ(file.GetNumFields(), 0);
    EXPECT_EQ(ReadBytes(path), c.bytes);
  }
  // Names are known for versions that are refused as well; an unknown version gives an empty name.
  EXPECT_EQ(DbVersionName(0x8B), "dBase IV");
  EXPECT_EQ(DbVersionName(0x30), "Visual FoxPro");
  EXPECT_EQ(DbVersionName(0x01), "");
}

TEST_F(DbFileTest, HeaderNumbersThatCannotBeRight) {
  struct Case {
    const char* what;
    TablePlan plan;
    DbOpenResult result;
    std::size_t recordLength;
  };
  TablePlan noFlag = AddressTable();
  // Exactly one byte short is read as a writer that forgot the flag, so the table opens with 61.
  // At 59 the fields themselves don't fit, and the header counts as damaged.
  noFlag.recordLength = 60;  // the fields' lengths alone
  TablePlan tooShort = AddressTable();
  tooShort.recordLength = 59;
  TablePlan longer = AddressTable();  // room to spare behind the fields is kept
  longer.recordLength = 64;
  // The three extra bytes make the stored records 64 long, matching the header. Without them
  // record 4 would be looked for in the wrong place.
  for (std::string& record : longer.records) record += "xy\n";
  TablePlan header32 = AddressTable();
  // The first descriptor takes bytes 32 to 63, so a header has to be at least 64 long to hold a
  // field. 63 is the largest length that falls short.
  header32.headerLength = 32;
  TablePlan header33 = AddressTable();
  header33.headerLength = 33;
  TablePlan header63 = AddressTable();
  header63.headerLength = 63;
  const Case cases[] = {
      {"record length without the flag", noFlag, DbOpenResult::kOpened, 61},
      {"record length shorter than the fields", tooShort, DbOpenResult::kDamagedHeader, 0},
      {"record length longer than the fields", longer, DbOpenResult::kOpened, 64},
      {"header length 32", header32, DbOpenResult::kNoFields, 0},
      {"header length 33", header33, DbOpenResult::kNoFields, 0},
      {"header length 63", header63, DbOpenResult::kNoFields, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DbFile table(Make("table.dbf", Build(c.plan)).string());
    ASSERT_EQ(table.OpenResult(), c.result);
    if (c.result != DbOpenResult::kOpened) continue;
    EXPECT_EQ(table.RecordLength(), c.recordLength);
    ASSERT_EQ(table.GetNumRecs(), 4);
    std::string bytes;
    // The last record shows a wrong length best, as the error adds up: with 60 instead of 61 it
    // would start three bytes too early.
    ASSERT_TRUE(table.GetField(4, "CITY", bytes));
    EXPECT_EQ(bytes, Padded("Olten", 15));
  }
}

// Where the records start, whatever the writer put after the descriptors.
TEST_F(DbFileTest, FirstRecordAfterEveryKindOfTerminator) {
  struct Case {
    const char* what;
    std::string terminator;
    int headerLength;
    std::int64_t base;
    char flag = ' ';  // of the first record
  };
  // The descriptors end at 128, so the base is 128 plus the terminator's size. The rows with X
  // show that the start is found even when the first record's flag is no help in telling it from a
  // terminator byte. CR NUL needs its length given, since a plain literal would end at the NUL.
  const Case cases[] = {
      {"CR", "\r", -1, 129},
      {"CR NUL", std::string("\r\0", 2), -1, 130},
      {"LF", "\n", -1, 129},
      {"NUL", std::string(1, '\0'), -1, 129},
      {"none", "", 128, 128, ' '},
      {"CR and a flag that is neither blank nor star", "\r", -1, 129, 'X'},
      {"CR NUL and the same flag", std::string("\r\0", 2), -1, 130, 'X'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TablePlan plan = AddressTable();
    plan.terminator = c.terminator;
    plan.headerLength = c.headerLength;
    plan.records[0][0] = c.flag;
    DbFile table(Make("table.dbf", Build(plan)).string());
    ASSERT_TRUE(table.IsOpen());
    EXPECT_EQ(table.RecordBase(), c.base);
    ASSERT_EQ(table.GetNumRecs(), 4);
    std::string bytes;
    ASSERT_TRUE(table.GetField(1, "NAME", bytes));
    EXPECT_EQ(bytes, Padded("Anna Berg", 20));
    // Record 1 proves the base, and record 4 proves that the records behind it are counted from
    // the same place.
    ASSERT_TRUE(table.GetField(4, "STREET", bytes));
    EXPECT_EQ(bytes, Padded("Bahnhofstrasse 7", 25));
  }
}

TEST_F(DbFileTest, OnlyRecordsHeldWholeCount) {
  struct Case {
    const char* what;
    std::int64_t count;
    std::size_t keep;  // records kept of the four
    std::string tail;
    std::int64_t records;
  };
  // A record counts when the header claims it and all its 61 bytes are there, so the smaller
  // number wins in both directions. The tail in the first row is 7 bytes of a third record, and in
  // the last row a lone flag. The end-of-file byte stands in its own literal because the digits
  // behind it would otherwise be taken into the hex escape.
  const Case cases[] = {
      {"cut inside the third record", 4, 2, "  Carla", 2},
      {"the header promises 15", 15, 4, "", 4},
      {"the header counts fewer than are there", 2, 4, "", 2},
      {"end-of-file byte and stray bytes behind", 4, 4,
       "\x1a"
       "12345",
       4},
      {"every record missing", 3, 0, "*", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TablePlan plan = AddressTable();
    plan.records.resize(c.keep);
    // Set after the records are cut, since Build would otherwise write the number that was kept
    // and nothing would be missing.
    plan.count = c.count;
    plan.tail = c.tail;
    DbFile table(Make("table.dbf", Build(plan)).string());
    ASSERT_TRUE(table.IsOpen());
    EXPECT_EQ(table.HeaderRecordCount(), c.count);
    EXPECT_EQ(table.GetNumRecs(), c.records);
    // 15 promised and 4 held gives 11 missing. Surplus records don't count as negative: with 2
    // claimed and 4 there it is 0.
    EXPECT_EQ(table.MissingRecords(), c.count - c.records);
    std::string bytes = "untouched";
    // Refused even where the header's own count would allow the number.
    EXPECT_FALSE(table.GetRawRec(c.records + 1, bytes));
    EXPECT_EQ(bytes, "untouched");
    if (c.records > 0) {
      ASSERT_TRUE(table.GetRawRec(c.records, bytes));
      EXPECT_EQ(bytes, plan.records[static_cast<std::size_t>(c.records - 1)]);
    }
  }
}

// A table that shrinks after it was opened: a record that is gone fails instead of giving
// what was read before.
TEST_F(DbFileTest, RecordsLostAfterOpeningFail) {
  TablePlan plan = AddressTable();
  const fs::path path = Make("table.dbf", Build(plan));
  DbFile table(path.string());
  ASSERT_EQ(table.GetNumRecs(), 4);
  // Leaves 261 bytes: the header, two whole records and ten bytes of the third. The count taken at
  // opening is still 4, so records 3 and 4 pass a check of their number, and the read itself has
  // to notice the loss.
  fs::resize_file(path, 129 + 2 * 61 + 10);
  std::string bytes = "untouched";
  EXPECT_FALSE(table.GetRawRec(4, bytes));
  EXPECT_FALSE(table.GetRawRec(3, bytes));
  EXPECT_EQ(bytes, "untouched");
  // A failed read must not spoil later ones: a record that is still whole can be read from the
  // same open table.
  ASSERT_TRUE(table.GetRawRec(2, bytes));
  EXPECT_EQ(bytes, plan.records[1]);
}

TEST_F(DbFileTest, FilesThatCannotBeOpened) {
  EXPECT_EQ(DbFile("").OpenResult(), DbOpenResult::kNoFileName);
  EXPECT_EQ(DbFile((folder / "missing.dbf").string()).OpenResult(), DbOpenResult::kCannotOpen);
  // A folder exists and may be readable, but the system doesn't let it be opened for writing.
  EXPECT_EQ(DbFile(folder.string()).OpenResult(), DbOpenResult::kCannotOpen);
}

// Run as root, the check runs in a child that gives up root first, since root writes any file.
TEST_F(DbFileTest, ReadOnlyTableCannotBeOpenedButReadOnlyTextIsText) {
  const fs::path table = Make("table.dbf", Build(AddressTable()));
  const fs::path text = Make("list.txt", "0 Anna Berg\nHauptstrasse 1\n");
  for (const fs::path& path : {table, text}) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  // mkdtemp makes a folder that only its owner can enter. Search permission for the others lets
  // the child reach the two files by name after it has given up root.
  fs::permissions(folder, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
  // Gives a bool instead of using EXPECT, because a failure recorded in the child process would
  // not reach the parent's test result.
  auto check = [&] {
    return DbFile(table.string()).OpenResult() == DbOpenResult::kCannotOpen &&
           DbFile(text.string()).OpenResult() == DbOpenResult::kNotATable;
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(check());
    return;
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit in both branches. Returning would run the rest of the test
  // program a second time and remove the folder that the parent still uses.
  if (child == 0) {
    constexpr id_t kNobody = 65534;
    // The group goes first, since after setuid the process no longer has the right to change it.
    // Exit code 2 means that root could not be given up, which keeps it apart from 1 for a failed
    // check and 0 for success.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code below means something only if the child ended by itself and not through a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// ---------------------------------------------------------------------------------------------
// Fields and records.

TEST_F(DbFileTest, FieldBytesAsStored) {
  TablePlan plan;
  // Seven fields of 255 and one of 6 make a record of 7 * 255 + 6 + 1 = 1792 bytes. 255 also shows
  // that the length byte is read as unsigned.
  plan.fields = {{"NAME", 255}, {"NOTE", 255}, {"Code", 6}, {"A", 255},
                 {"B", 255},    {"C", 255},    {"D", 255},  {"E", 255}};
  // Put together in pieces because a literal passed without a length would stop at its first NUL.
  std::string name = "Anna";
  name += std::string("\0\0", 2);
  name += "Berg";
  std::string record = " " + Padded(name, 255) + std::string(255, 'x') + std::string("AB\0\0CD", 6);
  // Fills the fields A to E with their own letter, so a wrong offset shows in the bytes that come
  // back.
  for (char c : std::string("ABCDE")) record += std::string(255, c);
  plan.records = {record};
  DbFile table(Make("table.dbf", Build(plan)).string());
  ASSERT_TRUE(table.IsOpen());

  std::string bytes;
  ASSERT_TRUE(table.GetField(1, "NAME", bytes));
  EXPECT_EQ(bytes, Padded(name, 255));  // NUL bytes kept, nothing cut
  ASSERT_TRUE(table.GetField(1, "Code", bytes));
  EXPECT_EQ(bytes, std::string("AB\0\0CD", 6));
  // Fields count from 0, unlike records, so 7 is the eighth and last field, and 8 below is already
  // outside.
  ASSERT_TRUE(table.GetFieldAt(1, 7, bytes));
  EXPECT_EQ(bytes, std::string(255, 'E'));
  EXPECT_EQ(table.GetFieldNum("CODE"), -1);  // names compare case and all
  EXPECT_EQ(table.GetFieldNum("Code"), 2);
  EXPECT_EQ(table.GetFieldName(2), "Code");
  EXPECT_EQ(table.GetFieldName(8), "");
  bytes = "untouched";
  EXPECT_FALSE(table.GetField(1, "CODE", bytes));
  EXPECT_FALSE(table.GetFieldAt(1, 8, bytes));
  EXPECT_EQ(bytes, "untouched");

  // Text already in the string must stay in front of the record.
  std::string whole = "before:";
  ASSERT_TRUE(table.GetRec(1, whole, "\n"));
  // 7 bytes of "before:", seven fields of 255 with a newline each, and 6 + 1 for Code: 1806 in
  // all. The deletion flag isn't part of it.
  EXPECT_EQ(whole.size(), 7 + 7 * 256 + 7u);  // far past any work area of old
  EXPECT_EQ(whole.substr(0, 7 + 256), "before:" + Padded(name, 255) + "\n");
}

TEST_F(DbFileTest, DeletionMarksChangeOneByteInPlace) {
  TablePlan plan = AddressTable();
  const fs::path path = Make("table.dbf", Build(plan));
  const std::string before = ReadBytes(path);
  // The flag is a record's first byte, so that of record 3 is at 129 + 2 * 61 = 251.
  const std::size_t flagOf3 = 129 + 2 * 61;
  DbFile table(path.string());
  ASSERT_TRUE(table.SetCurRec(3));
  ASSERT_FALSE(table.IsDeleted());

  ASSERT_TRUE(table.SetDelete(3));
  std::string expected = before;
  expected[flagOf3] = '*';
  // Compared while the table is still open, so the mark can't be waiting for a close.
  EXPECT_EQ(ReadBytes(path), expected);  // in the file at once
  ASSERT_TRUE(table.SetCurRec(3));
  EXPECT_TRUE(table.IsDeleted());
  bool deleted = false;
  std::string bytes;
  ASSERT_TRUE(table.GetField(3, "NAME", bytes, &deleted));  // the buffer saw the write
  EXPECT_TRUE(deleted);

  ASSERT_TRUE(table.SetUndelete(3));
  ASSERT_TRUE(table.SetUndelete(2));  // record 2 was deleted in the file
  ASSERT_TRUE(table.SetCurRec(2));
  EXPECT_FALSE(table.IsDeleted());
  // Record 3 is back to its blank, so the one difference left is the flag of record 2 at 129 + 61
  // = 190, which was a star.
  expected = before;
  expected[129 + 61] = ' ';
  EXPECT_EQ(ReadBytes(path), expected);
}

// ---------------------------------------------------------------------------------------------
// Result tables.

struct ResultTable {
  std::string bytes;
  // The file's full size, also when bytes holds just the first 12.
  std::size_t size = 0;
  std::size_t headerLength = 0;
  std::size_t recordLength = 0;
  std::int64_t count = 0;
};

// The numbers of a result table's header and its size; with `whole`, all its bytes too.
ResultTable ReadResult(const fs::path& path, bool whole = true) {
  ResultTable result;
  std::ifstream in(path, std::ios::binary);
  if (whole) {
    result.bytes.assign(std::istreambuf_iterator<char>(in), {});
  } else {
    // Twelve bytes are enough for the numbers: the count at 4 to 7, the header length at 8 and 9,
    // the record length at 10 and 11.
    result.bytes.resize(12);
    in.read(result.bytes.data(), 12);
    // Cut to what was really read, so a shorter file is noticed below instead of giving numbers
    // made of NUL bytes.
    result.bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  result.size = static_cast<std::size_t>(fs::file_size(path));
  // The numbers stay 0 for a file without a complete set, while its size is still reported.
  if (result.bytes.size() < 12) return result;
  result.count = Little(result.bytes, 4, 4);
  result.headerLength = Little(result.bytes, 8, 2);
  result.recordLength = Little(result.bytes, 10, 2);
  return result;
}

struct RoundTripCase {
  const char* file;
  std::size_t headerLength;  // of the result tables
  std::string terminator;
};

// CR NUL is kept in the result, while LF, NUL and no terminator at all become a CR. The table
// without one therefore grows from a record start at 64 to a header of 65.
const RoundTripCase kRoundTripCases[] = {
    {"04_dbffile_pyacfl_30_deleted_0D00.dbf", 674, std::string("\r\0", 2)},
    {"06_dbfread_people_1_deleted.dbf", 97, "\r"},
    {"11_infused_dbase_83_memo.dbf", 513, "\r"},
    {"14_shapelib_3dpoints_0A_terminator.dbf", 65, "\r"},
    {"15a_javadbf_continents_no_terminator.dbf", 65, "\r"},
    {"15b_javadbf_continents_00_terminator.dbf", 65, "\r"},
    {"16_dbasers_stations_reclen_off_by_one_deleted.dbf", 161, "\r"},
    {"18_godbf_count_1_but_3_records.dbf", 193, "\r"},
    {"20_pyshp_trailing_garbage.dbf", 65, "\r"},
    {"13_javadbf_agencias_83_zero_records.dbf", 3297, "\r"},
};

// googletest finds this overload through the namespace of its argument, so it has to stay in the
// same one as the struct. Without it a failing case would be shown as raw bytes instead of the
// file name.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.file; }

class DbFileRoundTrip : public DbFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Every second record to the output table, the others to the dup table, flushed after each
// block of three; then both read back as tables of their own.
TEST_P(DbFileRoundTrip, ResultTablesHoldExactCopies) {
  const RoundTripCase& c = GetParam();
  const fs::path input = Copy(c.file);
  const std::string inputBefore = ReadBytes(input);
  const fs::path outPath = folder / "out.dbf";
  const fs::path dupPath = folder / "dup.dbf";
  // The copies expected in the two tables, indexed by NumberOf(mode), which must therefore be 0 or
  // 1 for these modes.
  std::vector<std::string> sent[2];
  std::int64_t records = 0;
  // Copied out of the table, because the comparison happens after the table is gone.
  std::vector<DbField> fields;
  {
    DbFile table(input.string());
    ResultTables tables;
    ASSERT_TRUE(table.IsOpen());
    records = table.GetNumRecs();
    fields = table.Fields();
    ASSERT_TRUE(tables.Open(WriteOutMode::TO_OUTFILE, outPath.string(), table));
    ASSERT_TRUE(tables.Open(WriteOutMode::TO_DUPFILE, dupPath.string(), table));
    for (std::int64_t rec = 1; rec <= records; ++rec) {
      const WriteOutMode mode = rec % 2 == 0 ? WriteOutMode::TO_OUTFILE : WriteOutMode::TO_DUPFILE;
      ASSERT_TRUE(tables.Append(mode, table, rec));
      std::string bytes;
      ASSERT_TRUE(table.GetRawRec(rec, bytes));
      // Result tables carry their records as not deleted, whatever the flag in the input, so the
      // expected copy gets a blank.
      bytes[0] = ' ';
      sent[NumberOf(mode)].push_back(bytes);
      if (rec % 3 == 0) {
        ASSERT_TRUE(tables.Flush());
      }
    }
    EXPECT_EQ(tables.OutputCount(),
              static_cast<std::int64_t>(sent[NumberOf(WriteOutMode::TO_OUTFILE)].size()));
    EXPECT_EQ(tables.DupCount(),
              static_cast<std::int64_t>(sent[NumberOf(WriteOutMode::TO_DUPFILE)].size()));
    // Called directly so that its result can be checked; afterwards the table counts as not open
    // and refuses records.
    ASSERT_TRUE(tables.Close());
    EXPECT_FALSE(tables.OutFileOpen());
    EXPECT_FALSE(tables.Append(WriteOutMode::TO_OUTFILE, table, 1));
  }
  EXPECT_EQ(ReadBytes(input), inputBefore);

  for (WriteOutMode mode : {WriteOutMode::TO_OUTFILE, WriteOutMode::TO_DUPFILE}) {
    SCOPED_TRACE(mode == WriteOutMode::TO_OUTFILE ? "output table" : "dup table");
    const fs::path path = mode == WriteOutMode::TO_OUTFILE ? outPath : dupPath;
    const ResultTable result = ReadResult(path);
    const std::vector<std::string>& copies = sent[NumberOf(mode)];
    const auto n = static_cast<std::int64_t>(copies.size());
    EXPECT_EQ(result.headerLength, c.headerLength);
    // The terminator stands right behind the descriptors: with 20 fields at 32 * 21 = 672.
    EXPECT_EQ(result.bytes.substr(32 * (fields.size() + 1), c.terminator.size()), c.terminator);
    EXPECT_EQ(result.count, n);
    // The header's bytes 0-3 and 12-31 as the input has them.
    EXPECT_EQ(result.bytes.substr(0, 4), inputBefore.substr(0, 4));
    // Bytes 4 to 11 are left out because the count and the two lengths belong to the result table
    // and may differ from the input.
    EXPECT_EQ(result.bytes.substr(12, 20), inputBefore.substr(12, 20));
    // The last byte is the end-of-file mark. ASSERT, since a size that differs makes the
    // comparisons behind it pointless.
    ASSERT_EQ(result.bytes.size(), result.headerLength + n * result.recordLength + 1);
    EXPECT_EQ(result.bytes.back(), '\x1a');

    // The same reader must take the result as a proper table, even where the input had a faulty
    // terminator or count.
    DbFile back(path.string());
    ASSERT_TRUE(back.IsOpen());
    EXPECT_EQ(back.HeaderRecordCount(), n);
    ASSERT_EQ(back.GetNumRecs(), n);
    EXPECT_EQ(back.RecordBase(), static_cast<std::int64_t>(c.headerLength));
    ASSERT_EQ(back.GetNumFields(), static_cast<int>(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const DbField& field = back.Fields()[i];
      EXPECT_EQ(field.name, fields[i].name);
      EXPECT_EQ(field.type, fields[i].type);
      EXPECT_EQ(field.length, fields[i].length);
      EXPECT_EQ(field.decimals, fields[i].decimals);
      EXPECT_EQ(field.fieldReserved, fields[i].fieldReserved);
    }
    for (std::int64_t rec = 1; rec <= n; ++rec) {
      std::string bytes;
      ASSERT_TRUE(back.GetRawRec(rec, bytes));
      EXPECT_EQ(bytes, copies[static_cast<std::size_t>(rec - 1)]) << "record " << rec;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DbFileRoundTrip, ::testing::ValuesIn(kRoundTripCases),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                           std::string name = std::string(info.param.file).substr(0, 3);
                           if (name.back() == '_') name.pop_back();
                           return "Fixture" + name;
                         });

// Looked at from outside after every step, as a run killed at that moment would leave it, a
// result table claims no record it does not hold, and after a flush it claims every one.
TEST_F(DbFileTest, ResultTableCutOffAnywhereIsConsistent) {
  TablePlan plan = AddressTable();
  const std::size_t many = 3000;  // enough to pass the writer's buffer between flushes
  // i counts from 0, so every fifth added record is marked deleted, the first of them being "Name
  // 5", which is record 6.
  for (std::size_t i = plan.records.size(); i < many; ++i) {
    plan.records.push_back(
        AddressRecord(i % 5 ? ' ' : '*', "Name " + std::to_string(i), "Street", "City"));
  }
  DbFile table(Make("table.dbf", Build(plan)).string());
  ResultTables tables;
  const fs::path outPath = folder / "out.dbf";
  ASSERT_TRUE(tables.Open(WriteOutMode::TO_OUTFILE, outPath.string(), table));
  std::int64_t flushed = 0;
  // given is the number of records appended so far, flushed the number at the last flush. The
  // header's count may change at a flush only, the file must hold at least that many records, and
  // it can't hold more than were given. A failed ASSERT in here leaves the lambda, not the test.
  auto check = [&](std::int64_t given) {
    // Reads just the header's numbers, because this runs after each of 3000 records and the file
    // grows to about 183 KB.
    const ResultTable result = ReadResult(outPath, false);
    ASSERT_EQ(result.headerLength, 129u);
    ASSERT_GE(result.size, result.headerLength + result.count * result.recordLength);
    ASSERT_EQ(result.count, flushed);
    ASSERT_LE(result.size, result.headerLength + given * result.recordLength);
  };
  check(0);
  for (std::size_t rec = 1; rec <= many; ++rec) {
    ASSERT_TRUE(tables.Append(WriteOutMode::TO_OUTFILE, table, static_cast<std::int64_t>(rec)));
    check(static_cast<std::int64_t>(rec));
    // The flush at 7 comes with little data waiting, the others after a thousand records or close
    // to it.
    if (rec % 1000 == 0 || rec == 7) {
      ASSERT_TRUE(tables.Flush());
      flushed = static_cast<std::int64_t>(rec);
      // Right after a flush both limits on the size meet, so the file must be exactly 129 +
      // flushed * 61 bytes, with no end-of-file byte yet.
      check(flushed);
    }
  }
  ASSERT_TRUE(tables.Close());
  const ResultTable closed = ReadResult(outPath);
  EXPECT_EQ(closed.count, static_cast<std::int64_t>(many));
  // The 1 is the end-of-file byte that closing adds.
  EXPECT_EQ(closed.bytes.size(), 129 + many * 61 + 1);
  // Index 5 is a record marked deleted in the input, so this also shows the flag turned to a blank
  // in the copy.
  EXPECT_EQ(closed.bytes.substr(129 + 61 * 5, 61), AddressRecord(' ', "Name 5", "Street", "City"));
}

// A run after another appends to the same open tables; creating a table of a kind that is
// open closes the first one as a whole table.
TEST_F(DbFileTest, ResultTablesAcrossRunsAndReopening) {
  DbFile table(Make("table.dbf", Build(AddressTable())).string());
  ResultTables tables;
  const fs::path first = folder / "first.dbf";
  const fs::path second = folder / "second.dbf";
  ASSERT_TRUE(tables.Open(WriteOutMode::TO_OUTFILE, first.string(), table));
  ASSERT_TRUE(tables.Append(WriteOutMode::TO_OUTFILE, table, 1));
  ASSERT_TRUE(tables.Flush());
  ASSERT_TRUE(tables.Append(WriteOutMode::TO_OUTFILE, table, 2));  // the next run
  ASSERT_TRUE(tables.Append(WriteOutMode::TO_OUTFILE, table, 4));
  ASSERT_TRUE(tables.Flush());
  // Goes on counting across flushes: one record from the first run and two from the second.
  EXPECT_EQ(tables.OutputCount(), 3);
  // The first table isn't closed by the test; opening the second of the same kind has to do it,
  // and the count starts again at 0.
  ASSERT_TRUE(tables.Open(WriteOutMode::TO_OUTFILE, second.string(), table));
  EXPECT_EQ(tables.OutputCount(), 0);
  ASSERT_TRUE(tables.Append(WriteOutMode::TO_OUTFILE, table, 3));
  ASSERT_TRUE(tables.Close());

  const ResultTable one = ReadResult(first);
  EXPECT_EQ(one.count, 3);
  ASSERT_EQ(one.bytes.size(), 129 + 3 * 61 + 1u);
  // Record 2 is deleted in the input and arrives here with a blank flag.
  EXPECT_EQ(one.bytes.substr(129 + 61, 61),
            AddressRecord(' ', "Bruno Keller", "Seeweg 12", "Thun"));
  // The end-of-file byte shows that the first table was finished and not just dropped.
  EXPECT_EQ(one.bytes.back(), '\x1a');
  const ResultTable two = ReadResult(second);
  EXPECT_EQ(two.count, 1);
  EXPECT_EQ(two.bytes.substr(129, 61), AddressRecord(' ', "Carla Moser", "Dorfplatz 3", "Biel"));
}

TEST_F(DbFileTest, ResultTablesThatAreRefused) {
  const fs::path input = Make("table.dbf", Build(AddressTable()));
  const std::string before = ReadBytes(input);
  const fs::path link = folder / "link.dbf";
  fs::create_symlink(input, link);
  const fs::path dupPath = folder / "dup.dbf";
  DbFile table(input.string());
  ResultTables tables;
  // Opened before the cases, so that one of them can aim at a table in use, and so that refusals
  // can be seen to leave it open and unchanged.
  ASSERT_TRUE(tables.Open(WriteOutMode::TO_DUPFILE, dupPath.string(), table));
  const std::string dupBefore = ReadBytes(dupPath);

  struct Case {
    const char* what;
    // An int rather than the enum, to allow 2, which is no kind of table.
    int mode;
    std::string name;
  };
  // The input is named in four ways that lead to the same file, or to it through a link, so
  // comparing names as text would not be enough. Creating a table there would overwrite the
  // records still to be read.
  const Case cases[] = {
      {"no name", NumberOf(WriteOutMode::TO_OUTFILE), ""},
      {"the input", NumberOf(WriteOutMode::TO_OUTFILE), input.string()},
      {"the input under another spelling", NumberOf(WriteOutMode::TO_OUTFILE),
       (folder / "." / "table.dbf").string()},
      {"the input through a link", NumberOf(WriteOutMode::TO_OUTFILE), link.string()},
      {"the open dup table", NumberOf(WriteOutMode::TO_OUTFILE), dupPath.string()},
      {"no such kind", 2, (folder / "other.dbf").string()},
      {"a folder", NumberOf(WriteOutMode::TO_OUTFILE), folder.string()},
      {"a folder that is not there", NumberOf(WriteOutMode::TO_OUTFILE),
       (folder / "none" / "out.dbf").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(tables.Open(static_cast<WriteOutMode>(c.mode), c.name, table));
    EXPECT_FALSE(tables.OutFileOpen());
  }
  EXPECT_FALSE(tables.Append(WriteOutMode::TO_OUTFILE, table, 1));  // not open
  EXPECT_FALSE(tables.Append(static_cast<WriteOutMode>(2), table, 1));
  // The dup table is open here, so it's the record number that is refused: 0 and 5 lie just
  // outside 1 to 4.
  EXPECT_FALSE(tables.Append(WriteOutMode::TO_DUPFILE, table, 0));
  EXPECT_FALSE(tables.Append(WriteOutMode::TO_DUPFILE, table, 5));
  EXPECT_EQ(tables.DupCount(), 0);
  EXPECT_TRUE(tables.DupFileOpen());
  EXPECT_EQ(ReadBytes(input), before);
  EXPECT_FALSE(fs::exists(folder / "other.dbf"));
  // Compared with the table still open: neither the refused names nor the refused records may have
  // written to it.
  EXPECT_EQ(ReadBytes(dupPath), dupBefore);
}

TEST_F(DbFileTest, ResultTableOnAFullDevice) {
  // On Linux this device can be opened for writing, but each write fails as if the disk were full.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  DbFile table(Make("table.dbf", Build(AddressTable())).string());
  ResultTables tables;
  // Open has to bring the header as far as the device before it reports success; if the bytes only
  // waited in a buffer, the failure would come to light later.
  EXPECT_FALSE(tables.Open(WriteOutMode::TO_OUTFILE, "/dev/full", table));
  EXPECT_FALSE(tables.OutFileOpen());
}

}  // namespace
