// Text lists and tables read as UTF-8: the count decides, for the whole file, whether it is
// UTF-8; such a list is cut into words of any script, counts no non-text bytes and shows its
// letters as written, and any other list keeps the byte rule exactly.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbf_test_table.h"
#include "engine/word_collector.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/opened_input.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"

namespace {

using Words = std::vector<std::string>;

// Keeps the words in the order they arrive, repeats included. Each view is copied into a string,
// so the list stays valid after the source reuses its buffer.
class WordRecorder : public WordCollector {
 public:
  int Add(std::string_view word, int) override {
    words.emplace_back(word);
    return 1;
  }
  Words words;
};

class Utf8ListTest : public dbf_test::TableTest {
 protected:
  // The name is fixed, so a second call in a test writes to the same path; read one list before
  // writing the next.
  std::string Write(const std::string& bytes) {
    const auto path = folder / "list.txt";
    dbf_test::WriteBytes(path, bytes);
    return path.string();
  }

  struct Read {
    int addresses = 0;
    long garbage = 0;
    bool utf8 = false;
    std::vector<Words> words;
    std::vector<std::string> texts;
  };

  // Layout and alphabet are set before the count, since the count settles the encoding and the
  // address total that the single block then spans. The checks are EXPECT because ASSERT returns
  // without a value and would not compile here.
  static Read ReadList(const std::string& path, WordAlphabet alphabet) {
    TextAddressSource source(TextReader::Open(path));
    source.SetLayout(SizeStatusType::ST_DYNA, 0);
    source.SetWordAlphabet(alphabet);
    EXPECT_EQ(source.Count(nullptr), 1);
    Read read{source.AddressCount(),
              static_cast<long>(source.GarbageCount()),
              source.ReadsUtf8(),
              {},
              {}};
    EXPECT_TRUE(source.StartRun());
    EXPECT_TRUE(source.BeginBlock(0, read.addresses));
    for (int i = 0; i < read.addresses; ++i) {
      WordRecorder recorder;
      int count = 0;
      EXPECT_TRUE(source.FetchWords(i, recorder, count));
      read.words.push_back(recorder.words);
    }
    for (int i = 0; i < read.addresses; ++i) {
      std::string text;
      EXPECT_TRUE(source.FetchText(i, DbfFetchMode::DF_WHOLE_RECORD, text));
      read.texts.push_back(text);
    }
    return read;
  }
};

// Three addresses, the first of two lines. The accented Latin letters split words under the byte
// rule, the Greek line has no ASCII letter at all, and the Berlin line reads the same either way.
const std::string kGreekAndGerman = "Jürgen Müller\nSão Paulo\n\nΑθήνα Σοφοκλέους\n\nBerlin 12\n\n";

TEST_F(Utf8ListTest, AValidListIsReadAsUtf8UnderTheUnicodeAlphabetOnly) {
  const std::string path = Write(kGreekAndGerman);
  const Read unicode = ReadList(path, WordAlphabet::kUnicode);
  EXPECT_TRUE(unicode.utf8);
  EXPECT_EQ(unicode.garbage, 0);
  ASSERT_EQ(unicode.addresses, 3);
  EXPECT_EQ(unicode.words[0], (Words{"JURGEN", "MULLER", "SAO", "PAULO"}));
  EXPECT_EQ(unicode.words[1], (Words{"ΑΘΗΝΑ", "ΣΟΦΟΚΛΕΟΥΣ"}));
  EXPECT_EQ(unicode.texts[1], "Αθήνα Σοφοκλέους\n\n");

  // The byte rule: the Greek line is blank, so it runs into the address after it.
  const Read ascii = ReadList(path, WordAlphabet::kAscii);
  EXPECT_FALSE(ascii.utf8);
  // The Greek line alone holds 15 two-byte letters, 30 bytes, and ü, ü and ã add 6 more, so the
  // bound of 20 leaves room.
  EXPECT_GT(ascii.garbage, 20);
  ASSERT_EQ(ascii.addresses, 2);
  EXPECT_EQ(ascii.words[0], (Words{"J", "RGEN", "M", "LLER", "S", "O", "PAULO"}));
  EXPECT_EQ(ascii.words[1], (Words{"BERLIN", "12"}));
  // Both bytes of ü show as a blank, so the text keeps its byte length: 7 for the first name, 1
  // space, 7 for the second make 15.
  EXPECT_EQ(ascii.texts[0].substr(0, 15), "J  rgen M  ller");
}

TEST_F(Utf8ListTest, OneInvalidByteAnywhereKeepsTheByteRuleForTheWholeList) {
  // A byte that cannot start a character, a two-byte character without its second byte, and a
  // three-byte one cut after two. They end the file, after much valid text, so the verdict has to
  // wait for the last byte.
  for (const std::string& broken :
       {std::string("\xFC"), std::string("\xC3"), std::string("\xE2\x82")}) {
    const std::string path = Write(kGreekAndGerman + "Zoë Ltd " + broken);
    const Read unicode = ReadList(path, WordAlphabet::kUnicode);
    const Read ascii = ReadList(path, WordAlphabet::kAscii);
    EXPECT_FALSE(unicode.utf8);
    EXPECT_EQ(unicode.addresses, ascii.addresses);
    EXPECT_EQ(unicode.garbage, ascii.garbage);
    EXPECT_EQ(unicode.words, ascii.words);
    EXPECT_EQ(unicode.texts, ascii.texts);
  }
}

TEST_F(Utf8ListTest, AUtf8ListEarnsNoNonTextWarningUnderTheUnicodeAlphabet) {
  const std::string path = Write(kGreekAndGerman);
  for (const WordAlphabet alphabet : {WordAlphabet::kUnicode, WordAlphabet::kAscii}) {
    OpenedInput input(path, InputForm::kText);
    input.SetWordAlphabet(alphabet);
    input.Count(SizeStatusType::ST_DYNA, 0, nullptr);
    const std::vector<InputMessage> told = input.TakeMessages();
    const bool warned = !told.empty() && told.front().kind == InputMessageKind::kWarning;
    EXPECT_EQ(warned, alphabet == WordAlphabet::kAscii);
  }
}

TEST_F(Utf8ListTest, ARunUnderAnotherAlphabetThanTheCountsCountsAgain) {
  TextAddressSource source(TextReader::Open(Write(kGreekAndGerman)));
  source.SetLayout(SizeStatusType::ST_DYNA, 0);
  ASSERT_EQ(source.Count(nullptr), 1);
  // No alphabet was set before this count, and the 2 is the byte rule's result: the Greek line
  // counts as blank. UseAlphabet must therefore replace the total as well as the encoding.
  EXPECT_EQ(source.AddressCount(), 2);
  EXPECT_TRUE(source.UseAlphabet(WordAlphabet::kUnicode));
  EXPECT_TRUE(source.ReadsUtf8());
  EXPECT_EQ(source.AddressCount(), 3);
}

TEST_F(Utf8ListTest, ATableOfUtf8IsReadAsUtf8AndAnyOtherByTheByteRule) {
  const std::vector<dbf_test::Field> fields = {{"NAME", 16}, {"CITY", 12}};
  struct Case {
    std::string name;
    std::string city;
    bool utf8;
    Words words;
    std::string shown;
  };
  // In the second row the lone FC byte spoils the whole table, so even the valid ö of the other
  // field splits its word into K and LN. FC is one byte and leaves one blank, where a two-byte ü
  // leaves two.
  const Case cases[] = {
      {"Łukasz Żak", "Gdańsk", true, {"LUKASZ", "ZAK", "GDANSK"}, "Łukasz Żak"},
      {"J\xFCrgen", "Köln", false, {"J", "RGEN", "K", "LN"}, "J rgen"},
  };
  for (const Case& c : cases) {
    DbFile table(Make("t.dbf", fields, {{false, {c.name, c.city}}, {false, {"B", "C"}}}).string());
    DbfAddressSource source(table);
    source.UseAlphabet(WordAlphabet::kUnicode);
    EXPECT_EQ(source.ReadsUtf8(), c.utf8);
    WordRecorder recorder;
    int count = 0;
    ASSERT_TRUE(source.BeginBlock(0, 2));
    ASSERT_TRUE(source.FetchWords(0, recorder, count));
    EXPECT_EQ(recorder.words, c.words);
    std::string text;
    ASSERT_TRUE(source.FetchText(0, DbfFetchMode::DF_WHOLE_RECORD, text));
    // The size is in bytes, so this compares just the start of the record and leaves what follows
    // the name unchecked.
    EXPECT_EQ(text.substr(0, c.shown.size()), c.shown);
  }
}

}  // namespace
