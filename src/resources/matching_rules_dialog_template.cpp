// The Matching Rules dialog: each choice with the one line that explains it.

#include "resources/dialog_templates.h"
#include "resources/ids/matching_rules_dialog_ids.h"
#include "resources/template_layout.h"

namespace res::templates {

using namespace res::layout;

// Kept one control a line, in tab order, as the dialog is laid out.
// clang-format off

kit::DialogTemplate MatchingRulesDialog() {
  using namespace matching_rules_ids;
  // Every rectangle is absolute, as x, y, width and height, so a new row means moving all the rows
  // below it and raising the dialog height of 166. Each explaining label starts 12 units below its
  // choice and is indented from x 8 to x 22. The common words row reads as one sentence made of
  // three controls: the label ends at 8 + 134 = 142 where the field begins, the field ends at 142
  // + 18 = 160, and the percent label follows at 163. The labels share kNoId, so code cannot pick
  // one out by its id.
  return {kTemplate, "Kormidex: Matching Rules", kModalDialogStyle, {266, 166}, {
      Place(kUnicodeBox, Kind::CheckBox, "&Letters of every script", {8, 6, 150, 12}, kAutomatic),
      Place(kNoId, Kind::Label, "A UTF-8 list's words may hold any letter; accents and case are ignored.", {22, 18, 240, 8}),
      Place(kSpellingSlipsBox, Kind::CheckBox, "&Spelling slips", {8, 30, 150, 12}, kAutomatic),
      Place(kNoId, Kind::Label, "Words of 5 letters or more, one typing slip apart, are the same.", {22, 42, 240, 8}),
      Place(kNoId, Kind::Label, "Leave out &common words, in more than", {8, 56, 134, 8}),
      Place(kCommonWordsField, Kind::Edit, "", {142, 54, 18, 12}),
      Place(kNoId, Kind::Label, "% of addresses", {163, 56, 60, 8}),
      Place(kNoId, Kind::Label, "Words that many addresses share are not compared; 0 leaves none out.", {22, 68, 240, 8}),
      Place(kNumbersAgreeBox, Kind::CheckBox, "&Numbers must agree", {8, 80, 150, 12}, kAutomatic),
      Place(kNoId, Kind::Label, "Two addresses with numbers, none of them shared, are no duplicates.", {22, 92, 240, 8}),
      Place(kWholeListBox, Kind::CheckBox, "Search the &whole list", {8, 104, 150, 12}, kAutomatic),
      Place(kNoId, Kind::Label, "Every address is compared with every other one, not in blocks.", {22, 116, 240, 8}),
      DashedLine({0, 128, 266, 6}),
      Place(kClassicButton, Kind::PushButton, "&Classic Rules", {64, 142, 60, 13}),
      Place(kCloseButton, Kind::PushButton, "&Close", {144, 142, 50, 13}, kDefaultButton),
  }};
}

// clang-format on

}  // namespace res::templates
