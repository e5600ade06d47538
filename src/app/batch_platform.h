#pragma once

// The batch front end's platform: the script back end, answering from the command line. Every
// message box becomes one line, "caption: text" with its line breaks as spaces: the run's
// summary on standard output, every other one on standard error. The replace question is
// answered from --replace, the summary's question with No, the file-type dialog with the layout
// given, and the progress display is fed at the run's drains. Anything else the program asks
// (another question, a form or a modal dialog that nobody queued) is an internal error of the
// batch: it is reported and the process ends with status 1. Which commands the main dialog gets,
// and in what order, is BatchSession's.

#include <cstdio>
#include <string>

#include "app/batch_options.h"
#include "app/batch_progress.h"
#include "kit/script/scripted_platform.h"

class BatchPlatform : public kit::ScriptedPlatform {
 public:
  BatchPlatform(const BatchOptions& options, std::FILE* out, std::FILE* err, bool showProgress);

  kit::Answer MessageBox(const std::string& text, const std::string& caption, kit::Buttons buttons,
                         kit::Icon icon) override;
  void DrainMessages() override;
  // Gives free heap memory back to the system, as the desktop program does.
  void CompactMemory() override;

  BatchProgress& Progress() { return progress; }
  // Whether the run's summary has been shown: the run completed.
  bool SummaryShown() const { return summaryShown; }

  // Writes "kormidex-batch: what" on standard error.
  void Report(const std::string& what);
  // Reports and ends the process at once with `status`.
  [[noreturn]] void Abandon(int status, const std::string& what);

 private:
  void AnswerFileType(kit::DialogFrame& dialog) const;
  kit::Answer AnswerQuestion(const std::string& text, const std::string& caption);

  bool replace;
  int linesPerAddress;
  std::FILE* out;
  std::FILE* err;
  BatchProgress progress;
  bool summaryShown = false;
};

// A message box as one line: "caption: text", each line break of the text a blank, and no
// blank left at its end.
std::string MessageLine(const std::string& caption, const std::string& text);
