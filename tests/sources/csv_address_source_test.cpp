/*
 * Writes small CSV lists to a temporary folder and follows them through OpenedInput and its
 * CsvAddressSource, from opening to the words, display texts and result bytes of each address.
 * Opening settles the delimiter and the columns, Count then finds the addresses and leaves
 * messages to be taken, and only after that does a run fetch from a block. Choices of fields and
 * alphabet are made before the count. The expected values show two views of a row: the selected
 * columns for searching and display, and the untouched bytes for the result file.
 */
#include "sources/csv_address_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/word_collector.h"
#include "sources/opened_input.h"
#include "sources/text_reader.h"
#include "support/temp_folder_test.h"

namespace {

// Every word entered, in order, as "address:WORD".
class WordLog : public WordCollector {
 public:
  // The word is copied, because a string_view is good only as long as the characters it points to.
  int Add(std::string_view word, int address) override {
    entered.push_back(std::to_string(address) + ":" + std::string(word));
    return 1;
  }
  std::vector<std::string> entered;
};

class CsvAddressSourceTest : public TempFolderTest {
 protected:
  // A delimiter of 0 leaves the choice to the header row. The file name is the same each time,
  // which lets a test rewrite the list under an open input.
  std::unique_ptr<OpenedInput> Open(const std::string& bytes, char delimiter = 0) {
    Write("list.csv", bytes);
    OpenedInput::Options opening;
    opening.csvDelimiter = delimiter;
    return std::make_unique<OpenedInput>(Path("list.csv"), InputForm::kCsv, opening);
  }
  // Reads the whole list as one block: each address's display text and result text.
  struct Read {
    std::vector<std::string> texts, results;
    std::vector<long> numbers;
    std::vector<std::string> words;
  };
  // The calls follow the order of a run: StartRun, then BeginBlock, then the fetches within that
  // block. The checks are EXPECT rather than ASSERT because the function returns a value, and a
  // fatal assertion needs a void function.
  static Read ReadAll(CsvAddressSource& source) {
    Read read;
    WordLog words;
    EXPECT_TRUE(source.StartRun());
    EXPECT_TRUE(source.BeginBlock(0, source.AddressCount()));
    for (int k = 0; k < source.AddressCount(); ++k) {
      int count = 0;
      EXPECT_TRUE(source.FetchWords(k, words, count));
    }
    // A second pass, begun after the words of every address were fetched, so going back to address
    // 0 within the block has to work.
    for (int k = 0; k < source.AddressCount(); ++k) {
      std::string text, result;
      EXPECT_TRUE(source.FetchText(k, DbfFetchMode::DF_SELECTED_FIELDS, text));
      EXPECT_TRUE(source.FetchResultText(k, result));
      read.texts.push_back(text);
      read.results.push_back(result);
      read.numbers.push_back(source.RecordNumber(k));
    }
    read.words = words.entered;
    return read;
  }
};

TEST_F(CsvAddressSourceTest, ColumnsRowsWordsAndBytesAsTheyStand) {
  const std::string header = "\xEF\xBB\xBFid;Name;Street\r\n";
  // The quoted fields hold the delimiter and a line break, so a reader that split at either would
  // find the wrong columns or too many rows.
  const std::string first = "7;\"Smith; John\";\"1 Main St\r\nFlat 2\"\r\n";
  const std::string second = "8;Jane Doe;2 High St\r\n";
  auto input = Open(header + first + "\r\n" + second);
  ASSERT_TRUE(input->Opened());
  CsvAddressSource& source = *input->Csv();
  EXPECT_EQ(source.Delimiter(), ';');
  EXPECT_EQ(source.ColumnNames(), (std::vector<std::string>{"id", "Name", "Street"}));
  // The id column is left out by default, which is why neither 7 nor 8 turns up among the texts
  // and words below.
  EXPECT_EQ(source.SelectedColumns(), (std::vector<int>{1, 2}));
  EXPECT_EQ(input->Count(SizeStatusType::ST_DYNA, 0, nullptr), CountOutcome::kCounted);
  EXPECT_TRUE(input->TakeMessages().empty());
  EXPECT_EQ(source.AddressCount(), 2);
  std::string headerBytes;
  // The header comes back with its byte order mark and line end, just as it stands in the file.
  ASSERT_TRUE(source.HeaderBytes(headerBytes));
  EXPECT_EQ(headerBytes, header);

  const Read read = ReadAll(source);
  // Each selected column ends in a line feed, and the CR LF inside the street field is shown as a
  // single line feed.
  EXPECT_EQ(read.texts, (std::vector<std::string>{"Smith; John\n1 Main St\nFlat 2\n",
                                                  "Jane Doe\n2 High St\n"}));
  // The empty row behind the first is no row of either.
  EXPECT_EQ(read.results, (std::vector<std::string>{first, second}));
  // Record numbers start at 1 and count addresses, so the empty row between the two uses up no
  // number.
  EXPECT_EQ(read.numbers, (std::vector<long>{1, 2}));
  EXPECT_EQ(read.words,
            (std::vector<std::string>{"0:SMITH", "0:JOHN", "0:1", "0:MAIN", "0:ST", "0:FLAT", "0:2",
                                      "1:JANE", "1:DOE", "1:2", "1:HIGH", "1:ST"}));
}

TEST_F(CsvAddressSourceTest, ColumnsChosenByNameAndTheDelimiterGiven) {
  // The header holds one comma and one bar. The delimiter given decides, and the comma stays part
  // of the name "id,name".
  auto input = Open("id,name|city\n1,Ann|Rome\n2,Bob|Oslo\n", '|');
  ASSERT_TRUE(input->Opened());
  EXPECT_EQ(input->Csv()->ColumnNames(), (std::vector<std::string>{"id,name", "city"}));
  // The answer is the name that no column has; "city" is passed over because it exists.
  EXPECT_EQ(input->UnknownField({"city", "town"}), "town");
  EXPECT_FALSE(input->SelectFields({"town"}));
  EXPECT_TRUE(input->SelectFields({"city"}));
  ASSERT_EQ(input->Count(SizeStatusType::ST_DYNA, 0, nullptr), CountOutcome::kCounted);
  EXPECT_EQ(ReadAll(*input->Csv()).texts, (std::vector<std::string>{"Rome\n", "Oslo\n"}));
}

TEST_F(CsvAddressSourceTest, RaggedRowsAreWarnedOfOnceAndReadWithEmptyFields) {
  // Ann's row is one field short and Bob's has one too many, while Cy's fits the header.
  auto input = Open("name,street,city\nAnn,1 Way\nBob,2 Way,Oslo,extra\nCy,3 Way,Rome\n");
  ASSERT_EQ(input->Count(SizeStatusType::ST_DYNA, 0, nullptr), CountOutcome::kCounted);
  const std::vector<InputMessage> messages = input->TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, InputMessageKind::kWarning);
  // Both rows are counted in the one warning, and the line named is that of the first.
  EXPECT_NE(messages[0].text.find("2 rows"), std::string::npos) << messages[0].text;
  EXPECT_NE(messages[0].text.find("line 2"), std::string::npos) << messages[0].text;
  const Read read = ReadAll(*input->Csv());
  // Ann's missing city reads as an empty line, and Bob's surplus field is not shown.
  EXPECT_EQ(read.texts, (std::vector<std::string>{"Ann\n1 Way\n\n", "Bob\n2 Way\nOslo\n",
                                                  "Cy\n3 Way\nRome\n"}));
  // The result text still has the surplus field, since a row is passed on as it was written and
  // not rebuilt from its columns.
  EXPECT_EQ(read.results[1], "Bob,2 Way,Oslo,extra\n");
}

