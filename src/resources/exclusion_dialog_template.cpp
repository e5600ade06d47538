// The exclusion words dialog: the sorted word list with its entry field and five buttons.

#include "resources/dialog_templates.h"
#include "resources/ids/exclusion_dialog_ids.h"
#include "resources/template_layout.h"

namespace res::templates {

using namespace res::layout;

// Kept one control a line, in tab order, as the dialog is laid out.
// clang-format off
kit::DialogTemplate ExclusionDialog() {
  using namespace exclusion_ids;
  return {kTemplate, "Kormidex: Words To Exclude from Search", kModalDialogStyle, {202, 159}, {
      Place(kNoId, Kind::Label, "These words will not be counted as matches during the",
            {5, 3, 180, 8}),
      Place(kNoId, Kind::Label, "search.  Excluding these common words will reduce",
            {5, 12, 186, 8}),
      Place(kNoId, Kind::Label, "the number of mistaken matches.", {5, 21, 184, 8}),
      Place(kWordList, Kind::ComboBox, "", {50, 37, 97, 95}, kSorted | kVerticalScroll),
      Place(kAdd, Kind::PushButton, "&Add", {8, 141, 24, 14}, kDefaultButton),
      Place(kDelete, Kind::PushButton, "&Delete", {44, 141, 31, 14}),
      Place(kSave, Kind::PushButton, "&Save", {87, 141, 24, 14}),
      Place(kUndo, Kind::PushButton, "&Undo", {123, 141, 24, 14}),
      Place(kClose, Kind::PushButton, "&Close", {159, 141, 31, 14}),
      DashedLine({-2, 28, 125, 8}),
      DashedLine({122, 28, 76, 8}),
      DashedLine({0, 130, 125, 8}),
      DashedLine({124, 130, 76, 8}),
  }};
}
// clang-format on

}  // namespace res::templates
