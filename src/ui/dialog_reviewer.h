#pragma once

#include "engine/reviewer.h"

class DupDlg;

// The review dialog as the finder's reviewer: it fills the dialog with the pair, runs it
// modally and hands back the decision the user made. Hidden at the end of a block's scan.
class DialogReviewer : public Reviewer {
 public:
  explicit DialogReviewer(DupDlg& dialog) : dialog(dialog) {}

  ReviewAnswer Decide(const DuplicatePair& pair) override;
  void ScanEnded() override;

 private:
  DupDlg& dialog;
};
