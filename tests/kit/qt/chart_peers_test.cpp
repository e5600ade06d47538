// The peers of the bar chart and the text pair on the Qt back end: the chart's view holds the
// kit's bars and its line, and a click over a bar moves the line to that bar's position and
// gives the dialog the chart's command; a slider's QSlider holds the kit's range and value, and
// a move made on it (its value set, the arrows, Page Up, Home, End) is the user's move, which
// moves the line of a dialog that follows it; a text pair shows both texts as they are, markup
// characters too, with exactly the marked ranges on a coloured ground.

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/bar_chart.h"
#include "kit/dialog_frame.h"
#include "kit/slider.h"
#include "kit/text_pair.h"
#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

constexpr int kChartId = 40;
constexpr int kPairId = 41;
constexpr int kSliderId = 42;

kit::DialogTemplate ChartTemplate() {
  kit::DialogTemplate t;
  t.id = 971;
  t.caption = "Chart";
  t.size = {240, 216};
  t.controls = {
      {kChartId, kit::ControlKind::Frame, "Percent", {5, 5, 235, 125}},
      {kPairId, kit::ControlKind::Frame, "", {5, 130, 235, 195}},
      {kSliderId, kit::ControlKind::Frame, "", {5, 198, 235, 212}},
  };
  return t;
}

class ChartDialog : public kit::DialogFrame {
 public:
  ChartDialog()
      : kit::DialogFrame(nullptr, ChartTemplate()),
        chart(Attach<kit::BarChart>(kChartId)),
        pair(Attach<kit::TextPair>(kPairId)),
        slider(Attach<kit::Slider>(kSliderId)) {}
  // As the preview dialog does, the line follows the slider.
  int Command(int id) override {
    commands.push_back(id);
    if (id == kSliderId) chart.SetLine(slider.Value());
    return 1;
  }
  kit::BarChart& chart;
  kit::TextPair& pair;
  kit::Slider& slider;
  std::vector<int> commands;
};

template <class S>
S* SeriesOf(QChart& chart) {
  for (QAbstractSeries* series : chart.series()) {
    if (auto* typed = qobject_cast<S*>(series)) return typed;
  }
  return nullptr;
}

using ChartPeersTest = QtFixture;

TEST_F(ChartPeersTest, TheViewHoldsTheBarsAndTheLineAndAClickMovesTheLine) {
  ChartDialog dialog;
  dialog.chart.SetBars({{30, 4}, {31, 0}, {32, 9}, {33, 1}});
  dialog.chart.SetLine(31);
  dialog.Show();
  auto* view = WidgetAs<QChartView>(dialog.chart);
  ASSERT_NE(view, nullptr);
  QChart& chart = *view->chart();
  auto* bars = SeriesOf<QBarSeries>(chart);
  auto* line = SeriesOf<QLineSeries>(chart);
  ASSERT_TRUE(bars && line && bars->count() == 1);
  const auto drawnBars = [&] {
    std::vector<double> values;
    for (int k = 0; k < bars->barSets()[0]->count(); ++k)
      values.push_back(bars->barSets()[0]->at(k));
    return values;
  };
  EXPECT_EQ(drawnBars(), (std::vector<double>{4, 0, 9, 1}));
  ASSERT_EQ(line->count(), 2);
  EXPECT_EQ(line->at(0).x(), 31);
  EXPECT_EQ(line->at(1).x(), 31);
  EXPECT_GE(line->at(1).y(), 9);

  // Over the third bar (category 2), half way up: position 32.
  QApplication::processEvents();
  const QPointF inChart = chart.mapToPosition(QPointF(2, 4), bars);
  const QPoint inView = view->mapFromScene(chart.mapToScene(inChart));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inView);
  EXPECT_EQ(dialog.chart.Line(), 32);
  EXPECT_EQ(dialog.commands, (std::vector<int>{kChartId}));
  EXPECT_EQ(line->at(0).x(), 32);

  // New bars replace the old ones.
  dialog.chart.SetBars({{50, 2}, {51, 3}});
  EXPECT_EQ(drawnBars(), (std::vector<double>{2, 3}));
  dialog.Hide();
}

