// The main window: the input and result file names with their buttons, the labels beside the
// progress bars and counters (which the window adds itself at run time) and the two big buttons.
// Made larger, the window widens the name fields, and their buttons stay at the right edge.

#include "resources/dialog_templates.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/template_layout.h"

namespace res::templates {

using namespace res::layout;

// Kept one control a line, in tab order, as the dialog is laid out.
// clang-format off
kit::DialogTemplate MainDialog() {
  using namespace main_ids;
  const unsigned style = kPopup | kCaption | kSystemMenu | kSizingBorder | kMinimizeBox;
  return {kTemplate, "Kormidex 2.0", style, {234, 191}, {
      Place(kNoId, Kind::Label, "Input File:", {5, 8, 34, 8}, kAlignRight),
      Place(kInputName, Kind::Edit, "", {48, 8, 142, 13}, kReadOnly | kDisabled | kElideMiddle,
            kStretchRight),
      Place(kOpenButton, Kind::PushButton, "Open", {194, 7, 31, 12}, kStyleNone, kFollowRight),
      Place(kNoId, Kind::Label, "Output File:", {2, 25, 37, 8}, kAlignRight),
      Place(kOutputName, Kind::Edit, "", {48, 25, 142, 13}, kReadOnly | kDisabled | kElideMiddle,
            kStretchRight),
      Place(kOutputChange, Kind::PushButton, "Change", {194, 24, 31, 12}, kStyleNone, kFollowRight),
      Place(kNoId, Kind::Label, "Log File:", {2, 42, 37, 8}, kAlignRight),
      Place(kLogName, Kind::Edit, "", {48, 42, 142, 13}, kReadOnly | kDisabled | kElideMiddle,
            kStretchRight),
      Place(kLogChange, Kind::PushButton, "Change", {194, 41, 31, 12}, kStyleNone, kFollowRight),
      Place(kNoId, Kind::Label, "Dup File:", {2, 59, 37, 8}, kAlignRight),
      Place(kDupName, Kind::Edit, "", {48, 59, 142, 13}, kReadOnly | kDisabled | kElideMiddle,
            kStretchRight),
      Place(kDupChange, Kind::PushButton, "Change", {194, 58, 31, 12}, kStyleNone, kFollowRight),
      Place(kNoId, Kind::Label, "% Completed", {4, 76, 42, 8}),
      Place(kPhaseText1, Kind::Label, "", {5, 88, 40, 8}),
      Place(kPhaseText2, Kind::Label, "", {5, 96, 40, 8}),
      Place(kInterruptButton, Kind::PushButton, "Interrupt", {190, 89, 35, 13}),
      Place(kNoId, Kind::Label, "Duplicates Found", {4, 109, 57, 9}),
      Place(kBeginButton, Kind::PushButton, "&Begin Processing", {67, 112, 92, 24}),
      Place(kExitButton, Kind::PushButton, "E&xit", {186, 112, 39, 24}),
      Place(kNoId, Kind::Label, "Total Addresses", {6, 133, 54, 8}),
  }};
}
// clang-format on

}  // namespace res::templates
