// The log file: chosen, confirmed and opened with its header (through the steps the output
// and dup files share, output_files.cpp), one entry per removed address, and the offer to show
// it in a viewer. Which addresses get an entry, and when, is decided by WriteFiles.

#include <string>
#include <vector>

#include "engine/address_dir.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/date_time.h"
#include "results/log_format.h"
#include "results/text_writer.h"
#include "ui/kormidex_dlg.h"
#include "ui/vl_dialog.h"

void KormidexDlg::DoLogFile(int force) {
  DoResultFile({logEnabled, logFileName, logFile, *logNameText, res::kStrCaptionSaveLog,
                res::kStrCaptionSaveLog, res::String(res::kStrCannotOpenLog), false, false,
                &KormidexDlg::WriteLogHeader},
               force);
}

void KormidexDlg::WriteLogHeader() {
  if (!logFile->Write(LogHeaderText(inputFileName, LocalNow()))) WriteFailed(logFile->Path());
}

long KormidexDlg::LogNumber(long index) const {
  if (InputKind() == ST_DBF) {
    // A sorted table names its records through the sort index; that arrives with dBase input.
    // An unsorted table is numbered by position, as a text input is.
  }
  return ConvIdx(index);
}

int KormidexDlg::WriteLog(long removed, long partner) {
  if (!logEnabled || !logFile) return 1;
  std::string removedText;
  std::string partnerText;
  if (!FetchResultText(removed, removedText) || !FetchResultText(partner, partnerText)) return 0;
  if (InputKind() == ST_DBF) {
    // dBase input matches on its selected fields, not on the whole records shown; fetching
    // them arrives with dBase input.
  }
  std::vector<std::string> words;
  float ratio = 0;
  MatchingWords(&removedText, &partnerText, &words, &ratio);

  LogEntry entry;
  entry.removedNumber = LogNumber(removed);
  entry.removedText = removedText;
  entry.partnerRemoved = (*addressDirectory)[partner].duplicateOf == removed;
  entry.partnerNumber = LogNumber(partner);
  entry.partnerText = partnerText;
  entry.percent = MatchPercent(ratio);
  entry.words = &words;
  if (logFile->Write(LogEntryText(entry))) return 1;
  WriteFailed(logFile->Path());
  return 0;
}

void KormidexDlg::ShowLog() {
  VlDialog viewer(this, logFileName);
  viewer.Show();
  viewer.RunModal();
  // The viewer that was started stays in front of the main window.
  if (viewer.Accepted()) SendToBack();
}
