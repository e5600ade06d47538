#include "app/batch_progress.h"

#include "engine/thousand_unit.h"
#include "kit/static_text.h"
#include "ui/kormidex_dlg.h"
#include "ui/xr_long_ctr.h"
#include "ui/xr_prog_bar.h"

namespace {

constexpr std::chrono::milliseconds kShowEvery{100};
// Moves to the start of the line and erases it.
constexpr const char* kEraseLine = "\r\033[K";

}  // namespace

BatchProgress::BatchProgress(std::FILE* terminal, bool enabled) : terminal(terminal), enabled(enabled) {}

void BatchProgress::Tick() {
  if (!enabled || !watched) return;
  const Clock::time_point now = Clock::now();
  if (lineShown && now - lastShown < kShowEvery) return;
  lastShown = now;

  KormidexDlg& dialog = *watched;
  const long blockSize = THOUSANDUNIT > 0 ? THOUSANDUNIT : 1;
  const int blocks = static_cast<int>((dialog.AddressCount() + blockSize - 1) / blockSize);
  std::string phase = dialog.PhaseText1().Text();
  if (!dialog.PhaseText2().Text().empty()) phase += " " + dialog.PhaseText2().Text();
  const int percent = static_cast<int>(dialog.OverallBar().Fraction() * 100);
  const std::string line =
      ProgressLine(percent, dialog.BlockNumber() + 1, blocks, phase, dialog.DupCounter().Count());
  std::fprintf(terminal, "%s%s", kEraseLine, line.c_str());
  std::fflush(terminal);
  lineShown = true;
}

void BatchProgress::Clear() {
  if (!lineShown) return;
  std::fputs(kEraseLine, terminal);
  std::fflush(terminal);
  lineShown = false;
}

std::string ProgressLine(int percent, int block, int blocks, const std::string& phase,
                         long duplicates) {
  char head[64];
  std::snprintf(head, sizeof head, "%3d%%  block %d of %d  ", percent, block, blocks);
  return head + phase + "  " + std::to_string(duplicates) +
         (duplicates == 1 ? " duplicate" : " duplicates");
}
