// The duplicate review dialog: two addresses side by side, the matching words and the six
// decisions, with the choice between whole records and selected fields.

#include "resources/dialog_templates.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/template_layout.h"

namespace res::templates {

using namespace res::layout;

// Kept one control a line, in tab order, as the dialog is laid out.
// clang-format off

// The caption is replaced for every pair shown. The percentage label is wide enough for
// "100% Match on Words:", so that the words field beside it never covers its colon. Made
// larger, the dialog gives each address box half of the new width and all of the new height;
// the words field widens, and the rows below keep to the bottom edge.
kit::DialogTemplate DuplicateReviewDialog() {
  using namespace review_ids;
  return {kTemplate, "Kormidex: Duplicate Found", kModalDialogStyle | kSizingBorder, {254, 181}, {
      Place(kNoId, Kind::Label, "Address 1", {34, 4, 41, 8}, kAlignCenter, {1, 0, 1, 0}),
      Place(kFirstNumber, Kind::Label, "", {77, 4, 26, 8}, kStyleNone, {1, 0, 1, 0}),
      Place(kAddress1Field, Kind::Edit, "", {9, 15, 115, 107},
            kMultiLine | kReadOnly | kVerticalScroll, {0, 0, 2, 4}),
      Place(kNoId, Kind::Label, "Address 2", {155, 4, 44, 8}, kAlignCenter, {3, 0, 3, 0}),
      Place(kSecondNumber, Kind::Label, "", {199, 4, 26, 8}, kStyleNone, {3, 0, 3, 0}),
      Place(kAddress2Field, Kind::Edit, "", {129, 15, 115, 107},
            kMultiLine | kReadOnly | kVerticalScroll, {2, 0, 4, 4}),
      Place(kPercentText, Kind::Label, "", {4, 128, 84, 8}, kStyleNone, kFollowDown),
      Place(kWordsField, Kind::Edit, "", {90, 127, 160, 12}, kReadOnly, {0, 4, 4, 4}),
      Place(kKeepFirst, Kind::PushButton, "Keep &First", {69, 144, 47, 14}, kDefaultButton,
            {2, 4, 2, 4}),
      Place(kKeepSecond, Kind::PushButton, "Keep &Second", {69, 161, 47, 14}, kStyleNone,
            {2, 4, 2, 4}),
      Place(kKeepBoth, Kind::PushButton, "Keep &Both", {122, 144, 47, 14}, kStyleNone, {2, 4, 2, 4}),
      Place(kKeepNeither, Kind::PushButton, "Keep &Neither", {122, 161, 47, 14}, kStyleNone,
            {2, 4, 2, 4}),
      Place(kProcessAutomatically, Kind::PushButton, "Process &Automatically", {175, 144, 75, 14},
            kStyleNone, {4, 4, 4, 4}),
      Place(kInterruptSearch, Kind::PushButton, "&Interrupt Search", {175, 161, 75, 14},
            kStyleNone, {4, 4, 4, 4}),
      Place(kFullRecords, Kind::RadioButton, "Full &Records", {3, 152, 63, 10}, kStyleNone,
            kFollowDown),
      Place(kSelectedFields, Kind::RadioButton, "Selecte&d Fields", {3, 164, 63, 10}, kStyleNone,
            kFollowDown),
      Place(kViewFrame, Kind::GroupBox, "View Options", {1, 140, 67, 36}, kStyleNone, kFollowDown),
  }};
}
// clang-format on

}  // namespace res::templates
