/*
 * Lets the user try out thresholds against the results of a preview run before adopting one. The
 * chart, the slider and the step buttons all lead to MoveLine, which keeps the chosen percentage
 * in range, sets both controls to it and refreshes the removal count and the example pairs. Paging
 * changes firstShown alone and redraws just the examples. The threshold dialog is read once at the
 * start and written only by the Use button.
 */
#include "ui/preview_dlg.h"

#include <algorithm>
#include <string>

#include "kit/bar_chart.h"
#include "kit/push_button.h"
#include "kit/slider.h"
#include "kit/static_text.h"
#include "kit/text_pair.h"
#include "resources/resources.h"
#include "run/preview_run.h"
#include "ui/shared_word_ranges.h"
#include "ui/thr_dlg.h"

using namespace preview_ids;

namespace {

constexpr int kHighest = 100;
constexpr std::size_t kShown = kPairsShown;

std::string RemovalText(long removed, int percent) {
  return std::to_string(removed) + (removed == 1 ? " address" : " addresses") +
         " would be removed at " + std::to_string(percent) + " %";
}

// The position is counted from 1: first 10, shown 5, pairs 23 and percent 90 give "Pairs 11 to 15
// of 23 at exactly 90 %". With pairs but none to show, the total stands alone.
std::string ExamplesText(std::size_t first, std::size_t shown, long pairs, int percent) {
  const std::string at = " at exactly " + std::to_string(percent) + " %";
  if (pairs == 0) return "No pair" + at;
  if (shown == 0) return std::to_string(pairs) + " pairs" + at;
  if (shown == 1) return "Pair " + std::to_string(first + 1) + " of " + std::to_string(pairs) + at;
  return "Pairs " + std::to_string(first + 1) + " to " + std::to_string(first + shown) + " of " +
         std::to_string(pairs) + at;
}

kit::MarkedText Side(long record, const std::string& text, const std::vector<std::string>& words,
                     bool utf8) {
  return {"Address (#" + std::to_string(record) + ")", text, SharedWordRanges(text, words, utf8)};
}

}  // namespace

PreviewDlg::PreviewDlg(kit::Window* parent, PreviewRun& preview, ThrDlg& thresholdDialog, bool utf8)
    : kit::FormDialog(parent, res::Dialog(kTemplate)),
      preview(preview),
      thresholdDialog(thresholdDialog),
      utf8(utf8),
      table(preview.Thresholds()),
      chart(&Attach<kit::BarChart>(kChart)),
      slider(&Attach<kit::Slider>(kSlider)) {
  // The pair controls must have consecutive ids starting at kFirstPair.
  for (int k = 0; k < kPairsShown; ++k) pairs[k] = &Attach<kit::TextPair>(kFirstPair + k);
  std::vector<kit::ChartBar> bars;
  // The table runs from 100 % downwards, so it is walked backwards to give the chart rising
  // percentages.
  for (auto row = table.rbegin(); row != table.rend(); ++row)
    bars.push_back({row->percent, row->pairs});
  chart->SetBars(std::move(bars));
  slider->SetRange(preview.Lowest(), kHighest);
  // This comes last because it uses the pair controls and the slider's range. A current threshold
  // below the preview's lowest is raised to it.
  MoveLine(thresholdDialog.Thresh());
}

int PreviewDlg::Command(int id) {
  switch (id) {
    case kChart: MoveLine(chart->Line()); return 1;
    case kSlider: MoveLine(slider->Value()); return 1;
    case kMinusFive: MoveLine(line - 5); return 1;
    case kMinusOne: MoveLine(line - 1); return 1;
    case kPlusOne: MoveLine(line + 1); return 1;
    case kPlusFive: MoveLine(line + 5); return 1;
    case kPrevious:
      // firstShown is unsigned, so the step is limited to its value: at 0 it stays 0 instead of
      // wrapping round.
      firstShown -= std::min(firstShown, kShown);
      ShowExamples();
      return 1;
    case kNext:
      // There is no upper check here; ShowExamples disables Next when no further kept pair
      // follows.
      firstShown += kShown;
      ShowExamples();
      return 1;
    case kUseButton:
      thresholdDialog.SetThresh(line);
      Shutdown();
      return 1;
    case kCloseButton: Shutdown(); return 1;
  }
  return kit::FormDialog::Command(id);
}

const ThresholdPreview& PreviewDlg::RowAt(int percent) const {
  // Row 0 is 100 %, so 85 % is row 15. The percentage must lie between the preview's lowest and
  // 100, which MoveLine ensures for line.
  return table[static_cast<std::size_t>(kHighest - percent)];
}

void PreviewDlg::MoveLine(int percent) {
  // From 98, the plus five button asks for 103 and gets 100.
  line = std::clamp(percent, preview.Lowest(), kHighest);
  chart->SetLine(line);
  slider->SetValue(line);
  // The page belonged to the previous percentage, so the new one starts at its first pair.
  firstShown = 0;
  ShowRemovals();
  ShowExamples();
}

void PreviewDlg::ShowRemovals() {
  Get<kit::StaticText>(kRemovedText).SetText(RemovalText(RowAt(line).removed, line));
}

void PreviewDlg::ShowExamples() {
  // Next is governed by this count, requested up to kExamplesKept, and not by the row's total,
  // which the text shows and which may be larger.
  const std::size_t kept = preview.PairsAt(line, 0, kExamplesKept).size();
  const std::vector<std::size_t> shown = preview.PairsAt(line, firstShown, kShown);
  std::vector<PreviewExample> examples;
  auto& text = Get<kit::StaticText>(kExamplesText);
  if (preview.Examples(shown, examples)) {
    text.SetText(ExamplesText(firstShown, examples.size(), RowAt(line).pairs, line));
  } else {
    // Anything read before the failure is dropped, so ShowPairs blanks every slot.
    examples.clear();
    text.SetText("The examples could not be read from the list again.");
  }
  ShowPairs(examples);
  Get<kit::PushButton>(kPrevious).Enable(firstShown > 0);
  Get<kit::PushButton>(kNext).Enable(firstShown + kShown < kept);
}

void PreviewDlg::ShowPairs(const std::vector<PreviewExample>& examples) {
  for (std::size_t k = 0; k < kShown; ++k) {
    // Slots beyond a short last page are cleared, or they would still show the previous page's
    // pairs.
    if (k >= examples.size()) {
      pairs[k]->Clear();
      continue;
    }
    const PreviewExample& pair = examples[k];
    pairs[k]->SetTexts(Side(pair.firstRecord, pair.firstText, pair.sharedWords, utf8),
                       Side(pair.secondRecord, pair.secondText, pair.sharedWords, utf8));
  }
}
