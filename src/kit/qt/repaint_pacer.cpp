/*
 * Limits repaints with a clock started at each pass-through or flush and a single-shot timer that
 * runs while widgets wait.
 */
#include "kit/qt/repaint_pacer.h"

#include <algorithm>

namespace kit::qt {
namespace {

RepaintPacer* current = nullptr;

}  // namespace

RepaintPacer::RepaintPacer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Flush(); });
  current = this;
}

RepaintPacer::~RepaintPacer() {
  // A newer pacer may have taken the place and must keep it.
  if (current == this) current = nullptr;
}

RepaintPacer* RepaintPacer::Current() { return current; }

void RepaintPacer::Request(QWidget* widget) {
  // While the timer runs, even a late request joins the queue, to be drawn with the rest.
  if (!timer_.isActive() && (!sinceFlush_.isValid() || sinceFlush_.elapsed() >= kIntervalMs)) {
    widget->update();
    sinceFlush_.start();
    return;
  }
  if (std::find(waiting_.begin(), waiting_.end(), widget) == waiting_.end()) {
    waiting_.emplace_back(widget);
  }
  if (!timer_.isActive()) {
    // A request 20 ms after the last flush waits the remaining 30.
    const qint64 left = kIntervalMs - std::min<qint64>(sinceFlush_.elapsed(), kIntervalMs);
    timer_.start(static_cast<int>(left));
  }
}

// A widget destroyed while it waited has left a null pointer behind.
void RepaintPacer::Flush() {
  std::vector<QPointer<QWidget>> due;
  // Emptying the queue first lets new requests gather for the next interval.
  due.swap(waiting_);
  for (const QPointer<QWidget>& widget : due) {
    if (widget) widget->update();
  }
  sinceFlush_.start();
}

void RequestRepaint(QWidget* widget) {
  if (RepaintPacer* pacer = RepaintPacer::Current()) {
    pacer->Request(widget);
  } else {
    widget->update();
  }
}

}  // namespace kit::qt
