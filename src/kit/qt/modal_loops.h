#pragma once

// The modal loops running at one time, innermost last. Every modal run of a dialog gets its own
// QEventLoop, so a modal dialog can run inside a drain that runs inside a command of another
// modal dialog. Ending an outer loop while an inner one runs lets the inner one go on; the
// outer Run returns once the inner ones have returned, in the order of the calls.

#include <QEventLoop>

#include <vector>

#include "kit/dialog_frame.h"

namespace kit::qt {

class ModalLoops {
 public:
  // Returns once End is called for the dialog.
  void Run(const DialogFrame& dialog);
  // Ends the innermost loop of the dialog that is still running; nothing when it runs none.
  void End(const DialogFrame& dialog);
  int Depth() const { return static_cast<int>(loops_.size()); }

 private:
  struct Loop {
    const DialogFrame* dialog;
    QEventLoop* loop;
    bool ended;
  };
  std::vector<Loop> loops_;
};

}  // namespace kit::qt