TEST_F(ChartPeersTest, AMoveOnTheQSliderIsTheUsersAndMovesTheLine) {
  ChartDialog dialog;
  dialog.chart.SetBars({{30, 4}, {31, 0}, {32, 9}});
  dialog.slider.SetRange(30, 100);
  dialog.slider.SetValue(40);
  dialog.Show();
  auto* knob = WidgetAs<QSlider>(dialog.slider);
  auto* view = WidgetAs<QChartView>(dialog.chart);
  ASSERT_TRUE(knob && view);
  auto* line = SeriesOf<QLineSeries>(*view->chart());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(knob->orientation(), Qt::Horizontal);
  EXPECT_EQ(knob->minimum(), 30);
  EXPECT_EQ(knob->maximum(), 100);
  EXPECT_EQ(knob->value(), 40);

  struct Move {
    const char* what;
    std::function<void()> act;
    int value;
  };
  const int page = knob->pageStep();
  const Move moves[] = {
      {"setValue", [&] { knob->setValue(55); }, 55},
      {"Right", [&] { QTest::keyClick(knob, Qt::Key_Right); }, 56},
      {"Page Up", [&] { QTest::keyClick(knob, Qt::Key_PageUp); }, 56 + page},
      {"Left", [&] { QTest::keyClick(knob, Qt::Key_Left); }, 55 + page},
      {"End", [&] { QTest::keyClick(knob, Qt::Key_End); }, 100},
      {"Page Up at the end", [&] { QTest::keyClick(knob, Qt::Key_PageUp); }, 100},
      {"Home", [&] { QTest::keyClick(knob, Qt::Key_Home); }, 30},
      {"setValue below the range", [&] { knob->setValue(7); }, 30},
  };
  int lineAt = 40;
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    const std::size_t commandsBefore = dialog.commands.size();
    move.act();
    EXPECT_EQ(dialog.slider.Value(), move.value);
    EXPECT_EQ(knob->value(), move.value);
    // A move that changed nothing is no command.
    const std::vector<int> given(dialog.commands.begin() + static_cast<long>(commandsBefore),
                                 dialog.commands.end());
    EXPECT_EQ(given, move.value == lineAt ? std::vector<int>{} : std::vector<int>{kSliderId});
    ASSERT_EQ(line->count(), 2);
    EXPECT_EQ(line->at(0).x(), move.value);
    lineAt = move.value;
  }

  // The kit's own changes show on the QSlider and are no user's move.
  const std::size_t commandsBefore = dialog.commands.size();
  dialog.slider.SetValue(70);
  EXPECT_EQ(knob->value(), 70);
  dialog.slider.SetRange(50, 60);
  EXPECT_EQ(knob->minimum(), 50);
  EXPECT_EQ(knob->maximum(), 60);
  EXPECT_EQ(knob->value(), 60);
  EXPECT_EQ(dialog.slider.Value(), 60);
  EXPECT_EQ(dialog.commands.size(), commandsBefore);
  dialog.Hide();
}

// The characters of `label` shown on a coloured ground, and the whole text shown.
struct ShownText {
  std::string plain;
  std::string marked;
};

ShownText Shown(const QLabel& label) {
  QTextDocument document;
  document.setHtml(label.text());
  ShownText shown{document.toPlainText().toStdString(), ""};
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().background().style() != Qt::NoBrush)
        shown.marked += fragment.text().toStdString() + "|";
    }
  }
  return shown;
}

TEST_F(ChartPeersTest, ATextPairShowsItsTextsAsTheyAreWithTheMarkedRangesSetOff) {
  ChartDialog dialog;
  dialog.Show();
  dialog.pair.SetTexts({"Address (#3)", "A <b>Main</b> & Co\n12 Oak St\n", {{5, 4}, {22, 3}}},
                       {"Address (#9)", "main &amp; co\n", {{0, 4}}});
  const QList<QLabel*> labels = kit::qt::WidgetOf(dialog.pair)->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 2);
  const ShownText left = Shown(*labels[0]);
  const ShownText right = Shown(*labels[1]);
  EXPECT_EQ(left.plain, "Address (#3)\nA <b>Main</b> & Co\n12 Oak St\n");
  EXPECT_EQ(left.marked, "Main|Oak|");
  EXPECT_EQ(right.plain, "Address (#9)\nmain &amp; co\n");
  EXPECT_EQ(right.marked, "main|");
  dialog.pair.Clear();
  EXPECT_EQ(Shown(*labels[0]).plain, "");
  dialog.Hide();
}

}  // namespace
}  // namespace kit_qt_test
