#include "kit/qt/repaint_pacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

class CountingWidget : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

void ProcessFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  } while (clock.elapsed() < milliseconds);
}

using RepaintPacerTest = QtFixture;

// A burst of requests is drawn at once for the first and once more at the end of the interval,
// so that the last state reaches the screen; a widget gone meanwhile is skipped.
TEST_F(RepaintPacerTest, ABurstOfRequestsIsDrawnTwiceAndALaterOneAtOnce) {
  ASSERT_NE(kit::qt::RepaintPacer::Current(), nullptr) << "the platform paces its repaints";
  CountingWidget widget;
  auto gone = std::make_unique<CountingWidget>();
  widget.show();
  gone->show();
  ProcessFor(2 * kit::qt::RepaintPacer::kIntervalMs);
  widget.paints = 0;

  for (int i = 0; i < 20; ++i) {
    kit::qt::RequestRepaint(&widget);
    kit::qt::RequestRepaint(gone.get());
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(widget.paints, 1) << "the first request is drawn at once, the others wait";
  gone.reset();
  ProcessFor(3 * kit::qt::RepaintPacer::kIntervalMs);
  EXPECT_EQ(widget.paints, 2) << "the waiting ones are drawn once at the end of the interval";

  kit::qt::RequestRepaint(&widget);
  ProcessFor(kit::qt::RepaintPacer::kIntervalMs / 5);
  EXPECT_EQ(widget.paints, 3) << "after a quiet spell a request is drawn at once";
}

}  // namespace
}  // namespace kit_qt_test
