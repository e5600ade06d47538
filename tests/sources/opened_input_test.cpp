// The input of a run as both front ends open it: the form its first bytes give, what opening and
// counting it tell, the fields chosen by name and the sort.

#include "sources/opened_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbf_test_table.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/lookup_index.h"
#include "sources/table_sort.h"
#include "sources/text_address_source.h"

namespace {

using namespace dbf_test;

const std::string kFixtures = std::string(KORMIDEX_TEST_DIR) + "/fixtures/dbf/";

// Serves the errors whose text is a single string resource; those that name a file are spelled out
// in the cases.
InputMessage Error(int textId) {
  return {InputMessageKind::kError, res::String(res::kStrCaptionError), res::String(textId)};
}

std::vector<Record> People(int count) {
  std::vector<Record> records;
  for (int r = 1; r <= count; ++r) records.push_back({false, {"P" + std::to_string(r)}});
  return records;
}

// Ignores progress and only counts failures, so a test can show that a sort reported none.
class NoSortObserver : public SortObserver {
 public:
  void Progress(float) override {}
  void Drain() override {}
  void Failed(SortFailure, const std::string&) override { ++failures; }
  int failures = 0;
};

// Adds nothing of its own; the test folder and Make come from TableTest.
class OpenedInputTest : public TableTest {};

TEST_F(OpenedInputTest, OpensCountsAndTellsAsTheInputIs) {
  // A record takes one flag byte and the 10 bytes of NAME, 11 in all, so cutting 5 bytes off the
  // end reaches into the third record and leaves the first two whole.
  const std::string table = TableBytes({{"NAME", 10}}, People(3));
  // Header says 3 records, the file holds the first two whole.
  const std::string cut = table.substr(0, table.size() - 5);
  const std::string damaged = ReadBytes(kFixtures + "10_shpjs_bad_header_len_mismatch.dbf");
  // The text is written out because its numbers come from the file: 3 in the header, 2 found, 3 -
  // 2 = 1 missing.
  const InputMessage missing{InputMessageKind::kWarning, res::String(res::kStrCaptionWarning),
                             "The table says 3 records but holds 2; the 1 missing records are "
                             "left out."};
  const InputMessage nonText{InputMessageKind::kWarning, res::String(res::kStrCaptionWarning),
                             res::String(res::kStrNonTextInput) +
                                 res::String(res::kStrNonTextMayContinue)};
  struct Case {
    const char* name;
    std::string bytes;  // none: the file is not there
    InputForm form;
    bool opened;
    std::vector<InputMessage> onOpening;
    // What Count gives, the number of addresses and the messages it adds. Rows that do not open
    // hold only placeholders here, as the loop leaves them before counting.
    CountOutcome counted;
    int addresses;
    std::vector<InputMessage> onCounting;
  };
  // Too few is an outcome, not a failed count: one.txt and one.dbf still report their 1 address.
  // Likewise non-text bytes and missing records only warn, and the count goes on.
  const Case cases[] = {
      {"list.txt", "A\n\nB\n\nC\n", InputForm::kText, true, {}, CountOutcome::kCounted, 3, {}},
      {"one.txt",
       "A\n",
       InputForm::kText,
       true,
       {},
       CountOutcome::kTooFew,
       1,
       {Error(res::kStrTooFewAddresses)}},
      {"binary.txt",
       "A\n\x01\x02\x03\x04\x05\x06\x07\n\nB\n",
       InputForm::kText,
       true,
       {},
       CountOutcome::kCounted,
       2,
       {nonText}},
      {"absent.txt",
       "",
       InputForm::kText,
       false,
       {{InputMessageKind::kError, res::String(res::kStrCaptionError),
         "Cannot Open File for Input\n\n" + (folder / "absent.txt").string() +
             ": No such file or directory."}},
       {},
       0,
       {}},
      {"people.dbf", table, InputForm::kTable, true, {}, CountOutcome::kCounted, 3, {}},
      {"one.dbf",
       TableBytes({{"NAME", 10}}, People(1)),
       InputForm::kTable,
       true,
       {},
       CountOutcome::kTooFew,
       1,
       {Error(res::kStrTooFewAddresses)}},
      {"cut.dbf", cut, InputForm::kTable, true, {missing}, CountOutcome::kCounted, 2, {}},
      {"damaged.dbf",
       damaged,
       InputForm::kTable,
       false,
       {{InputMessageKind::kError, res::String(res::kStrCaptionError),
         (folder / "damaged.dbf").string() + res::String(res::kStrDamagedTableHeader)}},
       {},
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / c.name).string();
    // Without bytes nothing is written, which is how absent.txt comes to be missing.
    if (!c.bytes.empty()) WriteBytes(path, c.bytes);
    // The form is told apart from whether the input can be opened: the damaged table is still a
    // table, and a missing file passes for text.
    EXPECT_EQ(OpenedInput::FormOf(path), c.form);
    OpenedInput input(path, c.form);
    // The expectations below depend on this result, so a mismatch ends the whole test, later rows
    // included.
    ASSERT_EQ(input.Opened(), c.opened);
    EXPECT_EQ(input.TakeMessages(), c.onOpening);
    // Only the accessors of the input's own form give a pointer; after a failed opening all three
    // are null.
    EXPECT_EQ(input.Table() != nullptr, c.opened && c.form == InputForm::kTable);
    EXPECT_EQ(input.SortIndex() != nullptr, c.opened && c.form == InputForm::kTable);
    EXPECT_EQ(input.Text() != nullptr, c.opened && c.form == InputForm::kText);
    if (!c.opened) continue;
    EXPECT_EQ(input.Count(SizeStatusType::ST_DYNA, 0, nullptr), c.counted);
    EXPECT_EQ(input.Source().AddressCount(), c.addresses);
    // The messages of opening were taken above, so only those of counting may be left.
    EXPECT_EQ(input.TakeMessages(), c.onCounting);
    EXPECT_TRUE(input.TakeMessages().empty()) << "each message is told once";
  }
}

TEST_F(OpenedInputTest, FieldsAreChosenByNameOnlyWhenEveryNameIsAField) {
  std::vector<Field> fields;
  // The table needs at least kMostFields fields, or the limit checked at the end could not be
  // reached.
  for (int k = 0; k < 70; ++k) fields.push_back({"F" + std::to_string(k), 2});
  OpenedInput input(Make("wide.dbf", fields, {{false, {"A"}}}).string(), InputForm::kTable);
  ASSERT_TRUE(input.Opened());
  const DbfAddressSource& source = *input.TableSource();

  // Two names are unknown, and the first in the order asked for is the one returned; an empty
  // string means that all are fields.
  EXPECT_EQ(input.UnknownField({"F3", "TOWN", "F9", "CITY"}), "TOWN");
  EXPECT_EQ(input.UnknownField({"F3", "F9"}), "");
  // F3 exists, but one unknown name refuses the whole choice, and so does an empty list. Both are
  // tried before any valid choice, while all 70 fields are still selected.
  EXPECT_FALSE(input.SelectFields({"F3", "TOWN"}));
  EXPECT_FALSE(input.SelectFields({}));
  EXPECT_EQ(source.SelectedFields().size(), 70u) << "a refused choice leaves every field";

  // The selection is kept in table order, not in the order of the names: F9, F3 becomes 3, 9.
  EXPECT_TRUE(input.SelectFields({"F9", "F3"}));
  EXPECT_EQ(source.SelectedFields(), (std::vector<int>{3, 9}));

  // Replaces the choice of 3 and 9 by the fields from 0 to kMostFields - 1.
  input.SelectFirstFields();
  ASSERT_EQ(source.SelectedFields().size(), static_cast<std::size_t>(kMostFields));
  EXPECT_EQ(source.SelectedFields().back(), kMostFields - 1);
}

TEST_F(OpenedInputTest, ATableIsSortedUnlessItIsTooBig) {
  NoSortObserver observer;
  OpenedInput people(Make("people.dbf", {{"NAME", 10}}, People(300)).string(), InputForm::kTable);
  ASSERT_TRUE(people.Sortable());
  people.Sort({"NAME"}, observer, nullptr);
  EXPECT_TRUE(people.SortIndex()->IsSorted());
  EXPECT_TRUE(people.TakeMessages().empty());
  EXPECT_EQ(observer.failures, 0);

  // Exactly kSortRecordLimit records are already too many; the largest table that is sorted has
  // one fewer.
  const std::vector<Record> many(static_cast<std::size_t>(kSortRecordLimit), Record{false, {"A"}});
  OpenedInput big(Make("big.dbf", {{"NAME", 1}}, many).string(), InputForm::kTable);
  big.Sort({"NAME"}, observer, nullptr);
  // The index object is there for any opened table, so a refused sort shows in IsSorted and not in
  // a null pointer.
  EXPECT_FALSE(big.SortIndex()->IsSorted());
  const std::vector<InputMessage> told = big.TakeMessages();
  // The refusal must come as one message, and told[0] may only be read once there is one.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, InputMessageKind::kNotice);
  EXPECT_EQ(told[0].text, res::String(res::kStrSortRecordLimit));
}

}  // namespace
