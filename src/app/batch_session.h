#pragma once

// One batch run: the program's own start routine with this session as its user. Inside the main
// dialog's modal loop it gives the dialog the commands a user would: Open with INPUT, the result
// files' menu items and Change buttons, the threshold and the removal mode, Begin Processing.
// Before anything is written it refuses result files that exist unless --replace was given. It
// then closes the dialog without the exit command, so that the options file is never written.
// The answers to the program's dialogs and questions are BatchPlatform's.

#include "app/batch_options.h"

class BatchPlatform;
class KormidexDlg;

class BatchSession {
 public:
  BatchSession(const BatchOptions& options, BatchPlatform& platform);

  // Runs the program; the exit status: 0 the run completed, 1 it did not, 2 a refused replace.
  int Run();

 private:
  // What the session knows of one result file, and the main dialog's commands for it.
  struct ResultFile {
    const ResultFileChoice& choice;
    int changeButton;
    int enableMenuItem;
    bool (KormidexDlg::*enabled)() const;
    const std::string& (KormidexDlg::*name)() const;
  };

  int Drive(KormidexDlg& dialog);
  bool OpenInput(KormidexDlg& dialog);
  // No enabled result file would replace an existing file, or --replace was given.
  bool MayWriteResults(KormidexDlg& dialog);
  // The result files as the command line asks for them; false when the program refused one.
  bool ChooseResultFiles(KormidexDlg& dialog);
  void SetSearchOptions(KormidexDlg& dialog);
  // Begin Processing; true when the run completed and kept every result file it started with.
  bool Search(KormidexDlg& dialog);

  const BatchOptions& options;
  BatchPlatform& platform;
  static constexpr int kResultFiles = 3;  // output, log, dup
  const ResultFile resultFiles[kResultFiles];
};
