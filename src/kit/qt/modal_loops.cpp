/*
 * Each run is recorded with a pointer to an event loop on its caller's stack, so Run must erase
 * the record before it returns.
 */
#include "kit/qt/modal_loops.h"

#include <algorithm>

namespace kit::qt {

void ModalLoops::Run(const DialogFrame& dialog) {
  QEventLoop loop;
  loops_.push_back(Loop{&dialog, &loop, false});
  loop.exec(QEventLoop::DialogExec);
  loops_.erase(std::find_if(loops_.begin(), loops_.end(), [&loop](const Loop& l) { return l.loop == &loop; }));
}

void ModalLoops::End(const DialogFrame& dialog) {
  auto running = std::find_if(loops_.rbegin(), loops_.rend(), [&dialog](const Loop& l) {
    // Skipping ended loops lets a second End for one dialog reach its next outer run.
    return l.dialog == &dialog && !l.ended;
  });
  if (running == loops_.rend()) return;
  running->ended = true;
  running->loop->exit(0);
}

}  // namespace kit::qt
