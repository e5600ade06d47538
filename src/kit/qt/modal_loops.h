#pragma once

// The modal loops running at one time, innermost last. Every modal run of a dialog gets its own
// QEventLoop, so a modal dialog can run inside a drain that runs inside a command of another
// modal dialog. Ending an outer loop while an inner one runs lets the inner one go on; the
// outer Run returns once the inner ones have returned, in the order of the calls.
//
// While a loop runs, the dialogs of the loops around it take no input: no click, key,
// shortcut or close request reaches them (a click raises the innermost dialog instead). Qt's own
// modality does the same for a dialog that was hidden when its loop started; this covers the one
// that was already on the screen (the review dialog between pairs), which keeps its modality.

#include <QEventLoop>
#include <QObject>

#include <vector>

#include "kit/dialog_frame.h"

class QWidget;

namespace kit::qt {

class ModalLoops : public QObject {
 public:
  ModalLoops();
  ~ModalLoops() override;
  ModalLoops(const ModalLoops&) = delete;
  ModalLoops& operator=(const ModalLoops&) = delete;

  // Returns once End is called for the dialog.
  void Run(const DialogFrame& dialog);
  // Ends the innermost loop of the dialog that is still running; nothing when it runs none.
  void End(const DialogFrame& dialog);
  int Depth() const { return static_cast<int>(loops_.size()); }

  // True when input for `window` (a top-level widget) is kept back by a loop inside its own.
  bool Blocks(const QWidget* window) const;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  struct Loop {
    const DialogFrame* dialog;
    QEventLoop* loop;
    bool ended;
  };
  void RaiseInnermost() const;

  std::vector<Loop> loops_;
};

}  // namespace kit::qt
