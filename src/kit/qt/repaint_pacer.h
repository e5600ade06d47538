#pragma once

// Redraws that the program asks for reach the screen at most once per interval. A long run
// asks for its bars and counters to be drawn again thousands of times a second, and drawing
// them, not keeping their values, is what costs. A request after a quiet spell is passed on at
// once; those that follow within the interval wait for its end, when every widget still
// waiting is drawn once, with what it shows by then. The values a window holds never wait: only
// how often the screen is redrawn changes.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace kit::qt {

class RepaintPacer : public QObject {
 public:
  static constexpr int kIntervalMs = 50;

  // The pacer of the current Qt platform while it exists.
  RepaintPacer();
  ~RepaintPacer() override;
  RepaintPacer(const RepaintPacer&) = delete;
  RepaintPacer& operator=(const RepaintPacer&) = delete;

  // Asks for the widget to be drawn again.
  void Request(QWidget* widget);

  // The pacer in use, or none (then a widget is drawn again at once).
  static RepaintPacer* Current();

 private:
  void Flush();

  QTimer timer_;
  QElapsedTimer sinceFlush_;
  std::vector<QPointer<QWidget>> waiting_;
};

// Asks for the widget to be drawn again, through the current pacer when there is one.
void RequestRepaint(QWidget* widget);

}  // namespace kit::qt
