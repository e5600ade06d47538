/*
 * Checks how the bytes of a CSV file become rows and fields, and how a header yields its delimiter
 * and the columns to search. The row tests write a file, read it through a TextReader of a chosen
 * buffer size and compare the fields, the line numbers and the byte span of each row. The
 * delimiter and column tests work on plain strings and need no file.
 */
#include "sources/csv_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sources/csv_columns.h"
#include "sources/text_reader.h"
#include "support/temp_folder_test.h"

namespace {

// What a row reads as: its fields, its bytes as they stand, the line it starts on.
struct ReadRow {
  std::vector<std::string> fields;
  std::string bytes;
  long line;
  bool empty;
  // Set when the file ends inside a quoted field; openQuoteLine then names the line where that
  // quote opened.
  bool unterminated;
  long openQuoteLine;
};

class CsvRowsTest : public TempFolderTest {
 protected:
  // Every row of the bytes, read through a reader of that buffer size.
  std::vector<ReadRow> Rows(const std::string& bytes, char delimiter, std::size_t bufferSize) {
    Write("list.csv", bytes);
    auto reader = TextReader::Open(Path("list.csv"), bufferSize);
    CsvRowReader rows(*reader, delimiter);
    std::vector<ReadRow> read;
    CsvFields fields;
    // The same CsvFields object is filled again for each row, so the fields are copied out before
    // the next call.
    for (CsvRow row; rows.Next(row, &fields);) {
      ReadRow one{{},
                  bytes.substr(row.start, row.end - row.start),
                  static_cast<long>(row.line),
                  row.empty,
                  row.unterminated,
                  static_cast<long>(row.openQuoteLine)};
      EXPECT_EQ(row.fieldCount, fields.Count());
      for (int k = 0; k < fields.Count(); ++k) one.fields.emplace_back(fields.Field(k));
      read.push_back(one);
    }
    return read;
  }
};

struct RowCase {
  const char* what;
  std::string bytes;
  char delimiter;
  // Each row's fields, an empty row as none.
  std::vector<std::vector<std::string>> fields;
  std::vector<long> lines;
};

const RowCase kRowCases[] = {
    {"plain rows, LF", "a,b\nc,d\n", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
    {"CR LF and no last line end", "a,b\r\nc,d", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
    {"CR only", "a;b\rc;d\r", ';', {{"a", "b"}, {"c", "d"}}, {1, 2}},
    {"quoted delimiter and doubled quote",
     "\"Smith, John\",\"say \"\"hi\"\"\"\n",
     ',',
     {{"Smith, John", "say \"hi\""}},
     {1}},
    {"line breaks inside quotes count as lines",
     "\"1 Main St\r\nFlat 2\",x\n\"a\rb\",y\nz,w\n",
     ',',
     {{"1 Main St\r\nFlat 2", "x"}, {"a\rb", "y"}, {"z", "w"}},
     {1, 3, 5}},
    {"empty rows between", "a\n\n\r\nb\n", ',', {{"a"}, {}, {}, {"b"}}, {1, 2, 3, 4}},
    {"empty fields and a row of delimiters",
     ",\n\"\",x\n,,\n",
     ',',
     {{"", ""}, {"", "x"}, {"", "", ""}},
     {1, 2, 3}},
    {"a quote inside a plain field is a byte", "ab\"c,d\n", ',', {{"ab\"c", "d"}}, {1}},
    {"bytes after a closing quote stay", "\"ab\"cd,e\n", ',', {{"abcd", "e"}}, {1}},
    {"tab and pipe", "a\tb|c\n", '\t', {{"a", "b|c"}}, {1}},
    {"Latin-1 and UTF-8 bytes",
     "M\xfcller,M\xc3\xbcller\n",
     ',',
     {{"M\xfcller", "M\xc3\xbcller"}},
     {1}},
};

TEST_F(CsvRowsTest, RowsReadAsSpreadsheetsReadThem) {
  for (const RowCase& example : kRowCases) {
    // Buffers of 1 and 3 bytes put CR LF pairs, doubled quotes and closing quotes across a refill,
    // while 65536 holds each case whole. The results must not differ.
    for (const std::size_t bufferSize : {std::size_t{1}, std::size_t{3}, std::size_t{65536}}) {
      SCOPED_TRACE(std::string(example.what) + ", buffer " + std::to_string(bufferSize));
      const std::vector<ReadRow> rows = Rows(example.bytes, example.delimiter, bufferSize);
      // Fatal, because the loop below uses the row number as an index into the expected values.
      ASSERT_EQ(rows.size(), example.fields.size());
      std::string joined;
      for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].fields, example.fields[k]) << "row " << k;
        EXPECT_EQ(rows[k].empty, example.fields[k].empty());
        EXPECT_EQ(rows[k].line, example.lines[k]) << "row " << k;
        EXPECT_FALSE(rows[k].unterminated);
        joined += rows[k].bytes;
      }
      // The rows' spans cover the file, each byte once.
      EXPECT_EQ(joined, example.bytes);
    }
  }
}

