#pragma once

// The batch's progress display: one line on a terminal, rewritten in place, with what the main
// dialog's own display shows at that moment (the overall bar, the block, the phase words and the
// duplicates counter). It reads the dialog at the run's drains and writes at most every tenth
// of a second, so that a big list pays nothing for it; when and whether it is shown is the
// caller's choice.

#include <chrono>
#include <cstdio>
#include <string>

class KormidexDlg;

class BatchProgress {
 public:
  // Shows nothing unless `enabled` (standard error is a terminal and --quiet was not given).
  BatchProgress(std::FILE* terminal, bool enabled);

  // The dialog to read; null stops the display.
  void Watch(KormidexDlg* dialog) { watched = dialog; }
  // Called at every drain of the run.
  void Tick();
  // Removes the line, so that a message or the end of the run starts on a clean line.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;

  std::FILE* terminal;
  bool enabled;
  KormidexDlg* watched = nullptr;
  bool lineShown = false;
  Clock::time_point lastShown{};
};

// The progress line's text: "  42%  block 3 of 8  Finding Duplicates  17 duplicates".
std::string ProgressLine(int percent, int block, int blocks, const std::string& phase,
                         long duplicates);
