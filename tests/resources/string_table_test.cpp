// The numbered string table: exact bytes of the texts whose blanks and line feeds matter, the
// printf formats of the log lines, and which numbers have a text at all.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "resources/resources.h"
#include "resources/string_ids.h"

namespace {

// Pairs a string number with its expected text. Both the exact-bytes table and the named-id table
// use it, so a failing row can be traced by its number.
struct StringRow {
  int id;
  // Adjacent literals are joined only after their escapes are read. The break after "\x20" before
  // "Complete" is needed: a hex escape takes as many hex digits as follow, so the C would
  // otherwise become part of it.
  const char* text;
};

// Written out with the blanks and line feeds spelled as escapes, so that a lost blank or a
// backslash-n typed as two characters shows up here.
const StringRow kExactTexts[] = {
    {10000, "Search\x20"
            "Complete.\x20\x20"},
    {10001, "\x20"
            "duplicates found.\x0a"},
    {10002, "\x20"
            "duplicate found.\x0a"},
    {10003, "\x0a"
            "The filtered output is stored in\x20"},
    {10004, "\x0a"
            "The log file is stored in\x20"},
    {10005, "\x0a"
            "Do you want to view the log now?"},
    {10006, "No Duplicates Found!"},
    {10007, "Kormidex:\x20"
            "Search Completed"},
    {10010, "Kormidex:\x20\x20"
            "Warning"},
    {10011, "Kormidex:\x20\x20"
            "Error"},
    {10023, "If you write these changes to disk, they will be used by Kormidex in the future."
            "\x0a\x0a"
            "Otherwise, they will be used for this run only."
            "\x0a\x0a"
            "Do you want to save them?"},
    {10027, "Kormidex:\x20\x20"
            "Save Changes?"},
    {10028, "Kormidex:\x20\x20"
            "Interrupt?"},
    {10029, "Processing interrupted.\x20\x20"
            "If you choose to interrupt, you may still search "
            "for duplicates in the unsorted file.\x0a\x0a\x20\x20"
            "Are you sure you want to interrupt?"},
    {10035, "Cannot Open Log File:\x20"},
    {10036, "Kormidex log for file:\x20"},
    {10038, "\x20"
            "Match on Words:\x20"},
    {10043, "Search interrupted.\x20\x20"
            "Are you sure?"},
};

// A number without a text ends the whole test at that row, because ASSERT_TRUE returns from the
// test body. A wrong text only marks its row, and the loop goes on to the next one.
TEST(StringTable, ExactBytes) {
  for (const StringRow& row : kExactTexts) {
    SCOPED_TRACE(row.id);
    ASSERT_TRUE(res::HasString(row.id));
    EXPECT_EQ(res::String(row.id), row.text);
  }
}

TEST(StringTable, NoTextHoldsAnEscapeTypedAsCharacters) {
  for (int id = res::kFirstStringId; id <= res::kLastStringId; ++id) {
    SCOPED_TRACE(id);
    // A line feed written properly is the single byte 0x0a and holds no backslash, so one found
    // here means the escape reached the table as two characters. An empty text would pass; the
    // next test rules that out.
    EXPECT_EQ(res::String(id).find('\\'), std::string::npos);
  }
}

TEST(StringTable, EveryNumberInTheRangeHasATextAndNoneOutside) {
  // Both ranges include their last number. The two pairs must deduce to the same type, or the
  // braced list does not compile.
  for (const auto& [first, last] : {std::pair{res::kFirstStringId, res::kLastStringId},
                                    std::pair{res::kFirstOwnStringId, res::kLastOwnStringId}}) {
    for (int id = first; id <= last; ++id) {
      SCOPED_TRACE(id);
      EXPECT_TRUE(res::HasString(id));
      EXPECT_FALSE(res::String(id).empty());
    }
  }
  // A number without a text gives an empty string, not an error, so callers that need to tell the
  // difference must ask HasString. A text added at one of the fixed numbers here has to be taken
  // off this list.
  for (int id : {0, 9999, 10048, 10099, res::kLastOwnStringId + 1}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(res::HasString(id));
    EXPECT_EQ(res::String(id), "");
  }
}

// The format must hold one conversion for a long. The compiler cannot check that, since the format
// is only known at run time.
std::string FormatWithNumber(int id, long number) {
  char line[128];
  // snprintf cuts the line at 127 characters plus the terminator. The longest lines built here are
  // well below that: the removed line for 12 is 20 + 15 + 20 characters and a line feed, 56 in
  // all.
  std::snprintf(line, sizeof line, res::String(id).c_str(), number);
  return line;
}

// The log's entry lines: hyphen runs of 20/20, 17/15 and 16/15, five leading and three
// trailing blanks on the partner lines.
TEST(StringTable, LogLineFormats) {
  EXPECT_EQ(res::String(res::kStrLogEntryRule), std::string(50, '=') + "\n");
  EXPECT_EQ(FormatWithNumber(res::kStrLogRemoved, 12),
            std::string(20, '-') + " Removed (#12) " + std::string(20, '-') + "\n");
  EXPECT_EQ(FormatWithNumber(res::kStrLogAlsoRemoved, 7),
            "     " + std::string(17, '-') + " and (#7) " + std::string(15, '-') + "   \n");
  EXPECT_EQ(FormatWithNumber(res::kStrLogKept, 345),
            "     " + std::string(16, '-') + " Kept (#345) " + std::string(15, '-') + "   \n");
}

// Compares texts, not the numbers themselves: a constant moved to another number shows up because
// it then fetches a different text. kStrCaptionError, for example, must fetch the same text as row
// 10011 above.
TEST(StringTable, NamedIdsMatchTheirNumbers) {
  const StringRow named[] = {
      {res::kStrCaptionError, "Kormidex:  Error"},
      {res::kStrCaptionWarning, "Kormidex:  Warning"},
      {res::kStrNoFieldSelected, "At least one field must be selected."},
      {res::kStrExclusionOpenError, "Unable to open exclusion words file KORMIDEX.EXW"},
      {res::kStrOutputEqualsDup, "Output file and Dup file must be different."},
      {res::kStrCaptionSaveDups, "Kormidex: Save Dups To File"},
  };
  for (const StringRow& row : named) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(res::String(row.id), row.text);
  }
}

}  // namespace
