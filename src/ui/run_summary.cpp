// The message at the end of a run in the window: the summary of a completed run, or what a
// stopped run left in its result files; both say when the input table's deletion marks were
// changed.

#include <cstdio>
#include <string>
#include <vector>

#include "kit/platform.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "ui/kormidex_dlg.h"

namespace {

std::string Formatted(int formatId, const std::string& name, long first, long second) {
  const std::string& format = res::String(formatId);
  std::vector<char> text(format.size() + name.size() + 64);
  std::snprintf(text.data(), text.size(), format.c_str(), name.c_str(), first, second);
  return text.data();
}

std::string Formatted(int formatId, long first, long second) {
  const std::string& format = res::String(formatId);
  std::vector<char> text(format.size() + 64);
  std::snprintf(text.data(), text.size(), format.c_str(), first, second);
  return text.data();
}

}  // namespace

std::string KormidexDlg::MarksChangedText(const RunTally& tally) const {
  if (tally.marked == 0 && tally.undeleted == 0) return "";
  return Formatted(res::kStrMarksChanged, inputFileName, tally.marked, tally.undeleted);
}

void KormidexDlg::ShowSummary(const RunTally& tally) {
  const long found = tally.duplicates;
  if (found == 0) {
    const std::string marks = MarksChangedText(tally);
    platform.MessageBox(
        res::String(res::kStrNoDuplicatesFound) + (marks.empty() ? "" : "\n\n" + marks),
        res::String(res::kStrCaptionSearchCompleted), kit::Buttons::Ok, kit::Icon::Exclamation);
    return;
  }
  std::string text = res::String(res::kStrSearchComplete) + std::to_string(found) +
                     res::String(found >= 2 ? res::kStrDuplicatesFound : res::kStrDuplicateFound);
  if (output.enabled) text += res::String(res::kStrOutputStoredIn) + output.name + ".\n";
  if (const std::string marks = MarksChangedText(tally); !marks.empty())
    text += "\n" + marks + "\n";
  if (log.enabled) {
    text += res::String(res::kStrLogStoredIn) + log.name + ".\n" + res::String(res::kStrViewLogNow);
  }
  const kit::Answer answer =
      platform.MessageBox(text, res::String(res::kStrCaptionSearchCompleted),
                          log.enabled ? kit::Buttons::YesNo : kit::Buttons::Ok,
                          kit::Icon::Information);
  if (answer == kit::Answer::Yes) ShowLog();
}

// The files are written in place and keep what the run wrote before it stopped; the user was
// asked before an earlier file of the same name was replaced.
void KormidexDlg::ShowPartialResults(const RunTally& tally) {
  const struct {
    const ResultFile& file;
    int lineId;
  } files[] = {
      {output, res::kStrPartialKeptIn},
      {dups, res::kStrPartialRemovedIn},
      {log, res::kStrPartialLogIn},
  };
  std::string where;
  for (const auto& each : files) {
    if (each.file.enabled && !each.file.name.empty()) {
      where += res::String(each.lineId) + each.file.name;
    }
  }
  std::string text;
  if (!where.empty()) {
    text = Formatted(res::kStrPartialResults, tally.written, addressCount) + where +
           res::String(res::kStrPartialResultsAdvice);
  }
  if (const std::string marks = MarksChangedText(tally); !marks.empty()) {
    text += (text.empty() ? "" : "\n\n") + marks;
  }
  if (text.empty()) return;
  platform.MessageBox(text, res::String(res::kStrCaptionSearchStopped), kit::Buttons::Ok,
                      kit::Icon::Information);
}
