// The duplicate review dialog: two addresses side by side, the matching words and the six
// decisions, with the choice between whole records and selected fields.

#include "resources/dialog_templates.h"
#include "resources/template_layout.h"

namespace res::templates {

using namespace res::layout;

// The caption is replaced for every pair shown.
kit::DialogTemplate DuplicateReviewDialog() {
  return {1200, "Kormidex: Duplicate Found", kModalDialogStyle, {254, 181}, {
      Place(kNoId, Kind::Label, "Address 1", {34, 4, 41, 8}, kAlignCenter),
      Place(1211, Kind::Label, "", {77, 4, 26, 8}),
      Place(1201, Kind::Edit, "", {9, 15, 115, 107}, kMultiLine | kReadOnly | kVerticalScroll),
      Place(kNoId, Kind::Label, "Address 2", {155, 4, 44, 8}, kAlignCenter),
      Place(1210, Kind::Label, "", {199, 4, 26, 8}),
      Place(1202, Kind::Edit, "", {129, 15, 115, 107}, kMultiLine | kReadOnly | kVerticalScroll),
      Place(1212, Kind::Label, "", {4, 128, 71, 8}),
      Place(1208, Kind::Edit, "", {77, 127, 173, 12}, kReadOnly),
      Place(1203, Kind::PushButton, "Keep &First", {66, 144, 47, 14}, kDefaultButton),
      Place(1204, Kind::PushButton, "Keep &Second", {66, 161, 47, 14}),
      Place(1205, Kind::PushButton, "Keep &Both", {119, 144, 47, 14}),
      Place(1215, Kind::PushButton, "Keep &Neither", {119, 161, 47, 14}),
      Place(1206, Kind::PushButton, "Process &Automatically", {175, 144, 75, 14}),
      Place(1216, Kind::PushButton, "&Interrupt Search", {175, 161, 75, 14}),
      Place(1609, Kind::RadioButton, "Full &Records", {4, 152, 56, 10}),
      Place(1611, Kind::RadioButton, "Selecte&d Fields", {4, 164, 56, 10}),
      Place(1610, Kind::GroupBox, "View Options", {2, 140, 59, 36}),
  }};
}

}  // namespace res::templates
