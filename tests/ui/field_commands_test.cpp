// The main dialog's field and sort-order dialogs: making the pair for a table's fields,
// "Select DBF &Fields..." and "Select DBF &Sort Order...", and the field and sort parts of the
// options file written from and loaded into the dialogs.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kit/toggle_button.h"
#include "resources/ids/field_dialog_ids.h"
#include "resources/ids/field_order_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "support/program_fixture.h"
#include "ui/field_dlg.h"
#include "ui/field_order_dlg.h"

namespace {

using Names = std::vector<std::string>;

// Position fixes the box number: NAME is box 1, STREET 2, CITY 3 and ZIP 4, which is how the click
// lists in the tests below are to be read.
const Names kTable{"NAME", "STREET", "CITY", "ZIP"};

// Boxes count from 1 and their control ids run on from kFirstBox, so box 3 has the id kFirstBox +
// 2.
int BoxId(int box) { return field_ids::kFirstBox + box - 1; }

// Two bytes, low byte first, as the options file holds its numbers: 50 becomes 0x32 0x00. Bits
// above the sixteenth are dropped. The braces build a string of exactly two characters, so a zero
// byte is kept and does not end it.
std::string Number(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// The fixed part as the program starts without a startup file: threshold 50, dBase input kind,
// 0 lines, manual removal, the dBase options off, save on exit on.
std::string DefaultFixedPart() {
  // Eight numbers of two bytes each, so the field part begins at byte 16. The tests that compare
  // written files rely on leaving these options untouched.
  std::string bytes;
  for (int value : {50, 3, 0, 1, 0, 0, 0, 1}) bytes += Number(value);
  return bytes;
}

// A count followed by the entries, each ended by a newline: NAME and CITY give 0x02 0x00 and then
// "NAME\nCITY\n". An empty list gives the count alone, the same bytes as Number(0).
std::string Part(const Names& entries) {
  std::string bytes = Number(static_cast<int>(entries.size()));
  for (const std::string& entry : entries) bytes += entry + "\n";
  return bytes;
}

// Serves both dialogs, which works only because the sort-order dialog is a FieldDlg too; for
// another kind of dialog the reference cast throws. It stops at BoxCount(), so boxes without a
// field add no empty labels.
Names Labels(kit::DialogFrame& shown) {
  auto& dialog = dynamic_cast<FieldDlg&>(shown);
  Names labels;
  for (int box = 1; box <= dialog.BoxCount(); ++box) labels.push_back(dialog.FieldBox(box).Text());
  return labels;
}

// The queued handlers play the user. Each is tied to a template id and has to be queued before the
// command or load that opens the dialog, because the modal run happens inside that call.
class FieldCommandsTest : public ProgramFixture {
 protected:
  // A modal handler that clicks the given boxes in turn and closes the dialog.
  static kit::ScriptedPlatform::ModalHandler ClickBoxesAndClose(std::vector<int> boxes) {
    // The list is captured by value since the handler runs long after this function has returned.
    // An empty list just closes the dialog.
    return [boxes](kit::DialogFrame& shown) {
      for (int box : boxes) shown.Click(BoxId(box));
      shown.Click(field_ids::kCloseButton);
    };
  }
  // A modal handler that keeps what the dialog shows and closes it.
  static kit::ScriptedPlatform::ModalHandler SeeAndClose(Names& checked, Names& labels) {
    // The results go into the caller's vectors by reference, so these must outlive the modal run.
    // They are filled before the close click, while the dialog is still in its loop.
    return [&checked, &labels](kit::DialogFrame& shown) {
      checked = dynamic_cast<FieldDlg&>(shown).CheckedLabels();
      labels = Labels(shown);
      shown.Click(field_ids::kCloseButton);
    };
  }
  // Goes through a real file so that ReadOpts does its own parsing. Handlers for the dialogs that
  // the bytes will bring up must already be queued.
  void LoadBytes(const std::string& bytes) {
    WriteFile("loaded.cfg", bytes);
    Dialog().ReadOpts(PathOf("loaded.cfg").c_str());
  }
};

TEST_F(FieldCommandsTest, WithoutADbaseInputBothCommandsShowNothing) {
  // MakeFieldDialogs has not been called, so there is no pair to run, and the commands must do
  // nothing at all, without even an error box.
  Dialog().Command(main_ids::kDbfFields);
  Dialog().Command(main_ids::kSortOrder);
  EXPECT_TRUE(platform.ModalRuns().empty());
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(FieldCommandsTest, SelectFieldsRunsTheFieldDialogAgainUntilABoxIsChecked) {
  Dialog().MakeFieldDialogs(kTable);
  // Handlers for one template are used in the order queued: the first run closes with nothing
  // checked and draws the message, the second checks NAME and so ends the repetition.
  platform.QueueModal(field_ids::kTemplate, ClickBoxesAndClose({}));
  platform.QueueModal(field_ids::kTemplate, ClickBoxesAndClose({1}));
  Dialog().Command(main_ids::kDbfFields);
  EXPECT_EQ(platform.ModalRuns(), (std::vector<int>{field_ids::kTemplate, field_ids::kTemplate}));
  ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
  const auto& message = platform.Messages().front();
  EXPECT_EQ(message.text, "At least one field must be selected.");
  EXPECT_EQ(message.caption, "Kormidex:  Error");
  EXPECT_EQ(message.buttons, kit::Buttons::Ok);
  EXPECT_EQ(message.icon, kit::Icon::None);
}

// The dialog stays, hidden, with its picks between two commands.
TEST_F(FieldCommandsTest, SelectSortOrderRunsItsDialogOnceEvenWithNoPick) {
  Dialog().MakeFieldDialogs(kTable);
  // One handler is enough: unlike the field selection, an empty sort order is valid and is not
  // asked for again.
  platform.QueueModal(field_order_ids::kTemplate, ClickBoxesAndClose({}));
  Dialog().Command(main_ids::kSortOrder);
  EXPECT_EQ(platform.ModalRuns(), std::vector<int>{field_order_ids::kTemplate});
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();

  platform.QueueModal(field_order_ids::kTemplate, ClickBoxesAndClose({3}));
  Dialog().Command(main_ids::kSortOrder);
  Names checked, labels;
  // This run clicks nothing, so the CITY(1) it sees can only come from the run before, which shows
  // that the command reuses the dialog.
  platform.QueueModal(field_order_ids::kTemplate, SeeAndClose(checked, labels));
  Dialog().Command(main_ids::kSortOrder);
  EXPECT_EQ(platform.ModalRuns().size(), 3u);
  EXPECT_EQ(checked, Names{"CITY(1)"});
}

TEST_F(FieldCommandsTest, MakingThePairShowsNeitherAndPreChecksThemFromTheStartupFile) {
  // Written before the pair is made, because the stored picks are applied during the making. PHONE
  // is not in kTable and must drop out without a message.
  WriteFile("KORMIDEX.CFG",
            DefaultFixedPart() + Part({"ZIP", "NAME", "PHONE"}) + Part({"NAME(2)", "CITY(1)"}));
  Dialog().MakeFieldDialogs(kTable);
  EXPECT_TRUE(platform.ModalRuns().empty());

  Names checked, labels;
  platform.QueueModal(field_ids::kTemplate, SeeAndClose(checked, labels));
  Dialog().Command(main_ids::kDbfFields);
  // The file names ZIP before NAME, yet the checked labels come in box order.
  EXPECT_EQ(checked, (Names{"NAME", "ZIP"}));
  EXPECT_EQ(labels, kTable);

  platform.QueueModal(field_order_ids::kTemplate, SeeAndClose(checked, labels));
  Dialog().Command(main_ids::kSortOrder);
  // The rank is in the suffix, not in the position: CITY is the first sort key and NAME the
  // second. Only picked boxes carry a suffix in their label.
  EXPECT_EQ(checked, (Names{"NAME(2)", "CITY(1)"}));
  EXPECT_EQ(labels, (Names{"NAME(2)", "STREET", "CITY(1)", "ZIP"}));
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(FieldCommandsTest, MakingThePairAgainReplacesTheDialogsOfTheLastTable) {
  Dialog().MakeFieldDialogs(kTable);
  platform.QueueModal(field_ids::kTemplate, ClickBoxesAndClose({1, 2}));
  Dialog().Command(main_ids::kDbfFields);
  platform.QueueModal(field_order_ids::kTemplate, ClickBoxesAndClose({1}));
  Dialog().Command(main_ids::kSortOrder);

  Dialog().MakeFieldDialogs({"COMPANY", "TOWN"});
  Names checked, labels;
  platform.QueueModal(field_ids::kTemplate, ClickBoxesAndClose({}));
  platform.QueueModal(field_ids::kTemplate, SeeAndClose(checked, labels));
  // The first close finds nothing checked: the new dialog does not hold the old selection.
  platform.QueueModal(field_ids::kTemplate, ClickBoxesAndClose({2}));
  Dialog().Command(main_ids::kDbfFields);
  EXPECT_EQ(labels, (Names{"COMPANY", "TOWN"}));
  EXPECT_EQ(checked, Names{});
  // Three runs but two messages: the run that only looks also closes with nothing checked, and the
  // third ends the loop with TOWN.
  ASSERT_EQ(platform.Messages().size(), 2u) << MessageTexts();

  platform.QueueModal(field_order_ids::kTemplate, SeeAndClose(checked, labels));
  Dialog().Command(main_ids::kSortOrder);
  EXPECT_EQ(labels, (Names{"COMPANY", "TOWN"}));
  EXPECT_EQ(checked, Names{});
}

TEST_F(FieldCommandsTest, TheOptionsFileKeepsTheFieldSelectionAndTheSortOrder) {
  Dialog().MakeFieldDialogs(kTable);
  platform.QueueModal(field_ids::kTemplate, ClickBoxesAndClose({3, 1}));
  Dialog().Command(main_ids::kDbfFields);
  // ZIP is clicked first and so gets rank 1, NAME rank 2. Click order sets the rank, while box
  // order sets the place in the file.
  platform.QueueModal(field_order_ids::kTemplate, ClickBoxesAndClose({4, 1}));
  Dialog().Command(main_ids::kSortOrder);

  Dialog().WriteOpts(PathOf("named.cfg").c_str());
  // Both parts in box order, whatever the order of clicking.
  EXPECT_EQ(ReadFile("named.cfg"),
            DefaultFixedPart() + Part({"NAME", "CITY"}) + Part({"NAME(2)", "ZIP(1)"}));

  // The dialogs of a newly opened table start empty; loading shows the field dialog and then
  // the sort-order dialog, pre-checked.
  Dialog().MakeFieldDialogs(kTable);
  // The two commands above have already left runs in the record, so only those added by the load
  // are compared.
  const size_t runsBefore = platform.ModalRuns().size();
  Names fieldsChecked, fieldLabels, sortChecked, sortLabels;
  platform.QueueModal(field_ids::kTemplate, SeeAndClose(fieldsChecked, fieldLabels));
  // Kept for use after the load. Closing only hides the dialog, so the pointer holds until the
  // pair is made again.
  FieldOrderDlg* shownOrder = nullptr;
  platform.QueueModal(field_order_ids::kTemplate, [&](kit::DialogFrame& shown) {
    shownOrder = &dynamic_cast<FieldOrderDlg&>(shown);
    SeeAndClose(sortChecked, sortLabels)(shown);
  });
  Dialog().ReadOpts(PathOf("named.cfg").c_str());
  EXPECT_EQ(std::vector<int>(platform.ModalRuns().begin() + static_cast<long>(runsBefore),
                             platform.ModalRuns().end()),
            (std::vector<int>{field_ids::kTemplate, field_order_ids::kTemplate}));
  EXPECT_EQ(fieldsChecked, (Names{"NAME", "CITY"}));
  EXPECT_EQ(sortChecked, (Names{"NAME(2)", "ZIP(1)"}));
  EXPECT_EQ(sortLabels, (Names{"NAME(2)", "STREET", "CITY", "ZIP(1)"}));
  ASSERT_NE(shownOrder, nullptr);
  // One slot per rank, without the suffix. With two picks the third slot stays empty.
  EXPECT_EQ(shownOrder->SortNames(), (std::array<std::string, 3>{"ZIP", "NAME", ""}));
  // Not in box order: CITY, box 3, comes before NAME, box 1, unlike the checked labels above.
  EXPECT_EQ(Dialog().SelectedFieldNames(), (Names{"CITY", "NAME"}));
  // In rank order and with the suffix kept, where SortNames gives the bare names.
  EXPECT_EQ(Dialog().SortFieldNames(), (Names{"ZIP(1)", "NAME(2)"}));
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(FieldCommandsTest, WithNothingCheckedOrPickedTheFileHoldsTwoEmptyParts) {
  Dialog().MakeFieldDialogs(kTable);
  // Writing does not insist on a checked field as the field command does; it shows no dialog and
  // stores two zero counts, 20 bytes in all.
  Dialog().WriteOpts(PathOf("empty.cfg").c_str());
  EXPECT_EQ(ReadFile("empty.cfg"), DefaultFixedPart() + Number(0) + Number(0));
}

TEST_F(FieldCommandsTest, LoadingChecksTheStoredFieldsBesideTheCheckedOnesAndIgnoresOthers) {
  Dialog().MakeFieldDialogs(kTable);
  platform.QueueModal(field_ids::kTemplate, ClickBoxesAndClose({2}));
  Dialog().Command(main_ids::kDbfFields);

  Names checked, labels;
  platform.QueueModal(field_ids::kTemplate, SeeAndClose(checked, labels));
  // The sort-order dialog comes up although FAX is no field of the table: the stored count decides
  // whether it is shown, not the number of matches.
  platform.QueueModal(field_order_ids::kTemplate, ClickBoxesAndClose({}));
  LoadBytes(DefaultFixedPart() + Part({"PHONE", "ZIP", "name"}) + Part({"FAX(1)"}));
  // STREET was checked by hand and ZIP is added to it. PHONE is unknown, and "name" fails because
  // letter case counts.
  EXPECT_EQ(checked, (Names{"STREET", "ZIP"}));
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(FieldCommandsTest, APartWhoseCountIsZeroShowsNoDialog) {
  Dialog().MakeFieldDialogs(kTable);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int> shown;
  };
  // A file that ends after the fixed part is treated like one with two zero counts.
  const Case cases[] = {
      {"no parts", DefaultFixedPart(), {}},
      {"two empty parts", DefaultFixedPart() + Part({}) + Part({}), {}},
      {"only sort entries",
       DefaultFixedPart() + Part({}) + Part({"CITY(1)"}),
       {field_order_ids::kTemplate}},
      {"only field entries",
       DefaultFixedPart() + Part({"CITY"}) + Part({}),
       {field_ids::kTemplate}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const size_t runsBefore = platform.ModalRuns().size();
    // Closing without a click is enough even for the field dialog, since the load has checked CITY
    // before it is shown and no second run is needed.
    for (int id : row.shown) platform.QueueModal(id, ClickBoxesAndClose({}));
    LoadBytes(row.bytes);
    EXPECT_EQ(std::vector<int>(platform.ModalRuns().begin() + static_cast<long>(runsBefore),
                               platform.ModalRuns().end()),
              row.shown);
  }
}

}  // namespace
