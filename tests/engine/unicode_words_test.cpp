// The word rule of a list read as UTF-8: which characters make words and how a word is folded,
// as the log's word lists cut a text (DistinctWords), beside the byte rule for the same text.

#include "engine/unicode_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/distinct_words.h"

namespace {

using Words = std::vector<std::string>;

Words WordsOf(const std::string& text, bool utf8) {
  DistinctWords list;
  list.Take(text + "\n", nullptr, utf8);
  return {list.Words().begin(), list.Words().end()};
}

TEST(UnicodeWordsTest, LettersAndDigitsOfAnyScriptMakeWordsFoldedAndUpperCased) {
  struct Case {
    const char* text;
    Words words;
  };
  const Case cases[] = {
      {"Jürgen Müller, São Paulo", {"JURGEN", "MULLER", "SAO", "PAULO"}},
      {"Straße STRASSE", {"STRASSE"}},
      {"Æbeltoft Øster Łódź Œuvre", {"AEBELTOFT", "OSTER", "LODZ", "OEUVRE"}},
      {"ﬁnance", {"FINANCE"}},
      {"e\xCC\x81"
       "cole \xC3\xA9"
       "cole",
       {"ECOLE"}},  // decomposed and composed é
      {"Αθήνα ΑΘΗΝΑ Σοφοκλέους", {"ΑΘΗΝΑ", "ΣΟΦΟΚΛΕΟΥΣ"}},
      {"Москва, ул. Ленина 12", {"МОСКВА", "УЛ", "ЛЕНИНА", "12"}},
      {"Ｔｏｋｙｏ １２", {"TOKYO", "12"}},  // full-width forms
      {"١٢٣ Dubai", {"١٢٣", "DUBAI"}},       // Arabic-Indic digits are digits of their own
      {"A\xC2\xA0"
       "B–C « D »",
       {"A", "B", "C", "D"}},  // no-break space, dash, quotes
      {"İstanbul ıspanak", {"ISTANBUL", "ISPANAK"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WordsOf(c.text, true), c.words) << c.text;
}

TEST(UnicodeWordsTest, TheByteRuleCutsAtEveryByteOf128AndUp) {
  EXPECT_EQ(WordsOf("Jürgen São", false), (Words{"J", "RGEN", "S", "O"}));
  EXPECT_EQ(WordsOf("Αθήνα 12", false), (Words{"12"}));
}

TEST(UnicodeWordsTest, ValidityIsThatOfEveryCharacter) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"plain ASCII", true},
      {"Jürgen Αθήνα 東京 \xF0\x9F\x98\x80", true},
      {"J\xFCrgen", false},         // Latin-1
      {"\xC3", false},              // cut short at the end
      {"\xC3(", false},             // cut short by ASCII
      {"\xC0\xAF", false},          // overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\x80", false},              // a continuation byte alone
  };
  for (const Case& c : cases) EXPECT_EQ(unicode_words::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

}  // namespace
