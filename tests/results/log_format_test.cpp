/*
 * Checks the texts a removal log is made of, from the wrapped word list, the percentage and the
 * numbered lines up to the header, the summary lines and a whole entry. The pieces are first
 * tested alone and then inside LogEntryText, which puts them together. Word lists and pair counts
 * follow one wrapping rule, so a change to it shows in several tests. Expected texts are written
 * out in full, since spaces and line breaks are part of the format.
 */
#include "results/log_format.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// The words as the log entry is handed them.
std::vector<std::string_view> Views(const Words& words) { return {words.begin(), words.end()}; }

// The letters start again after Z, so the 27th word is "A".
Words OneLetterWords(int count) {
  Words words;
  for (int k = 0; k < count; ++k) words.push_back(std::string(1, static_cast<char>('A' + k % 26)));
  return words;
}

// A std::tm counts years from 1900 and months from 0, so 94 and 2 stand for March 1994. The other
// fields are zero.
std::tm SeventhOfMarch1994At0905() {
  std::tm moment{};
  moment.tm_year = 94;
  moment.tm_mon = 2;
  moment.tm_mday = 7;
  moment.tm_hour = 9;
  moment.tm_min = 5;
  return moment;
}

// A word takes its length plus two for ", ", and it wraps when column plus length would pass 78,
// which leaves room for the separator within 80. After a first word of 40 the column is 42: 36
// more letters make 78 and stay, 38 make 80 and wrap. The break comes after the separator, so a
// wrapped line ends in ", ". The rule holds for the first word too, which is why 79 letters begin
// with an empty line.
TEST(LogFormatTest, MatchingWordsWrapBeforeColumnEighty) {
  const std::string letters26 =
      "A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z";
  struct Case {
    const char* name;
    Words words;
    std::string text;
  } cases[] = {
      {"no words", {}, ""},
      {"one word", {"SMITH"}, "SMITH"},
      {"two words", {"SMITH", "MAIN"}, "SMITH, MAIN"},
      {"26 one-letter words fill the first line", OneLetterWords(26), letters26},
      {"the 27th one-letter word begins a new line", OneLetterWords(27), letters26 + ", \nA"},
      {"a first word of 79 letters starts on a line of its own",
       {std::string(79, 'W')},
       "\n" + std::string(79, 'W')},
      {"a first word of 78 letters stays", {std::string(78, 'W')}, std::string(78, 'W')},
      {"a second word that would reach column 81 wraps",
       {std::string(40, 'A'), std::string(38, 'B')},
       std::string(40, 'A') + ", \n" + std::string(38, 'B')},
      {"a second word that reaches column 80 stays",
       {std::string(40, 'A'), std::string(36, 'B')},
       std::string(40, 'A') + ", " + std::string(36, 'B')},
      {"the column starts again after a wrap",
       {std::string(79, 'A'), std::string(50, 'B'), std::string(26, 'C'), "D"},
       "\n" + std::string(79, 'A') + ", \n" + std::string(50, 'B') + ", " + std::string(26, 'C') +
           ", \nD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MatchWordsText(Views(c.words)), c.text);
  }
}

// Truncation shows in two thirds, which gives 66 and not 67. For 0.7 the product with 100 must be
// formed in more than float precision: in float it would round up to 70.
TEST(LogFormatTest, PercentageIsTruncatedFromTheStoredRatio) {
  struct Case {
    float ratio;
    int percent;
  } cases[] = {
      {7.0f / 10, 69},  // the float nearest 0.7 lies just below it
      {1.0f, 100},     {0.5f, 50}, {1.0f / 3, 33}, {2.0f / 3, 66}, {0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(MatchPercent(c.ratio), c.percent);
  }
}

TEST(LogFormatTest, NumberedLinesCarryTheNumberInItsPlace) {
  struct Case {
    int stringId;
    long number;
    const char* line;
  } cases[] = {
      {10040, 12, "-------------------- Removed (#12) --------------------\n"},
      {10041, 1000001, "     ----------------- and (#1000001) ---------------   \n"},
      {10042, 3, "     ---------------- Kept (#3) ---------------   \n"},
      {10039, 5, "==================================================\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stringId);
    EXPECT_EQ(NumberedLogLine(c.stringId, c.number), c.line);
  }
}

// The date has the month first, and date and time are padded to two digits: 03/07 is the seventh
// of March. An empty name leaves the rest of the header unchanged.
TEST(LogFormatTest, HeaderNamesTheInputAndTheMoment) {
  const std::tm moment = SeventhOfMarch1994At0905();
  EXPECT_EQ(LogHeaderText("/lists/run.txt", moment),
            "Kormidex log for file: /lists/run.txt\nDATE:  03/07/1994 \t TIME:  09:05\n");
  EXPECT_EQ(LogHeaderText("", moment),
            "Kormidex log for file: \nDATE:  03/07/1994 \t TIME:  09:05\n");
}

TEST(LogFormatTest, CommonWordsAreNamedOnALineOfTheirOwnWrappedAsMatchingWords) {
  EXPECT_EQ(CommonWordsText({"NEW", "YORK"}), "Common words left out: NEW, YORK\n\n");
  // A word of seven letters takes nine columns. After eight words the column is 72, and 72 + 7 =
  // 79 is past the limit of 78, so the ninth wraps.
  const std::vector<std::string> many(20, "ANGELES");
  const std::string text = CommonWordsText(many);
  // Eight words of nine columns each fill the first line, counted from the first word.
  EXPECT_EQ(text.find('\n'), std::string("Common words left out: ").size() + 8 * 9);
}

TEST(LogFormatTest, PairCountsGoFromTheTopTenthDownToTheThresholds) {
  PairsByTenth pairs;
  // The values fall into tenths as 100, 95, 90 (3), 89, 80 (2), 75, 75 (2), 69 (1) and 51, 50 (2).
  // The top tenth has eleven values, since 100 belongs to it.
  for (const int percent : {100, 95, 90, 89, 80, 69, 75, 75, 51, 50}) pairs.Add(percent);
  struct Case {
    int threshold;
    const char* text;
  };
  // The threshold ends the list and clips the label of the last tenth, not its count: at 95 the
  // three pairs still include the one of 90. Tenths without pairs are listed with 0. In the last
  // case the first five parts take 14 + 4 * 13 = 66 columns; the sixth ends at 77 and stays, and
  // the seventh wraps.
  const Case cases[] = {
      {70, "Pairs found: 3 at 90-100%, 2 at 80-89%, 2 at 70-79%\n\n"},
      {75, "Pairs found: 3 at 90-100%, 2 at 80-89%, 2 at 75-79%\n\n"},
      {50, "Pairs found: 3 at 90-100%, 2 at 80-89%, 2 at 70-79%, 1 at 60-69%, 2 at 50-59%\n\n"},
      {95, "Pairs found: 3 at 95-100%\n\n"},
      {100, "Pairs found: 3 at 100%\n\n"},
      {0,
       // Wrapped as the matching words are: "Pairs found: " is not counted.
       "Pairs found: 3 at 90-100%, 2 at 80-89%, 2 at 70-79%, 1 at 60-69%, 2 at 50-59%, "
       "0 at 40-49%, \n0 at 30-39%, 0 at 20-29%, 0 at 10-19%, 0 at 0-9%\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    EXPECT_EQ(PairCountsText(pairs, c.threshold), c.text);
  }
}

// The address texts are taken over as they are, with their own line ends. One line break is added
// after the partner's text, so the blank line before the percentage does not depend on the
// partner's text ending in one.
TEST(LogFormatTest, EntryNamesBothAddressesTheirFateAndTheMatch) {
  const Words words = {"SMITH", "12", "MAIN"};
  LogEntry entry;
  entry.removedNumber = 4;
  entry.removedText = "J Smith\n12 Main St\n\n";
  entry.partnerNumber = 2;
  entry.partnerText = "John Smith\n12 Main Street\n";
  entry.percent = 75;
  // The entry refers to these views and they refer to words, so both stay alive until the last
  // LogEntryText call.
  const std::vector<std::string_view> views = Views(words);
  entry.words = views;
  const std::string rule(50, '=');
  const std::string tail = "John Smith\n12 Main Street\n\n75% Match On Words: SMITH, 12, MAIN\n\n";

  entry.partnerRemoved = false;
  EXPECT_EQ(LogEntryText(entry), rule + "\n" +
                                     "-------------------- Removed (#4) --------------------\n"
                                     "J Smith\n12 Main St\n\n"
                                     "     ---------------- Kept (#2) ---------------   \n" +
                                     tail);
  // The flag changes just the line above the partner's text, from "Kept" to "and"; the rest of the
  // entry stays the same.
  entry.partnerRemoved = true;
  EXPECT_EQ(LogEntryText(entry), rule + "\n" +
                                     "-------------------- Removed (#4) --------------------\n"
                                     "J Smith\n12 Main St\n\n"
                                     "     ----------------- and (#2) ---------------   \n" +
                                     tail);
}

TEST(LogFormatTest, WrappedWordsFollowThePercentageOnTheirFirstLine) {
  const Words words = OneLetterWords(27);
  LogEntry entry;
  entry.percent = 100;
  const std::vector<std::string_view> views = Views(words);
  entry.words = views;
  const std::string text = LogEntryText(entry);
  const std::string expected =
      "100% Match On Words: A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, "
      "Q, R, S, T, U, V, W, X, Y, Z, \nA\n\n";
  // Guards the subtraction below: the sizes are unsigned, and with a shorter text the start would
  // wrap round to a huge value and substr would throw.
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
  // The first words line is longer than 80 characters: the text before the words is not counted.
  EXPECT_GT(expected.find('\n'), 80u);
}

// With empty texts and no words the fixed lines remain, including the blank line before the
// percentage and the label with nothing after it.
TEST(LogFormatTest, EntryWithoutMatchingWordsEndsItsWordsLineAtOnce) {
  LogEntry entry;
  entry.removedNumber = 1;
  entry.partnerNumber = 2;
  EXPECT_EQ(LogEntryText(entry), std::string(50, '=') + "\n" +
                                     "-------------------- Removed (#1) --------------------\n"
                                     "     ---------------- Kept (#2) ---------------   \n"
                                     "\n0% Match On Words: \n\n");
}

}  // namespace
