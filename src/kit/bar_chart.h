#pragma once

// A bar chart of counts by position (a percentage, for instance), with one upright line at a
// position of its own. The kit holds the bars and the line; a back end draws them, with a
// charting library or a record of what it was asked to draw, and reports a click on the chart
// as the position under it. It does not choose what the bars mean or where the line may go:
// the dialog that owns it does, in its Command.

#include <vector>

#include "kit/control.h"

namespace kit {

struct ChartBar {
  int position = 0;  // where the bar stands, ascending from left to right
  long value = 0;
  bool operator==(const ChartBar&) const = default;
};

class BarChart : public Control {
 public:
  // The template entry's text is the title of the positions' axis.
  BarChart(Window* parent, const ControlTemplate& entry);

  // The bars, by ascending position.
  const std::vector<ChartBar>& Bars() const { return bars_; }
  void SetBars(std::vector<ChartBar> bars);
  int Line() const { return line_; }
  void SetLine(int position);

  // Called by a back end when the user clicked the chart over `position`: the line moves there
  // and the owning dialog gets the chart's command, as for a button's click.
  void ClickedByUser(int position);

 private:
  std::vector<ChartBar> bars_;
  int line_ = 0;
};

}  // namespace kit