TEST_F(CsvAddressSourceTest, ListsThatCannotBeSearched) {
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
    CountOutcome counted;
    const char* told;  // a part of the one message
  };
  const Case cases[] = {
      {"an empty file", "", false, CountOutcome::kTooFew, "no header row"},
      {"only a mark", "\xEF\xBB\xBF", false, CountOutcome::kTooFew, "no header row"},
      {"a header only", "name,city\r\n", true, CountOutcome::kTooFew, "Not Enough Addresses"},
      {"one row", "name,city\nAnn,Rome\n\n\n", true, CountOutcome::kTooFew, "Not Enough Addresses"},
      {"a quote never closed", "name,city\nAnn,Rome\nBob,\"Oslo\nCy,Bonn\n", true,
       CountOutcome::kUnreadable, "line 3"},
  };
  for (const Case& example : cases) {
    SCOPED_TRACE(example.what);
    auto input = Open(example.bytes);
    ASSERT_EQ(input->Opened(), example.opens);
    // Count is asked only of a list that opened, so the outcome given for the first two cases is
    // not checked.
    if (example.opens) {
      EXPECT_EQ(input->Count(SizeStatusType::ST_DYNA, 0, nullptr), example.counted);
    }
    const std::vector<InputMessage> messages = input->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, InputMessageKind::kError);
    EXPECT_NE(messages[0].text.find(example.told), std::string::npos) << messages[0].text;
  }
}

TEST_F(CsvAddressSourceTest, ACsvListIsKnownByItsNameAndKeepsItsExtension) {
  // The three files hold the same bytes, so only the extension can decide the form. Capitals do
  // not matter for that, and the result keeps them: a.CSV gives .CSV.
  Write("a.CSV", "name\nx\n");
  Write("b.tsv", "name\nx\n");
  Write("c.txt", "name\nx\n");
  EXPECT_EQ(OpenedInput::FormOf(Path("a.CSV")), InputForm::kCsv);
  EXPECT_EQ(OpenedInput::FormOf(Path("b.tsv")), InputForm::kCsv);
  EXPECT_EQ(OpenedInput::FormOf(Path("c.txt")), InputForm::kText);
  EXPECT_EQ(OpenedInput::ResultExtension(Path("a.CSV"), InputForm::kCsv), ".CSV");
  EXPECT_EQ(OpenedInput::ResultExtension(Path("b.tsv"), InputForm::kCsv), ".tsv");
  EXPECT_EQ(OpenedInput::ResultExtension(Path("c.txt"), InputForm::kCsv), ".csv");
  EXPECT_EQ(OpenedInput::ResultExtension(Path("c.txt"), InputForm::kText), "");
}

