#pragma once

#include "engine/run_options.h"
#include "kit/form_dialog.h"

// The threshold dialog (template 403): edits the run options' percentage of matching words two
// addresses need to count as probable duplicates, changed in steps of 1 and 5 within 0 to 100. A
// value outside that range is only taken from SetThresh (an options file); the buttons bring it
// back. Close (the dialog's OK, its default button) keeps the value and has the parent window
// drawn again; Escape is Close.
class ThrDlg : public kit::FormDialog {
 public:
  ThrDlg(kit::Window* parent, RunOptions& options);

  int Command(int id) override;

  int Thresh() const { return options.threshold; }
  // Takes the value as given, without clamping, and shows it.
  void SetThresh(int value);

 private:
  void Raise(int step);
  void Lower(int step);
  void ShowValue();

  RunOptions& options;
};
