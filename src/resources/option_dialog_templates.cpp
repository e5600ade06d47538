// The four option dialogs: threshold, text file layout, dBase deletion options and duplicate
// removal preferences.

#include "resources/dialog_templates.h"
#include "resources/ids/db_options_dialog_ids.h"
#include "resources/ids/dup_pref_dialog_ids.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/threshold_dialog_ids.h"
#include "resources/template_layout.h"

namespace res::templates {

using namespace res::layout;

// Kept one control a line, in tab order, as the dialogs are laid out.
// clang-format off

// The centred text kValueText shows the value; the grey frame sharing its id only surrounds it.
kit::DialogTemplate ThresholdDialog() {
  using namespace threshold_ids;
  // One sentence is split over three labels 9 units apart, so new wording has to be wrapped by
  // hand. The step buttons form two columns, minus at x 51 and plus at x 83, with the fives above
  // the ones. The value label at {54, 41} sits one unit inside its frame at {53, 40}; because both
  // carry kValueText, an id lookup matches two controls, and the text belongs in the label.
  return {kTemplate, "Kormidex: Modify Threshold", kModalDialogStyle, {154, 106}, {
      Place(kNoId, Kind::Frame, "", {13, 6, 127, 80}, kBlackFrame),
      Place(kNoId, Kind::Label, "Threshold: Percentage of matching", {19, 12, 118, 8}),
      Place(kNoId, Kind::Label, " words required for two addresses", {19, 21, 118, 8}),
      Place(kNoId, Kind::Label, " to be considered the same.", {19, 30, 117, 8}),
      Place(kMinusFive, Kind::PushButton, "-5%", {51, 58, 19, 10}),
      Place(kPlusFive, Kind::PushButton, "+5%", {83, 58, 19, 10}),
      Place(kMinusOne, Kind::PushButton, "-1%", {51, 71, 19, 10}),
      Place(kPlusOne, Kind::PushButton, "+1%", {83, 71, 19, 10}),
      Place(kClose, Kind::PushButton, "Close", {62, 90, 33, 13}),
      Place(kValueText, Kind::Label, "", {54, 41, 36, 11}, kAlignCenter),
      Place(kValueText, Kind::Frame, "", {53, 40, 45, 12}, kGrayFrame),
  }};
}

// Offers three ways to tell where one address ends in a text file: a fixed number of lines, a
// blank line, or one CSV row each under a row of column names. The fixed number counts separator
// lines too, so addresses of 4 lines with 1 blank line between them need 5 in kLinesField.
kit::DialogTemplate FileTypeDialog() {
  using namespace file_type_ids;
  // The sentence around the number is pieced together: its first label ends at 31 + 56 = 87, where
  // the field starts, and the rest follows the field's end at 105 with a gap of 3. Dashed lines at
  // 54, 84 and 114 set the later choices 30 units apart, so another choice of that size moves the
  // close button down and raises the height of 144 by 30.
  return {kTemplate, "Specify Type of ASCII File", kModalDialogStyle, {183, 144}, {
      DashedLine({2, 2, 179, 6}),
      Place(kConstantButton, Kind::RadioButton, "Constan&t Number of Lines", {12, 10, 119, 11},
            kAutomatic),
      Place(kNoId, Kind::Label, "Every address is ", {31, 24, 56, 8}),
      Place(kLinesField, Kind::Edit, "", {87, 22, 18, 12}),
      Place(kNoId, Kind::Label, "lines long. ", {108, 24, 55, 8}),
      Place(kNoId, Kind::Label, "This number includes any separator lines ", {31, 34, 134, 8}),
      Place(kNoId, Kind::Label, "between addresses.", {31, 43, 120, 8}),
      DashedLine({2, 54, 179, 6}),
      Place(kVariableButton, Kind::RadioButton, "&Variable Number of Lines", {12, 64, 120, 12},
            kAutomatic),
      Place(kNoId, Kind::Label, "Addresses are separated by a blank line.", {31, 76, 136, 8}),
      DashedLine({2, 84, 179, 6}),
      Place(kCsvButton, Kind::RadioButton, "Co&mma-separated list (CSV)", {12, 94, 140, 12},
            kAutomatic),
      Place(kNoId, Kind::Label, "The first row names the columns.", {31, 106, 136, 8}),
      DashedLine({2, 114, 179, 6}),
      Place(kCloseButton, Kind::PushButton, "&Close", {69, 123, 33, 13}, kDefaultButton),
  }};
}

// Three separate check boxes govern the DELETE flag of table records: whether duplicates get it,
// whether records that already have it are searched, and whether keeping such a record clears it.
// The last builds on the second, since a deleted record comes up for keeping when it takes part in
// the search; the template itself does not link the boxes.
kit::DialogTemplate DbOptionsDialog() {
  using namespace db_options_ids;
  // The dashed lines start at -2 and run to 177, past both edges of the 175 wide dialog, so no gap
  // shows at the sides. Each explanation is one label per line, 9 units apart from x 21, and
  // longer wording needs another label and a shift of everything below.
  return {kTemplate, "DBF Deletion Options", kModalDialogStyle, {175, 198}, {
      DashedLine({-2, 2, 179, 6}),
      Place(kWantsDelBox, Kind::CheckBox, "&Delete duplicates from DBF file", {6, 10, 131, 12},
            kAutomatic),
      Place(kNoId, Kind::Label, "Removed records will be marked for deletion", {21, 27, 148, 8}),
      Place(kNoId, Kind::Label, "by setting  the DELETE flag in the DBF File.", {21, 36, 148, 8}),
      Place(kNoId, Kind::Label, "Unless you pack the file, deleted records", {21, 45, 148, 8}),
      Place(kNoId, Kind::Label, "can still be recovered at a later time.", {21, 54, 148, 8}),
      DashedLine({-2, 67, 179, 6}),
      Place(kAllowDelBox, Kind::CheckBox, "&Allow the use of deleted records", {6, 78, 124, 10},
            kAutomatic),
      Place(kNoId, Kind::Label, "Records marked for deletion will be", {21, 92, 133, 8}),
      Place(kNoId, Kind::Label, "included in the search for duplicate records.", {21, 101, 142, 8}),
      DashedLine({-2, 115, 179, 6}),
      Place(kAllowUndelBox, Kind::CheckBox, "&Undelete records", {6, 129, 117, 10}, kAutomatic),
      Place(kNoId, Kind::Label, "If you choose to keep a deleted record,", {21, 144, 142, 8}),
      Place(kNoId, Kind::Label, "the record's DELETE flag will be cleared.", {21, 154, 140, 8}),
      DashedLine({-2, 168, 179, 6}),
      Place(kCloseButton, Kind::PushButton, "&Close", {71, 178, 33, 13}, kDefaultButton),
  }};
}

// The radio buttons are not automatic: the dialog sets every check state itself.
kit::DialogTemplate DupPrefDialog() {
  using namespace dup_pref_ids;
  // The four radio buttons make two choices: manual or automatic, and within the group box, lowest
  // or highest record number for the automatic case. Code that sets the check states has to treat
  // each pair by itself, or picking a record rule would clear the removal mode. With records 12
  // and 40 as duplicates, the lowest rule keeps 12 and the highest keeps 40. Each separator is two
  // lines that overlap from 147 to 149 and together span the width of 203.
  return {kTemplate, "Duplicate Removal Preferences", kModalDialogStyle, {203, 145}, {
      DashedLine({0, 1, 149, 6}),
      DashedLine({147, 1, 56, 6}),
      Place(kManualButton, Kind::RadioButton, "&Manual Removal", {10, 6, 103, 12}),
      Place(kNoId, Kind::Label, "User selects which address to remove whenever", {23, 19, 163, 9}),
      Place(kNoId, Kind::Label, "a probable duplicate is found.", {23, 27, 161, 8}),
      DashedLine({0, 39, 149, 6}),
      DashedLine({147, 39, 56, 6}),
      Place(kAutomaticButton, Kind::RadioButton, "&Automatic Removal", {10, 47, 103, 12}),
      Place(kNoId, Kind::Label, "Kormidex automatically selects which address to",
            {23, 60, 166, 8}),
      Place(kNoId, Kind::Label, "remove using the following criteria:", {23, 69, 155, 8}),
      Place(kKeepGroup, Kind::GroupBox, "", {40, 76, 147, 37}),
      Place(kKeepLowestButton, Kind::RadioButton, "Keep &Lowest Record Number", {49, 83, 122, 12}),
      Place(kKeepHighestButton, Kind::RadioButton, "Keep &Highest Record Number",
            {49, 96, 122, 12}),
      DashedLine({0, 117, 149, 6}),
      DashedLine({147, 117, 56, 6}),
      Place(kClose, Kind::PushButton, "&Close", {82, 129, 38, 12}, kDefaultButton),
  }};
}

// clang-format on

}  // namespace res::templates
