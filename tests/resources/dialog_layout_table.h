/*
 * Holds the expected dialogs as plain constant data, in two tables that belong together: a control
 * row names its dialog by number, and the dialog row with that number gives caption, style and
 * size. Positions are written as corner and extent, unlike the kit's templates, which store left,
 * top, right and bottom, so a comparison has to convert one form into the other. The namespace
 * takes in all of kit to keep the rows short; code that opens this namespace therefore sees the
 * kit's names as well.
 */
#pragma once

// The layout every dialog template is checked against: caption, window style and size of each
// template, and its controls in tab order (the 64 field boxes of 17000 and 17070 aside).

#include "kit/resource_types.h"

namespace dialog_layout {

using namespace kit;
using Kind = kit::ControlKind;

// Stands for the text of a dashed separator line: a run of hyphens that fills the label.
inline const char* const kDashes = nullptr;

// A corner with an extent, in the dialog units of the templates. The main window's Open button,
// {194, 7, 31, 12}, reaches from 194 to 225 across and from 7 to 19 down, which a kit rectangle
// writes as {194, 7, 225, 19}.
struct Place {
  // Signed, since x can lie outside the dialog. The separators of 230 start at -2 and are 179
  // wide, so they end at 177 and stick out of the 175 wide dialog on both sides. Code that clips
  // or rejects such places would no longer agree with the table.
  int x, y, width, height;
};

// The rows fill these members by position. The first two are both int, so swapping them would
// still compile while turning every row into nonsense; a new member is best added at the end.
struct ControlRow {
  // The id of a row in kDialogs. Each dialog listed there has its controls here, in one unbroken
  // run of rows.
  int dialog;
  // Not a unique key. Id 1 occurs in four dialogs, 1616 to 1618 and 1620 in both 17000 and 17070,
  // and kNoId marks the many labels and frames that have no number. Within 403 even the pair of
  // dialog and id is ambiguous, as 105 names two controls.
  int id;
  // Tells the two controls numbered 105 in dialog 403 apart: the label comes first, the frame
  // around it second.
  Kind kind;
  // Null and "" mean different things: null asks for a run of hyphens, "" for a control whose text
  // is empty. Test for null before making a std::string of it, which is undefined for a null
  // pointer. Spaces count, as in "Every address is " with one at its end or "by setting  the
  // DELETE flag" with two in the middle, and so does the & before a shortcut letter.
  const char* text;  // kDashes for a dashed line
  // Relative to the dialog's client area, so moving a dialog on the screen changes nothing here.
  Place at;
  // Kit style flags joined with |, or kStyleNone. Controls of one kind can differ: the radio
  // buttons of 771 are kAutomatic, those of 244 and 1200 are not.
  unsigned style;
};

// The order within a dialog carries meaning, so a new row belongs at its place in the tab order
// and not at the end. Long separators are made of two labels that overlap slightly: in 244 the
// first runs from 0 to 149 and the second from 147 to 203, the dialog's full width. In 17070 the
// ids 1616 and 1620 are buttons of 9 by 2 units without text, while in 17000 the same ids are
// Select All and Clear All; a search by id must therefore also look at the dialog.
inline const ControlRow kControls[] = {
    // The main window.
    {100, kNoId, Kind::Label, "Input File:", {5, 8, 34, 8}, kAlignRight},
    {100, 101, Kind::Edit, "", {48, 8, 142, 13}, kReadOnly | kDisabled},
    {100, 103, Kind::PushButton, "Open", {194, 7, 31, 12}, kStyleNone},
    {100, kNoId, Kind::Label, "Output File:", {2, 25, 37, 8}, kAlignRight},
    {100, 113, Kind::Edit, "", {48, 25, 142, 13}, kReadOnly | kDisabled},
    {100, 112, Kind::PushButton, "Change", {194, 24, 31, 12}, kStyleNone},
    {100, kNoId, Kind::Label, "Log File:", {2, 42, 37, 8}, kAlignRight},
    {100, 114, Kind::Edit, "", {48, 42, 142, 13}, kReadOnly | kDisabled},
    {100, 115, Kind::PushButton, "Change", {194, 41, 31, 12}, kStyleNone},
    {100, kNoId, Kind::Label, "Dup File:", {2, 59, 37, 8}, kAlignRight},
    {100, 171, Kind::Edit, "", {48, 59, 142, 13}, kReadOnly | kDisabled},
    {100, 172, Kind::PushButton, "Change", {194, 58, 31, 12}, kStyleNone},
    {100, kNoId, Kind::Label, "% Completed", {4, 76, 42, 8}, kStyleNone},
    {100, 680, Kind::Label, "", {5, 88, 40, 8}, kStyleNone},
    {100, 681, Kind::Label, "", {5, 96, 40, 8}, kStyleNone},
    {100, 111, Kind::PushButton, "Interrupt", {190, 89, 35, 13}, kStyleNone},
    {100, kNoId, Kind::Label, "Duplicates Found", {4, 109, 57, 9}, kStyleNone},
    {100, 106, Kind::PushButton, "&Begin Processing", {67, 112, 92, 24}, kStyleNone},
    {100, 104, Kind::PushButton, "E&xit", {186, 112, 39, 24}, kStyleNone},
    {100, kNoId, Kind::Label, "Total Addresses", {6, 133, 54, 8}, kStyleNone},
    // The duplicate review dialog.
    {1200, kNoId, Kind::Label, "Address 1", {34, 4, 41, 8}, kAlignCenter},
    {1200, 1211, Kind::Label, "", {77, 4, 26, 8}, kStyleNone},
    {1200, 1201, Kind::Edit, "", {9, 15, 115, 107}, kMultiLine | kReadOnly | kVerticalScroll},
    {1200, kNoId, Kind::Label, "Address 2", {155, 4, 44, 8}, kAlignCenter},
    {1200, 1210, Kind::Label, "", {199, 4, 26, 8}, kStyleNone},
    {1200, 1202, Kind::Edit, "", {129, 15, 115, 107}, kMultiLine | kReadOnly | kVerticalScroll},
    {1200, 1212, Kind::Label, "", {4, 128, 71, 8}, kStyleNone},
    {1200, 1208, Kind::Edit, "", {77, 127, 173, 12}, kReadOnly},
    {1200, 1203, Kind::PushButton, "Keep &First", {66, 144, 47, 14}, kDefaultButton},
    {1200, 1204, Kind::PushButton, "Keep &Second", {66, 161, 47, 14}, kStyleNone},
    {1200, 1205, Kind::PushButton, "Keep &Both", {119, 144, 47, 14}, kStyleNone},
    {1200, 1215, Kind::PushButton, "Keep &Neither", {119, 161, 47, 14}, kStyleNone},
    {1200, 1206, Kind::PushButton, "Process &Automatically", {175, 144, 75, 14}, kStyleNone},
    {1200, 1216, Kind::PushButton, "&Interrupt Search", {175, 161, 75, 14}, kStyleNone},
    {1200, 1609, Kind::RadioButton, "Full &Records", {4, 152, 56, 10}, kStyleNone},
    {1200, 1611, Kind::RadioButton, "Selecte&d Fields", {4, 164, 56, 10}, kStyleNone},
    {1200, 1610, Kind::GroupBox, "View Options", {2, 140, 59, 36}, kStyleNone},
    // The threshold dialog; two controls share the id 105.
    {403, kNoId, Kind::Frame, "", {8, 6, 127, 80}, kBlackFrame},
    {403, kNoId, Kind::Label, "Threshold: Percentage of matching", {14, 12, 118, 8}, kStyleNone},
    {403, kNoId, Kind::Label, " words required for two addresses", {14, 21, 118, 8}, kStyleNone},
    {403, kNoId, Kind::Label, " to be considered the same.", {14, 30, 117, 8}, kStyleNone},
    {403, 107, Kind::PushButton, "-5%", {46, 58, 19, 10}, kStyleNone},
    {403, 108, Kind::PushButton, "+5%", {78, 58, 19, 10}, kStyleNone},
    {403, 206, Kind::PushButton, "-1%", {48, 71, 17, 10}, kStyleNone},
    {403, 209, Kind::PushButton, "+1%", {78, 71, 17, 10}, kStyleNone},
    {403, 1, Kind::PushButton, "Close", {57, 90, 33, 13}, kStyleNone},
    {403, 105, Kind::Label, "", {49, 41, 36, 11}, kAlignCenter},
    {403, 105, Kind::Frame, "", {48, 40, 45, 12}, kGrayFrame},
    // The file-type dialog.
    {771, kNoId, Kind::Label, kDashes, {2, 2, 179, 6}, kStyleNone},
    {771, 767, Kind::RadioButton, "Constan&t Number of Lines", {12, 10, 119, 11}, kAutomatic},
    {771, kNoId, Kind::Label, "Every address is ", {31, 24, 56, 8}, kStyleNone},
    {771, 768, Kind::Edit, "", {87, 22, 18, 12}, kStyleNone},
    {771, kNoId, Kind::Label, "lines long. ", {108, 24, 55, 8}, kStyleNone},
    {771, kNoId, Kind::Label, "This number includes any separator lines ", {31, 34, 134, 8}, kStyleNone},
    {771, kNoId, Kind::Label, "between addresses.", {31, 43, 120, 8}, kStyleNone},
    {771, kNoId, Kind::Label, kDashes, {2, 54, 179, 6}, kStyleNone},
    {771, 766, Kind::RadioButton, "&Variable Number of Lines", {12, 64, 120, 12}, kAutomatic},
    {771, kNoId, Kind::Label, "Addresses are separated by a blank line.", {31, 76, 136, 8}, kStyleNone},
    {771, kNoId, Kind::Label, kDashes, {2, 84, 179, 6}, kStyleNone},
    {771, 769, Kind::PushButton, "&Close", {69, 93, 33, 13}, kDefaultButton},
    // The dBase deletion options.
    {230, kNoId, Kind::Label, kDashes, {-2, 2, 179, 6}, kStyleNone},
    {230, 231, Kind::CheckBox, "&Delete duplicates from DBF file", {6, 10, 131, 12}, kAutomatic},
    {230, kNoId, Kind::Label, "Removed records will be marked for deletion", {21, 27, 148, 8}, kStyleNone},
    {230, kNoId, Kind::Label, "by setting  the DELETE flag in the DBF File.", {21, 36, 148, 8}, kStyleNone},
    {230, kNoId, Kind::Label, "Unless you pack the file, deleted records", {21, 45, 148, 8}, kStyleNone},
    {230, kNoId, Kind::Label, "can still be recovered at a later time.", {21, 54, 148, 8}, kStyleNone},
    {230, kNoId, Kind::Label, kDashes, {-2, 67, 179, 6}, kStyleNone},
    {230, 1130, Kind::CheckBox, "&Allow the use of deleted records", {6, 78, 117, 10}, kAutomatic},
    {230, kNoId, Kind::Label, "Records marked for deletion will be", {21, 92, 133, 8}, kStyleNone},
    {230, kNoId, Kind::Label, "included in the search for duplicate records.", {21, 101, 142, 8}, kStyleNone},
    {230, kNoId, Kind::Label, kDashes, {-2, 115, 179, 6}, kStyleNone},
    {230, 1131, Kind::CheckBox, "&Undelete records", {6, 129, 117, 10}, kAutomatic},
    {230, kNoId, Kind::Label, "If you choose to keep a deleted record,", {21, 144, 142, 8}, kStyleNone},
    {230, kNoId, Kind::Label, "the record's DELETE flag will be cleared.", {21, 154, 140, 8}, kStyleNone},
    {230, kNoId, Kind::Label, kDashes, {-2, 168, 179, 6}, kStyleNone},
    {230, 233, Kind::PushButton, "&Close", {71, 178, 33, 13}, kStyleNone},
    // The duplicate removal preferences.
    {244, kNoId, Kind::Label, kDashes, {0, 1, 149, 6}, kStyleNone},
    {244, kNoId, Kind::Label, kDashes, {147, 1, 56, 6}, kStyleNone},
    {244, 241, Kind::RadioButton, "&Manual Removal", {10, 6, 103, 12}, kStyleNone},
    {244, kNoId, Kind::Label, "User selects which address to remove whenever", {23, 19, 163, 9}, kStyleNone},
    {244, kNoId, Kind::Label, "a probable duplicate is found.", {23, 27, 161, 8}, kStyleNone},
    {244, kNoId, Kind::Label, kDashes, {0, 39, 149, 6}, kStyleNone},
    {244, kNoId, Kind::Label, kDashes, {147, 39, 56, 6}, kStyleNone},
    {244, 240, Kind::RadioButton, "&Automatic Removal", {10, 47, 103, 12}, kStyleNone},
    {244, kNoId, Kind::Label, "Kormidex automatically selects which address to", {23, 60, 166, 8}, kStyleNone},
    {244, kNoId, Kind::Label, "remove using the following criteria:", {23, 69, 155, 8}, kStyleNone},
    {244, 234, Kind::GroupBox, "", {40, 76, 147, 37}, kStyleNone},
    {244, 243, Kind::RadioButton, "Keep &Lowest Record Number", {49, 83, 122, 12}, kStyleNone},
    {244, 242, Kind::RadioButton, "Keep &Highest Record Number", {49, 96, 122, 12}, kStyleNone},
    {244, kNoId, Kind::Label, kDashes, {0, 117, 149, 6}, kStyleNone},
    {244, kNoId, Kind::Label, kDashes, {147, 117, 56, 6}, kStyleNone},
    {244, 1, Kind::PushButton, "&Close", {82, 129, 38, 12}, kDefaultButton},
    // The field dialog, after its 64 boxes.
    {17000, 1, Kind::PushButton, "&Close", {200, 159, 40, 11}, kStyleNone},
    {17000, kNoId, Kind::Label, "Please select which fields should be considered in the search for duplicates.", {3, 4, 252, 8}, kStyleNone},
    {17000, kNoId, Kind::Label, "The fields marked with an X will be included.  Try to include those fields", {3, 13, 256, 8}, kStyleNone},
    {17000, kNoId, Kind::Label, "which identify an address as unique (such as the person's last name), and", {3, 22, 244, 8}, kStyleNone},
    {17000, kNoId, Kind::Label, "exclude fields which are highly repetitive (such as the state in a regional list).", {3, 31, 247, 8}, kStyleNone},
    {17000, kNoId, Kind::Label, kDashes, {-2, 39, 187, 8}, kStyleNone},
    {17000, kNoId, Kind::Label, kDashes, {184, 39, 64, 8}, kStyleNone},
    {17000, kNoId, Kind::Label, kDashes, {-2, 149, 187, 7}, kStyleNone},
    {17000, kNoId, Kind::Label, kDashes, {184, 149, 64, 8}, kStyleNone},
    {17000, 1616, Kind::PushButton, "&Select All", {152, 159, 40, 11}, kStyleNone},
    {17000, 1617, Kind::PushButton, "&Prev Page", {8, 159, 40, 11}, kStyleNone},
    {17000, 1618, Kind::PushButton, "&Next Page", {56, 159, 40, 11}, kStyleNone},
    {17000, 1620, Kind::PushButton, "Clea&r All", {104, 159, 40, 11}, kStyleNone},
    // The sort-order dialog, after its 64 boxes.
    {17070, 261, Kind::Label, "Please select up to three fields to sort on.  Try to select a sort order", {10, 7, 227, 8}, kStyleNone},
    {17070, kNoId, Kind::Label, "that is likely to place probable duplicates near each other.", {10, 16, 223, 8}, kStyleNone},
    {17070, kNoId, Kind::Label, kDashes, {-2, 26, 187, 8}, kStyleNone},
    {17070, kNoId, Kind::Label, kDashes, {184, 26, 60, 8}, kStyleNone},
    {17070, kNoId, Kind::Label, kDashes, {-2, 141, 187, 6}, kStyleNone},
    {17070, kNoId, Kind::Label, kDashes, {184, 141, 60, 6}, kStyleNone},
    {17070, 262, Kind::PushButton, "Clear &Sort", {140, 152, 41, 12}, kStyleNone},
    {17070, 1, Kind::PushButton, "&Close", {187, 152, 41, 12}, kStyleNone},
    {17070, 1616, Kind::PushButton, "", {210, 20, 9, 2}, kStyleNone},
    {17070, 1617, Kind::PushButton, "&Prev Page", {16, 152, 41, 12}, kStyleNone},
    {17070, 1618, Kind::PushButton, "&Next Page", {63, 152, 41, 12}, kStyleNone},
    {17070, 1620, Kind::PushButton, "", {207, 20, 9, 2}, kStyleNone},
    // The wait dialog.
    {8200, kNoId, Kind::Label, "Kormidex is preparing to process", {12, 8, 124, 8}, kStyleNone},
    {8200, kNoId, Kind::Label, "the mailing list file...", {12, 19, 124, 8}, kStyleNone},
    {8200, 1612, Kind::PushButton, "Interrupt", {99, 19, 33, 11}, kStyleNone},
    // The log viewer dialog.
    {1800, kNoId, Kind::Label, "Please enter the command line for your viewer or editor:", {8, 9, 207, 8}, kStyleNone},
    {1800, 1804, Kind::Edit, "", {6, 29, 208, 12}, kStyleNone},
    {1800, 1801, Kind::PushButton, "&Accept", {27, 54, 36, 14}, kDefaultButton},
    {1800, 1802, Kind::PushButton, "&Browse", {93, 54, 36, 14}, kStyleNone},
    {1800, 1803, Kind::PushButton, "&Cancel", {156, 54, 36, 14}, kStyleNone},
    // The exclusion words dialog.
    {116, kNoId, Kind::Label, "These words will not be counted as matches during the", {5, 3, 180, 8}, kStyleNone},
    {116, kNoId, Kind::Label, "search.  Excluding these common words will reduce", {5, 12, 186, 8}, kStyleNone},
    {116, kNoId, Kind::Label, "the number of mistaken matches.", {5, 21, 184, 8}, kStyleNone},
    {116, 130, Kind::ComboBox, "", {50, 37, 97, 95}, kSorted | kVerticalScroll},
    {116, 118, Kind::PushButton, "&Add", {8, 141, 24, 14}, kDefaultButton},
    {116, 119, Kind::PushButton, "&Delete", {44, 141, 31, 14}, kStyleNone},
    {116, 117, Kind::PushButton, "&Save", {87, 141, 24, 14}, kStyleNone},
    {116, 131, Kind::PushButton, "&Undo", {123, 141, 24, 14}, kStyleNone},
    {116, 129, Kind::PushButton, "&Close", {159, 141, 31, 14}, kStyleNone},
    {116, kNoId, Kind::Label, kDashes, {-2, 28, 125, 8}, kStyleNone},
    {116, kNoId, Kind::Label, kDashes, {122, 28, 76, 8}, kStyleNone},
    {116, kNoId, Kind::Label, kDashes, {0, 130, 125, 8}, kStyleNone},
    {116, kNoId, Kind::Label, kDashes, {124, 130, 76, 8}, kStyleNone},
};

// What a template says about the dialog itself, apart from its controls. Rows are filled by
// position here too, so width must stay before height.
struct DialogRow {
  // Unlike control ids, these are unique in their table, so a dialog can be found by this number
  // alone.
  int id;
  // The whole title. Some begin with the program's name and others, such as "View Log", do not, so
  // no prefix can be assumed or added.
  const char* caption;
  // The same kind of flags as in a control row, but from the set meant for windows, such as
  // kCaption or kPopup.
  unsigned style;
  // In the same units as Place, so the two can be compared directly. In 403, 143 by 106, the Close
  // button ends at 90 + 13 = 103, three units above the lower edge.
  int width, height;
};

// Shared by nine of the eleven dialogs, so a change here changes what is expected of all nine. A
// dialog that differs needs its flags written out in its own row.
constexpr unsigned kModal = kPopup | kCaption | kModalFrame;

// Two rows don't use kModal. The main window, 100, has a system menu, a sizing border and a
// minimize box in place of the modal frame, and the wait dialog, 8200, has just a caption. The
// rows follow the order in which the dialogs appear in kControls. The table is inline, so all
// source files that include this header share one copy.
inline const DialogRow kDialogs[] = {
    {100, "Kormidex 2.0", kPopup | kCaption | kSystemMenu | kSizingBorder | kMinimizeBox, 234, 191},
    {1200, "Kormidex: Duplicate Found", kModal, 254, 181},
    {403, "Kormidex: Modify Threshold", kModal, 143, 106},
    {771, "Specify Type of ASCII File", kModal, 183, 114},
    {230, "DBF Deletion Options", kModal, 175, 198},
    {244, "Duplicate Removal Preferences", kModal, 203, 145},
    {17000, "Kormidex: Fields to Include", kModal, 248, 173},
    {17070, "Kormidex: Sort Order", kModal, 244, 169},
    {8200, "Please Wait", kPopup | kCaption, 142, 60},
    {1800, "View Log", kModal, 220, 74},
    {116, "Kormidex: Words To Exclude from Search", kModal, 198, 159},
};

}  // namespace dialog_layout
