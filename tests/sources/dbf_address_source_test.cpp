/*
 * Checks how DbfAddressSource turns the records of a dBase table into addresses: which ones count,
 * what text and words they give, and how a position in a block maps to a record. The fixture
 * writes a four-record table, opens it as a DbFile, builds the source on that and begins one block
 * over the whole table, so index i stands for record i + 1 until a test begins another block.
 * Words go into a BlockWordIndex, whose tree the helpers walk to see what was stored for one
 * address. Tests that need other bytes or field widths build their own table and source.
 */
#include "sources/dbf_address_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/block_word_index.h"
#include "engine/rb_tree_node.h"
#include "sources/db_file.h"
#include "sources/dbf_test_table.h"

namespace {

using dbf_test::Field;
using dbf_test::ReadBytes;
using dbf_test::Record;

const std::vector<Field> kFields = {{"NAME", 10}, {"CITY", 10}, {"NOTE", 8}};

// Record 2 is marked deleted; record 3 is padded with NUL bytes and holds a byte above 127.
const std::vector<Record> kRecords = {
    {false, {"Smith", "Boston", "vip"}},
    {true, {"Jones", "Denver", "old"}},
    {false, {std::string("Anna") + std::string(6, '\0'), "Bern", "x\xE9y"}},
    {false, {"Smith", "Boston", "new"}},
};

// Gives a text the way a field stores it: "Bern" with length 10 becomes "Bern" and six spaces. A
// text longer than the length would be cut, since resize works both ways.
std::string Padded(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

// The words the index holds for one address, in byte order.
void CollectWords(const RbTreeNode* node, int address, std::vector<std::string>& words) {
  if (!node) return;
  CollectWords(node->GetLeft(), address, words);
  // Several addresses share one index, so a node counts only if its list names this one. Visiting
  // the left subtree before it and the right one after it makes the words come out sorted, which
  // lets the tests compare whole vectors.
  if (node->GetAdrList().Contains(address)) words.push_back(node->Word());
  CollectWords(node->GetRight(), address, words);
}

std::vector<std::string> WordsOf(const BlockWordIndex& index, int address) {
  std::vector<std::string> words;
  CollectWords(index.Root(), address, words);
  return words;
}

class DbfAddressSourceTest : public dbf_test::TableTest {
 protected:
  // The base class goes first because it creates the folder that Make writes into, and the table
  // must be open before the source is built on it.
  void SetUp() override {
    TableTest::SetUp();
    path = Make("people.dbf", kFields, kRecords);
    table = std::make_unique<DbFile>(path.string());
    ASSERT_TRUE(table->IsOpen());
    source = std::make_unique<DbfAddressSource>(*table);
    ASSERT_TRUE(source->StartRun());
    ASSERT_TRUE(source->BeginBlock(0, source->AddressCount()));
  }

  std::filesystem::path path;
  std::unique_ptr<DbFile> table;
  // Declared after the table it is built on, so it is destroyed before it.
  std::unique_ptr<DbfAddressSource> source;
};

// ---------------------------------------------------------------------------------------------
// Which records take part.

struct TakingPartCase {
  bool allowDeleted;
  // An ordinary record gives three words, one per field. Record 3 gives four, because the byte
  // 0xE9 splits its note into X and Y.
  std::vector<int> wordCounts;  // by record
  std::string deletedText;      // record 2's display text
};

class DbfTakingPart : public DbfAddressSourceTest,
                      public ::testing::WithParamInterface<TakingPartCase> {};

// A deleted record keeps its place among the four addresses; the option decides whether it yields
// anything. With the option off, fetching record 2 still succeeds, with 0 words and an empty text.
TEST_P(DbfTakingPart, EveryRecordCountsAndADeletedOneHasWordsOnlyWhenAllowed) {
  const TakingPartCase& expected = GetParam();
  source->SetDeletionOptions({expected.allowDeleted, false, false});
  // The returned 1 is not a number of records: this table holds four, and the same value comes
  // back when no table is open.
  EXPECT_EQ(source->DbfCountAdrs(), 1);
  EXPECT_EQ(source->AddressCount(), 4);
  BlockWordIndex index(nullptr);
  for (int i = 0; i < 4; ++i) {
    // Starts at -1 so that the 0 expected for a deleted record proves that FetchWords wrote the
    // count.
    int words = -1;
    ASSERT_TRUE(source->FetchWords(i, index, words)) << i;
    EXPECT_EQ(words, expected.wordCounts[static_cast<std::size_t>(i)]) << i;
  }
  std::string text = "stale";
  ASSERT_TRUE(source->FetchText(1, DbfFetchMode::DF_WHOLE_RECORD, text));
  EXPECT_EQ(text, expected.deletedText);
  EXPECT_TRUE(source->IsDeleted(1));
  EXPECT_FALSE(source->IsDeleted(0));
  // A record that the table does not hold is no address.
  int words = -1;
  EXPECT_FALSE(source->FetchWords(4, index, words));
  EXPECT_EQ(words, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllowDeleted, DbfTakingPart,
    ::testing::Values(TakingPartCase{false, {3, 0, 4, 3}, ""},
                      TakingPartCase{true, {3, 3, 4, 3}, "Jones     \nDenver    \nold     \n"}));

TEST_F(DbfAddressSourceTest, OnlyTheRecordsTheTableHoldsWholeAreCounted) {
  std::string bytes = dbf_test::TableBytes(kFields, kRecords);
  // The header still announces four records, but the file now ends after 240 of its 245 bytes, 24
  // bytes into the 29 of record 4. Trusting the header alone would give 4.
  bytes.resize(bytes.size() - 5);  // record 4 cut short
  dbf_test::WriteBytes(folder / "cut.dbf", bytes);
  DbFile cut((folder / "cut.dbf").string());
  DbfAddressSource cutSource(cut);
  EXPECT_EQ(cutSource.AddressCount(), 3);
}

TEST_F(DbfAddressSourceTest, WithoutAnOpenTableThereIsNothing) {
  DbFile missing((folder / "missing.dbf").string());
  DbfAddressSource none(missing);
  EXPECT_EQ(none.DbfCountAdrs(), 1);
  EXPECT_EQ(none.AddressCount(), 0);
  EXPECT_FALSE(none.StartRun());
  std::string text = "stale";
  // A failed fetch still empties the text, so a caller cannot go on showing what the string held
  // before.
  EXPECT_FALSE(none.FetchText(0, DbfFetchMode::DF_WHOLE_RECORD, text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(none.FetchResultText(0, text));
  int count = -1;
  std::vector<std::string> names;
  none.GetColInfo(&count, &names);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(names.empty());
}

// ---------------------------------------------------------------------------------------------
// The texts of an address.

struct TextCase {
  const char* name;
  DbfFetchMode mode;
  std::vector<int> selection;  // empty: every field, as at the start
  int record;                  // index within the block
  // 1 ends each field with "\n", 0 with "\r\n".
  int rawLineEnds;
  std::string text;
};

// GoogleTest finds this function by argument-dependent lookup and prints the parameter with it;
// otherwise a failing case would be shown as the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DbfTexts : public DbfAddressSourceTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DbfTexts, DisplayTextIsTheFieldsOfTheModeEachOnALine) {
  const TextCase& c = GetParam();
  // An empty selection leaves the source as it was built, which is how the default is tested. A
  // case therefore cannot ask for no fields at all.
  if (!c.selection.empty()) source->SetSelectedFields(c.selection);
  std::string text;
  int words = -1;
  ASSERT_EQ(source->DbfFetchAddr(nullptr, c.record, &words, &text, c.rawLineEnds, c.mode), 1);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(words, 0);  // nothing indexed
}

const std::string kSmith = "Smith     \nBoston    \nvip     \n";

INSTANTIATE_TEST_SUITE_P(
    Modes, DbfTexts,
    ::testing::Values(
        TextCase{"WholeRecord", DbfFetchMode::DF_WHOLE_RECORD, {}, 0, 1, kSmith},
        TextCase{"WholeRecordWhateverIsSelected", DbfFetchMode::DF_WHOLE_RECORD, {2}, 0, 1, kSmith},
        TextCase{"SelectedInFieldOrder",
                 DbfFetchMode::DF_SELECTED_FIELDS,
                 {2, 0},
                 0,
                 1,
                 "Smith     \nvip     \n"},
        TextCase{"EveryFieldSelectedAtFirst", DbfFetchMode::DF_SELECTED_FIELDS, {}, 0, 1, kSmith},
        TextCase{"LineEndsForTheReviewDialog",
                 DbfFetchMode::DF_SELECTED_FIELDS,
                 {1},
                 0,
                 0,
                 "Boston    \r\n"},
        // NUL padding and a byte above 127 are non-text bytes: spaces, and separators.
        TextCase{"NulBytesAreSpaces",
                 DbfFetchMode::DF_WHOLE_RECORD,
                 {},
                 2,
                 1,
                 "Anna      \nBern      \nx y     \n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbfAddressSourceTest, ResultTextIsEveryFieldAsStored) {
  std::string text;
  ASSERT_TRUE(source->FetchResultText(2, text));
  // The NULs are added with an explicit count because a string literal would end at the first one.
  // They and the byte 0xE9 come back unchanged here, where the display text has spaces.
  EXPECT_EQ(text, std::string("Anna") + std::string(6, '\0') + "\n" + Padded("Bern", 10) + "\n" +
                      Padded("x\xE9y", 8) + "\n");
  // A deleted record's result text is the record, whatever the options.
  ASSERT_TRUE(source->FetchResultText(1, text));
  EXPECT_EQ(text,
            Padded("Jones", 10) + "\n" + Padded("Denver", 10) + "\n" + Padded("old", 8) + "\n");
  // The raw assembly of the selected fields, for whoever needs the bytes.
  source->SetSelectedFields({0});
  std::string buffer = "kept:";
  // DbfGetAdr appends to the buffer, so "kept:" survives, while FetchResultText above replaced the
  // text of record 3 with that of record 2.
  ASSERT_EQ(source->DbfGetAdr(buffer, 2, DbfFetchMode::DF_SELECTED_FIELDS), 1);
  EXPECT_EQ(buffer, "kept:Anna" + std::string(6, '\0') + "\n");
}

TEST_F(DbfAddressSourceTest, AFieldOf255BytesIsNeitherCutNorOverrun) {
  // 240 + 8 + 6 + 1 = 255, the largest length one descriptor byte can hold; read as a signed char
  // it would be -1. The "z" is the field's last byte, so losing even one byte would lose a word.
  const std::string wide = std::string(240, ' ') + "lastword" + std::string(6, '\0') + "z";
  ASSERT_EQ(wide.size(), 255u);
  DbFile wideTable(Make("wide.dbf", {{"REMARK", 255}, {"CITY", 10}},
                        {{false, {wide, "Basel"}}, {false, {"short", "Basel"}}})
                       .string());
  DbfAddressSource wideSource(wideTable);
  wideSource.SetSelectedFields({0});
  ASSERT_TRUE(wideSource.BeginBlock(0, 2));
  BlockWordIndex index(nullptr);
  int words = 0;
  ASSERT_TRUE(wideSource.FetchWords(0, index, words));
  EXPECT_EQ(WordsOf(index, 0), (std::vector<std::string>{"LASTWORD", "Z"}));
  std::string text;
  ASSERT_TRUE(wideSource.FetchText(0, DbfFetchMode::DF_WHOLE_RECORD, text));
  EXPECT_EQ(text, std::string(240, ' ') + "lastword" + std::string(6, ' ') + "z\n" +
                      Padded("Basel", 10) + "\n");
  ASSERT_TRUE(wideSource.FetchResultText(0, text));
  EXPECT_EQ(text, wide + "\n" + Padded("Basel", 10) + "\n");
}

// ---------------------------------------------------------------------------------------------
// Words.

TEST_F(DbfAddressSourceTest, WordsComeFromTheSelectedFieldsOnly) {
  // The repeated 0 is kept once, 7 and -1 name none of the three fields and are dropped, and the
  // rest is put in field order.
  source->SetSelectedFields({2, 0, 0, 7, -1});
  EXPECT_EQ(source->SelectedFields(), (std::vector<int>{0, 2}));
  BlockWordIndex index(nullptr);
  const std::vector<std::vector<std::string>> expected = {
      {"SMITH", "VIP"}, {}, {"ANNA", "X", "Y"}, {"NEW", "SMITH"}};
  for (int i = 0; i < 4; ++i) {
    int words = 0;
    ASSERT_TRUE(source->FetchWords(i, index, words));
    EXPECT_EQ(words, static_cast<int>(expected[static_cast<std::size_t>(i)].size())) << i;
    EXPECT_EQ(WordsOf(index, i), expected[static_cast<std::size_t>(i)]) << i;
  }
}

// Words are cut from the fields without the blanks that pad them; a field's end still ends a
// word, whether blanks, a full field or a run of blanks of any length comes before it.
TEST_F(DbfAddressSourceTest, APaddedFieldEndsItsWordsWhateverItsPadding) {
  // In the first record "12345678" fills its field, so only the field's end keeps it apart from
  // NINE. In the second, y is the last of 17 bytes and z follows directly: joined, they would make
  // YZ and a count of 2 instead of 3.
  DbFile padded(Make("padded.dbf", {{"A", 8}, {"B", 17}, {"C", 9}},
                     {{false, {"12345678", "NINE  TEN", std::string(9, ' ')}},
                      {false, {"  x", std::string(16, ' ') + "y", "z        "}}})
                    .string());
  DbfAddressSource paddedSource(padded);
  ASSERT_TRUE(paddedSource.BeginBlock(0, 2));
  BlockWordIndex index(nullptr);
  const std::vector<std::vector<std::string>> expected = {{"12345678", "NINE", "TEN"},
                                                          {"X", "Y", "Z"}};
  for (int i = 0; i < 2; ++i) {
    int words = 0;
    ASSERT_TRUE(paddedSource.FetchWords(i, index, words));
    EXPECT_EQ(words, 3) << i;
    EXPECT_EQ(WordsOf(index, i), expected[static_cast<std::size_t>(i)]) << i;
  }
}

TEST_F(DbfAddressSourceTest, FieldNamesInFieldOrder) {
  int count = 0;
  // The names are appended to what the vector holds, while the count is set to the number of
  // fields: 3, with four entries in the vector.
  std::vector<std::string> names = {"before"};
  source->GetColInfo(&count, &names);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(names, (std::vector<std::string>{"before", "NAME", "CITY", "NOTE"}));
}

// ---------------------------------------------------------------------------------------------
// Record numbers.

TEST_F(DbfAddressSourceTest, RecordNumbersFollowTheBlockAndTheLookup) {
  // Indexes start at 0 and record numbers at 1, so a block that begins at 2 gives 2 + 0 + 1 = 3
  // for its first index.
  ASSERT_TRUE(source->BeginBlock(2, 2));
  EXPECT_EQ(source->RecordNumber(0), 3);
  EXPECT_EQ(source->RecordNumber(1), 4);
  // A lookup (a sort order) decides which record a position reads: here the table backwards.
  source->SetRecordLookup([](std::int64_t position) { return 5 - position; });
  ASSERT_TRUE(source->BeginBlock(0, 4));
  EXPECT_EQ(source->RecordNumber(0), 4);
  EXPECT_EQ(source->RecordNumber(2), 2);
  std::string text;
  ASSERT_TRUE(source->FetchResultText(0, text));
  EXPECT_EQ(text.substr(0, 10), Padded("Smith", 10));
  ASSERT_TRUE(source->FetchText(0, DbfFetchMode::DF_WHOLE_RECORD, text));
  EXPECT_EQ(text, "Smith     \nBoston    \nnew     \n");
  EXPECT_TRUE(source->IsDeleted(2));
}

// ---------------------------------------------------------------------------------------------
// Deletion marks.

struct UndeleteCase {
  bool allowUndelete;
  char flagAfter;  // record 2's
};

class DbfUndelete : public DbfAddressSourceTest,
                    public ::testing::WithParamInterface<UndeleteCase> {};

TEST_P(DbfUndelete, ClearsAMarkOnlyWhenAllowed) {
  const std::string before = ReadBytes(path);
  // RecordBase is where record 1 begins and the mark is a record's first byte, so one record
  // length further lies the mark of record 2.
  const std::size_t flagOfRecord2 =
      static_cast<std::size_t>(table->RecordBase()) + table->RecordLength();
  source->SetDeletionOptions({true, GetParam().allowUndelete, false});
  source->Undelete(0);  // live: nothing to clear
  source->Undelete(1);
  std::string expected = before;
  expected[flagOfRecord2] = GetParam().flagAfter;
  // Comparing the whole file shows that no other byte changed, and that a cleared mark has reached
  // the file while the table is still open.
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(source->IsDeleted(1), GetParam().flagAfter == '*');
}

INSTANTIATE_TEST_SUITE_P(Options, DbfUndelete,
                         ::testing::Values(UndeleteCase{false, '*'}, UndeleteCase{true, ' '}));

}  // namespace
