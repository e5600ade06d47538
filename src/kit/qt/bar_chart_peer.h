#pragma once

// The peer of a bar chart: a Qt Charts view of the kit chart's bars, over an axis of their
// positions titled with the chart's text, with the line drawn upright at its position in red.
// A click in the plot reports the position of the bar under it, or of the nearest one.

#include "kit/bar_chart.h"
#include "kit/qt/widget_peer.h"

class QBarSet;
class QBarCategoryAxis;
class QChart;
class QLineSeries;
class QValueAxis;

namespace kit::qt {

class BarChartPeer : public WidgetPeer {
 public:
  BarChartPeer(BarChart& chart, QWidget* parent);

 protected:
  void ShowText() override;
  void ShowKindState(Change change) override;

 private:
  void ShowBars();
  void ShowLine();

  BarChart& chart_;
  QChart* plot_;
  QBarSet* values_;
  QBarCategoryAxis* categories_;
  QValueAxis* positions_;
  QValueAxis* counts_;
  QLineSeries* line_;
};

}  // namespace kit::qt
