// Preview Matches in the window: the preview's search over the input as a run opens it, with
// the current options, matching rules and blocks or whole list, on the run's bars and phase
// words, stopped by Interrupt as a run is; then, when it completed, the Preview Matches dialog
// over what it found. It writes no result file and opens none.

#include <new>

#include "engine/address_source.h"
#include "kit/platform.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "run/preview_run.h"
#include "ui/kormidex_dlg.h"
#include "ui/preview_dlg.h"
#include "ui/xr_long_ctr.h"

void KormidexDlg::PreviewMatches() {
  // As Begin: nothing starts while a run or a preview is suspended in a drain.
  if (runInProgress) return;
  ClearDisplay();
  totalCounter->DoCt(addressCount);
  if (!inputReady)
    DoInFile(inputFileName.empty() ? NamePrompt::kAskForName : NamePrompt::kUseCurrentName);
  if (!inputReady) return;

  const RunOptions options = RunOptionsForTheList();
  AddressSource& source = RunInput();
  PreviewRun preview(options, kDefaultPreviewLowest, &exclusions, source, *this);
  stopRequested = 0;
  runInProgress = true;
  const kit::Cursor savedCursor = platform.SetCursor(kit::Cursor::Wait);
  EnableButtons(Availability::kDisabled);
  previewRun = &preview;
  bool completed = false;
  try {
    completed = preview.Run();
  } catch (const std::bad_alloc&) {
    platform.MessageBox(res::String(res::kStrOutOfMemory), res::String(res::kStrCaptionError),
                        kit::Buttons::Ok, kit::Icon::Stop);
    StopAsInterrupted();
  }
  previewRun = nullptr;
  runInProgress = false;
  EnableButtons(Availability::kEnabled);
  platform.SetCursor(savedCursor);
  ClearDisplay();
  totalCounter->DoCt(addressCount);
  if (!completed || stopRequested) return;

  PreviewDlg dialog(this, preview, *thresholdDialog, source.ReadsUtf8());
  dialog.Show();
  dialog.RunModal();
  Repaint();
}