// A list whose fields are all UTF-8 is read as UTF-8 under the Unicode alphabet: whole words of
// any script, folded, shown as written; a list with one field that is not UTF-8, and any list
// under the byte rule, keeps the byte rule.
TEST_F(CsvAddressSourceTest, FieldsOfUtf8AreReadAsUtf8UnderTheUnicodeAlphabetOnly) {
  // The no-break space between the Greek words has to separate them, and the doubled quotes around
  // Ltd stand for single ones.
  const std::string utf8 =
      "id,Name,City\n1,\"Jürgen Müller\",Köln\n2,Αθήνα\u00a0Σοφοκλέους,\"Zoë \"\"Ltd\"\"\"\n";
  struct Case {
    const char* what;
    std::string bytes;
    WordAlphabet alphabet;
    bool readsUtf8;
    std::vector<std::string> words;
    std::string firstText;
  };
  // Under the byte rule each byte beyond ASCII becomes a space. The ü of UTF-8 is two bytes, so
  // "Jürgen" shows as J, two spaces, rgen, while the single byte FC of Latin-1 leaves one space.
  // Greek words vanish altogether. One bad field, or a bad header, decides for the whole list:
  // Köln then falls apart into K and LN although its own bytes are good UTF-8.
  const Case cases[] = {
      {"UTF-8 under Unicode",
       utf8,
       WordAlphabet::kUnicode,
       true,
       {"0:JURGEN", "0:MULLER", "0:KOLN", "1:ΑΘΗΝΑ", "1:ΣΟΦΟΚΛΕΟΥΣ", "1:ZOE", "1:LTD"},
       "Jürgen Müller\nKöln\n"},
      {"UTF-8 under the byte rule",
       utf8,
       WordAlphabet::kAscii,
       false,
       {"0:J", "0:RGEN", "0:M", "0:LLER", "0:K", "0:LN", "1:ZO", "1:LTD"},
       "J  rgen M  ller\nK  ln\n"},
      {"Latin-1 in one field",
       "Name,City\n\"J\xFCrgen\",Köln\nAnn,Rome\n",
       WordAlphabet::kUnicode,
       false,
       {"0:J", "0:RGEN", "0:K", "0:LN", "1:ANN", "1:ROME"},
       "J rgen\nK  ln\n"},
      {"a character cut by the delimiter",
       "Name,City\nJ\xC3,\xBCrgen\nAnn,Rome\n",
       WordAlphabet::kUnicode,
       false,
       {"0:J", "0:RGEN", "1:ANN", "1:ROME"},
       "J \n rgen\n"},
      {"a header not UTF-8",
       "N\xE4me,City\nJürgen,Köln\nAnn,Rome\n",
       WordAlphabet::kUnicode,
       false,
       {"0:J", "0:RGEN", "0:K", "0:LN", "1:ANN", "1:ROME"},
       "J  rgen\nK  ln\n"},
  };
  for (const Case& example : cases) {
    SCOPED_TRACE(example.what);
    auto input = Open(example.bytes);
    ASSERT_TRUE(input->Opened());
    input->SetWordAlphabet(example.alphabet);
    ASSERT_EQ(input->Count(SizeStatusType::ST_DYNA, 0, nullptr), CountOutcome::kCounted);
    EXPECT_TRUE(input->TakeMessages().empty());
    CsvAddressSource& source = *input->Csv();
    // UseAlphabet succeeds even where the list stays with the byte rule, so ReadsUtf8 has to be
    // asked to learn which rule is in force.
    EXPECT_TRUE(source.UseAlphabet(example.alphabet));
    EXPECT_EQ(source.ReadsUtf8(), example.readsUtf8);
    const Read read = ReadAll(source);
    EXPECT_EQ(read.words, example.words);
    ASSERT_FALSE(read.texts.empty());
    EXPECT_EQ(read.texts[0], example.firstText);
  }
}

TEST_F(CsvAddressSourceTest, ARewrittenListStopsTheNextBlock) {
  auto input = Open("name\nAnn\nBob\nCy\n");
  ASSERT_EQ(input->Count(SizeStatusType::ST_DYNA, 0, nullptr), CountOutcome::kCounted);
  CsvAddressSource& source = *input->Csv();
  ASSERT_TRUE(source.StartRun());
  ASSERT_TRUE(source.BeginBlock(0, 2));
  // The list is rewritten between two blocks of one run, and the third address, which the next
  // block asks for, is no longer there.
  Write("list.csv", "name\nAnn\n");
  EXPECT_FALSE(source.BeginBlock(2, 1));
  // InputChanged gives the reason for the refusal, so that a caller can tell a changed list from
  // other failures.
  EXPECT_TRUE(source.InputChanged());
}

}  // namespace
