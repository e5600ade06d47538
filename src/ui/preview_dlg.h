#pragma once

// The Preview Matches dialog (template 270): what the preview's search found, shown after it.
// A bar chart of the pairs at each percentage from the preview's lowest to 100, with a line at
// the threshold the dialog starts from, and a slider under it over the same range, its knob at
// the line; the line moves by the slider, a click on the chart or the -5%, -1%, +1% and +5%
// buttons, within the chart, and the slider follows every move, so the two always agree. Beside
// them the addresses a run at the line's percentage would remove, and below three of the example
// pairs at exactly that percentage, both addresses side by side with their shared words set off;
// Previous and Next step through the examples kept. Use This Threshold makes the line's percentage
// the threshold (the threshold dialog's value) and closes; Close (also Escape) leaves the threshold
// as it was. The dialog reads the examples from the preview, which must outlive it.

#include <cstddef>
#include <vector>

#include "engine/match_preview.h"
#include "kit/form_dialog.h"
#include "resources/ids/preview_dialog_ids.h"

class PreviewRun;
class ThrDlg;
struct PreviewExample;

namespace kit {
class BarChart;
class Slider;
class TextPair;
}  // namespace kit

class PreviewDlg : public kit::FormDialog {
 public:
  // `utf8`: the list is read as UTF-8, which decides where its words end.
  PreviewDlg(kit::Window* parent, PreviewRun& preview, ThrDlg& thresholdDialog, bool utf8);

  int Command(int id) override;
  int Line() const { return line; }

 private:
  void MoveLine(int percent);
  void ShowRemovals();
  void ShowExamples();
  void ShowPairs(const std::vector<PreviewExample>& examples);
  const ThresholdPreview& RowAt(int percent) const;

  PreviewRun& preview;
  ThrDlg& thresholdDialog;
  bool utf8;
  std::vector<ThresholdPreview> table;  // from 100 down to the lowest
  kit::BarChart* chart;
  kit::Slider* slider;
  kit::TextPair* pairs[preview_ids::kPairsShown];
  int line = 0;
  std::size_t firstShown = 0;  // of the examples kept at the line
};
