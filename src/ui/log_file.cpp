// The log file: chosen, confirmed and opened with its header (through the steps the output and
// dup files share, output_files.cpp), and the offer to show it in a viewer. Its entries are
// written by the sink over the result files (results/text_result_sink.h).

#include <string>

#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/text_result_sink.h"
#include "ui/kormidex_dlg.h"
#include "ui/vl_dialog.h"

void KormidexDlg::DoLogFile(NamePrompt prompt) { DoResultFile(ResultKind::kLog, prompt); }

void KormidexDlg::WriteLogHeader() {
  if (!::WriteLogHeader(log, inputFileName)) WriteFailed(log.stream->Path());
}

void KormidexDlg::ShowLog() {
  VlDialog viewer(this, log.name);
  viewer.Show();
  viewer.RunModal();
  // The viewer that was started stays in front of the main window.
  if (viewer.Accepted()) SendToBack();
}
