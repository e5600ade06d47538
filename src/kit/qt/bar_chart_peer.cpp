/*
 * Draws the kit chart's bars with Qt Charts and turns clicks back into bar positions. Two bottom
 * axes share one span: a hidden one spaces the bars by index, a visible one labels them and places
 * the line. The constructor builds the plot once; a change of the items then refills bars and
 * scales before the line, while a change of the selection moves the line alone.
 */
#include "kit/qt/bar_chart_peer.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>

#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

constexpr int kTickEvery = 10;  // positions between the labels of the positions' axis

// The view that turns a click in the plot into the position of the bar under it. The bars stand
// at the categories 0, 1, 2, ... of the bar series, whatever their positions.
class ChartView : public QChartView {
 public:
  // The base view takes ownership of the plot, which owns its series and axes; the chart and bars
  // are only borrowed.
  ChartView(BarChart& chart, QChart* plot, QAbstractSeries* bars, QWidget* parent)
      : QChartView(plot, parent), chart_(chart), bars_(bars) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // An empty chart must leave here: last would be -1, below the clamp's lower bound.
    if (event->button() != Qt::LeftButton || chart_.Bars().empty()) {
      QChartView::mousePressEvent(event);
      return;
    }
    const QPointF inPlot = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    if (!chart()->plotArea().contains(inPlot)) return;
    const int last = static_cast<int>(chart_.Bars().size()) - 1;
    // A bar is centred on its index, so 2.4 rounds to bar 2; a click beyond either end takes the
    // end bar.
    const int index = std::clamp(qRound(chart()->mapToValue(inPlot, bars_).x()), 0, last);
    chart_.ClickedByUser(chart_.Bars()[static_cast<std::size_t>(index)].position);
  }

 private:
  BarChart& chart_;
  QAbstractSeries* bars_;
};

}  // namespace

BarChartPeer::BarChartPeer(BarChart& chart, QWidget* parent)
    : WidgetPeer(chart),
      chart_(chart),
      plot_(new QChart),
      values_(new QBarSet(QString())),
      categories_(new QBarCategoryAxis),
      positions_(new QValueAxis),
      counts_(new QValueAxis),
      line_(new QLineSeries) {
  auto* bars = new QBarSeries;
  bars->append(values_);
  bars->setBarWidth(0.9);
  values_->setColor(QColor(25, 120, 220));
  values_->setBorderColor(QColor(25, 120, 220));
  line_->setPen(QPen(QColor(220, 20, 0), 2));
  plot_->addSeries(bars);
  plot_->addSeries(line_);
  plot_->legend()->hide();
  plot_->setAnimationOptions(QChart::NoAnimation);
  plot_->setMargins(QMargins(2, 2, 2, 2));
  plot_->setBackgroundRoundness(0);
  // The categories place the bars; the positions' axis, over the same span, labels them.
  plot_->addAxis(categories_, Qt::AlignBottom);
  categories_->setVisible(false);
  plot_->addAxis(positions_, Qt::AlignBottom);
  // Ticks count from an anchor, so a first position of 5 is labelled 5, 15, 25.
  positions_->setTickType(QValueAxis::TicksDynamic);
  positions_->setTickInterval(kTickEvery);
  positions_->setLabelFormat("%d");
  plot_->addAxis(counts_, Qt::AlignLeft);
  counts_->setLabelFormat("%d");
  // Series and axes must already belong to the plot before they can be attached.
  bars->attachAxis(categories_);
  bars->attachAxis(counts_);
  line_->attachAxis(positions_);
  line_->attachAxis(counts_);
  auto* view = new ChartView(chart, plot_, bars, parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setCursor(Qt::PointingHandCursor);
  Attach(view);
}

void BarChartPeer::ShowText() { positions_->setTitleText(WithoutMnemonics(ToQt(chart_.Text()))); }

void BarChartPeer::ShowKindState(Change change) {
  // The bars go first because the line's height is read from the scale they set.
  if (change == Change::Items) ShowBars();
  if (change == Change::Items || change == Change::Selection) ShowLine();
}

void BarChartPeer::ShowBars() {
  const std::vector<ChartBar>& bars = chart_.Bars();
  values_->remove(0, values_->count());
  QStringList names;
  // Starting at 1 keeps the count scale from collapsing when there are no bars or all are zero.
  long most = 1;
  for (const ChartBar& bar : bars) {
    values_->append(static_cast<qreal>(bar.value));
    names.append(QString::number(bar.position));
    most = std::max(most, bar.value);
  }
  categories_->clear();
  categories_->append(names);
  if (!bars.empty()) {
    // Half a position at each end matches the categories' margins: consecutive positions 5 to 24
    // span 4.5 to 24.5, one unit per bar.
    positions_->setTickAnchor(bars.front().position);
    positions_->setRange(bars.front().position - 0.5, bars.back().position + 0.5);
  }
  counts_->setRange(0, static_cast<qreal>(most));
  // Rounding can raise the top of the scale above the highest bar.
  counts_->applyNiceNumbers();
}

void BarChartPeer::ShowLine() {
  line_->clear();
  // Two points with the same position make the upright line, from zero to the rounded top.
  line_->append(chart_.Line(), 0);
  line_->append(chart_.Line(), counts_->max());
}

}  // namespace kit::qt