TEST_F(CsvRowsTest, AQuoteNeverClosedNamesTheLineItOpenedOn) {
  const std::vector<ReadRow> rows = Rows("a,b\nc,\"d\ne\nf\n", ',', 4);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0].unterminated);
  EXPECT_TRUE(rows[1].unterminated);
  EXPECT_EQ(rows[1].openQuoteLine, 2);
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"c", "d\ne\nf\n"}));
}

TEST_F(CsvRowsTest, AHugeFieldIsOneField) {
  // The field is 1048576 bytes long, sixteen times the buffer, so it has to be gathered over many
  // refills.
  const std::string huge(1 << 20, 'x');
  const std::vector<ReadRow> rows = Rows("name\n\"" + huge + "\"\nend\n", ',', 65536);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].fields, std::vector<std::string>{huge});
  EXPECT_EQ(rows[2].line, 3);
}

TEST_F(CsvRowsTest, AByteOrderMarkIsSkippedOnlyWhereItIs) {
  Write("marked.csv", "\xEF\xBB\xBFname\n");
  // Two of the mark's three bytes, then text: the reader must go back to the start, or the first
  // column's name would lose bytes.
  Write("plain.csv", "\xEF\xBBname\n");
  // A buffer of 2 bytes cannot hold the mark of 3, so the check has to work across a refill.
  auto marked = TextReader::Open(Path("marked.csv"), 2);
  auto plain = TextReader::Open(Path("plain.csv"), 2);
  EXPECT_TRUE(SkipByteOrderMark(*marked));
  EXPECT_EQ(marked->Tell(), 3);
  EXPECT_FALSE(SkipByteOrderMark(*plain));
  EXPECT_EQ(plain->Tell(), 0);
}

TEST(CsvDelimiterTest, TheHeadersMostFrequentDelimiterOutsideQuotes) {
  struct Case {
    const char* header;
    char delimiter;
  };
  // In "a;b,c;d\t" two semicolons outweigh one comma and one tab. The Straße literal is split in
  // two because a hex escape would otherwise take in the e that follows it.
  const Case cases[] = {
      {"name,street,city", ','},
      {"Name;Stra\xdf"
       "e;Ort",
       ';'},
      {"name\tstreet\tcity", '\t'},
      {"name|street|city", '|'},
      {"\"name, first\";street;city", ';'},  // the comma is quoted
      {"a,b;c", ','},                        // a tie goes to the earlier
      {"name", ','},                         // one column
      {"a;b,c;d\t", ';'},
  };
  for (const Case& example : cases) {
    EXPECT_EQ(DetectCsvDelimiter(example.header), example.delimiter) << example.header;
  }
}

TEST(CsvColumnsTest, IdentifierColumnsAreLeftOutByDefault) {
  // An identifier is the word id, uuid or guid in any case, or an id set off by a separator or by
  // a capital as in customerId. Names that merely begin or end in those letters, such as idea or
  // paid, are not.
  for (const char* name : {"id", "ID", " Id ", "customer_id", "ROW-ID", "order.id", "Customer ID",
                           "customerId", "uuid", "GUID"}) {
    EXPECT_TRUE(IsIdentifierColumn(name)) << name;
  }
  for (const char* name :
       {"", "name", "idea", "ident", "David", "Ridd", "paid", "void", "IDAHO", "Kid", "ZIP"}) {
    EXPECT_FALSE(IsIdentifierColumn(name)) << name;
  }
  // The results are positions counted from 0: id at 0 and shop_id at 3 drop out.
  EXPECT_EQ(DefaultColumns({"id", "name", "street", "shop_id", "city"}),
            (std::vector<int>{1, 2, 4}));
  // When every column is an identifier all are kept, so the selection does not come out empty.
  EXPECT_EQ(DefaultColumns({"id", "row_id"}), (std::vector<int>{0, 1}));
  // Case has to match: "name" at position 1 is passed over for "Name" at 2, and -1 means no such
  // column.
  EXPECT_EQ(ColumnNamed({"id", "name", "Name"}, "Name"), 2);
  EXPECT_EQ(ColumnNamed({"id", "name"}, "NAME"), -1);
}

}  // namespace
