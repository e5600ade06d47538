/*
 * Keeps one status line on a terminal, redrawn in place, and prints whole lines between its
 * redraws. The run's callbacks only store state; Drain turns that state into text, at a limited
 * rate, and is also where a wanted stop reaches the run. Clear must come before other output to
 * the same terminal, as Report does.
 */
#include "app/batch_progress.h"

#include <utility>

#include "app/batch_messages.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "results/run_failure_text.h"

namespace {

constexpr std::chrono::milliseconds kShowEvery{100};
// Moves to the start of the line and erases it.
constexpr const char* kEraseLine = "\r\033[K";

const char* PhaseName(RunPhase phase) {
  switch (phase) {
    case RunPhase::kBuildingIndex: return "Building Index";
    case RunPhase::kFillingMatrix: return "Filling Matrix";
    case RunPhase::kFindingDuplicates: return "Finding Duplicates";
    case RunPhase::kWritingOutput: return "Writing Output";
  }
  return "";
}

}  // namespace

BatchProgress::BatchProgress(std::FILE* terminal, bool enabled, long blocks)
    : terminal(terminal), enabled(enabled), blocks(blocks) {}

void BatchProgress::EnterPhase(RunPhase newPhase) { phase = PhaseName(newPhase); }

void BatchProgress::Failed(RunFailure failure) {
  Report(MessageLine(res::String(res::kStrCaptionError), res::String(RunFailureMessage(failure))));
}

void BatchProgress::StopWhen(std::function<bool()> wanted, std::function<void()> stop) {
  stopWanted = std::move(wanted);
  stopRun = std::move(stop);
}

void BatchProgress::Drain() {
  // Asked before the enabled test, so a run can be stopped with the display off too. The stop is
  // repeated at each drain while it is wanted.
  if (stopWanted && stopRun && stopWanted()) stopRun();
  if (!enabled) return;
  const Clock::time_point now = Clock::now();
  // After Clear the line counts as not shown, so the next drain redraws it without waiting out the
  // interval.
  if (lineShown && now - lastShown < kShowEvery) return;
  lastShown = now;
  // The cast cuts off the fraction: one block done of three shows 33.
  const int percent = static_cast<int>(overall * 100);
  const std::string line =
      ProgressLine(percent, static_cast<int>(block), static_cast<int>(blocks), phase, duplicates);
  std::fprintf(terminal, "%s%s", kEraseLine, line.c_str());
  std::fflush(terminal);
  lineShown = true;
}

void BatchProgress::Clear() {
  // With the display off Drain never sets lineShown, so no escape sequence reaches the stream.
  if (!lineShown) return;
  std::fputs(kEraseLine, terminal);
  std::fflush(terminal);
  lineShown = false;
}

void BatchProgress::Report(const std::string& line) {
  Clear();
  std::fprintf(terminal, "%s\n", line.c_str());
  std::fflush(terminal);
}

std::string ProgressLine(int percent, int block, int blocks, const std::string& phase,
                         long duplicates) {
  char head[64];
  // Three ints of at most 11 characters and 15 fixed ones make 48, which fits the buffer.
  std::snprintf(head, sizeof head, "%3d%%  block %d of %d  ", percent, block, blocks);
  return head + phase + "  " + std::to_string(duplicates) +
         (duplicates == 1 ? " duplicate" : " duplicates");
}
