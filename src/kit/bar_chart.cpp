/*
 * Holds a chart's bars and line and announces each change through Notify; a user's click moves the
 * line first, so Command already sees the new position.
 */
#include "kit/bar_chart.h"

#include <utility>

namespace kit {

BarChart::BarChart(Window* parent, const ControlTemplate& entry)
    : Control(parent, WindowKind::BarChart, entry) {}

void BarChart::SetBars(std::vector<ChartBar> bars) {
  bars_ = std::move(bars);
  Notify(Change::Items);
}

void BarChart::SetLine(int position) {
  line_ = position;
  Notify(Change::Selection);
}

void BarChart::ClickedByUser(int position) {
  if (!IsEnabled()) return;
  SetLine(position);
  CommandTheDialog();
}

}  // namespace kit
