/*
 * Runs nested event loops for modal dialogs and keeps input from the dialogs of outer loops. Run
 * lists an event loop that lives in its own stack frame and blocks in it; End, called from code
 * that the loop dispatches, marks the entry and tells the loop to exit, after which Run removes
 * it. An application-wide event filter reads the same list to decide which windows are held back.
 */
#include "kit/qt/modal_loops.h"

#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

#include "kit/qt/widget_peer.h"

namespace kit::qt {
namespace {

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Close: return true;
    default: return false;
  }
}

// The top-level window an event for `receiver` acts on: a widget's own, or a shortcut's.
const QWidget* WindowOf(const QObject* receiver) {
  if (auto* widget = qobject_cast<const QWidget*>(receiver)) return widget->window();
  if (auto* shortcut = qobject_cast<const QShortcut*>(receiver)) {
    if (auto* parent = qobject_cast<const QWidget*>(shortcut->parent())) return parent->window();
  }
  return nullptr;
}

}  // namespace

ModalLoops::ModalLoops() { qApp->installEventFilter(this); }

ModalLoops::~ModalLoops() {
  // qApp is null once the application object is gone.
  if (qApp) qApp->removeEventFilter(this);
}

void ModalLoops::Run(const DialogFrame& dialog) {
  QEventLoop loop;
  loops_.push_back(Loop{&dialog, &loop, false});
  loop.exec(QEventLoop::DialogExec);
  // Looked up by loop address, since one dialog can have several entries.
  loops_.erase(std::find_if(loops_.begin(), loops_.end(),
                            [&loop](const Loop& l) { return l.loop == &loop; }));
}

void ModalLoops::End(const DialogFrame& dialog) {
  // With loops for A, B, A, a first End(A) marks the last entry and a second End(A) the first,
  // because ended entries are skipped.
  auto running = std::find_if(loops_.rbegin(), loops_.rend(),
                              [&dialog](const Loop& l) { return l.dialog == &dialog && !l.ended; });
  if (running == loops_.rend()) return;
  running->ended = true;
  running->loop->exit(0);
}

bool ModalLoops::Blocks(const QWidget* window) const {
  if (!window || loops_.size() < 2) return false;
  const QWidget* innermost = WidgetOf(*loops_.back().dialog);
  // The innermost dialog may also own an outer loop, so it is let through before the outer entries
  // are searched.
  if (window == innermost) return false;
  return std::any_of(loops_.begin(), loops_.end() - 1,
                     [window](const Loop& l) { return WidgetOf(*l.dialog) == window; });
}

bool ModalLoops::eventFilter(QObject* receiver, QEvent* event) {
  if (!IsInput(event->type()) || !Blocks(WindowOf(receiver))) return false;
  if (event->type() == QEvent::MouseButtonPress) RaiseInnermost();
  // A close event starts out accepted; swallowing it without this would still let Qt close the
  // window.
  event->ignore();
  return true;
}

void ModalLoops::RaiseInnermost() const {
  if (QWidget* innermost = WidgetOf(*loops_.back().dialog)) {
    innermost->raise();
    innermost->activateWindow();
  }
}

}  // namespace kit::qt
