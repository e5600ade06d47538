// The Preview Matches dialog: the chart of pairs by percentage and the slider under it over the
// line's removals and three example pairs at the line.

#include "resources/dialog_templates.h"
#include "resources/ids/preview_dialog_ids.h"
#include "resources/template_layout.h"

namespace res::templates {

using namespace res::layout;

namespace {

constexpr int kPairTop = 166;
constexpr int kPairStep = 48;

ControlTemplate ExamplePair(int k) {
  return Place(preview_ids::kFirstPair + k, Kind::Frame, "",
               {8, kPairTop + k * kPairStep, 344, 44});
}

}  // namespace

// Kept one control a line, in tab order, as the dialog is laid out. The chart, the slider and
// the example pairs are frames here, which the dialog replaces with its own controls; the removal
// and example lines hold their widest texts, which the dialog replaces.
// clang-format off

kit::DialogTemplate PreviewDialog() {
  using namespace preview_ids;
  return {kTemplate, "Kormidex: Preview Matches", kModalDialogStyle, {360, 340}, {
      Place(kNoId, Kind::Label, "Pairs found at each percentage of matching words; the slider or a click moves the line.", {8, 4, 344, 8}),
      Place(kChart, Kind::Frame, "Percentage of matching words", {8, 14, 344, 96}),
      Place(kSlider, Kind::Frame, "", {8, 111, 344, 14}),
      Place(kMinusFive, Kind::PushButton, "-5%", {8, 128, 22, 12}),
      Place(kMinusOne, Kind::PushButton, "-1%", {32, 128, 22, 12}),
      Place(kPlusOne, Kind::PushButton, "+1%", {56, 128, 22, 12}),
      Place(kPlusFive, Kind::PushButton, "+5%", {80, 128, 22, 12}),
      Place(kRemovedText, Kind::Label, "10000000 addresses would be removed at 100 %", {110, 130, 242, 8}),
      DashedLine({0, 144, 360, 6}),
      Place(kExamplesText, Kind::Label, "Pairs 100 to 102 of 10000000 at exactly 100 %", {8, 153, 240, 8}),
      Place(kPrevious, Kind::PushButton, "< &Previous", {254, 150, 48, 13}),
      Place(kNext, Kind::PushButton, "&Next >", {304, 150, 48, 13}),
      ExamplePair(0),
      ExamplePair(1),
      ExamplePair(2),
      DashedLine({0, 308, 360, 6}),
      Place(kUseButton, Kind::PushButton, "&Use This Threshold", {98, 320, 84, 14}),
      Place(kCloseButton, Kind::PushButton, "&Close", {190, 320, 50, 14}, kDefaultButton),
  }};
}

// clang-format on

}  // namespace res::templates
