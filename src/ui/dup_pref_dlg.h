#pragma once

#include "engine/option_kinds.h"
#include "engine/run_options.h"
#include "kit/form_dialog.h"

namespace kit {
class RadioButton;
}

// The duplicate removal preferences dialog (template 244): manual review of every pair, or
// automatic removal keeping the lower or the higher record number. Its radio buttons are not
// automatic; the dialog sets every check state itself, and greys the two keep buttons while
// removal is manual. Which pairs are removed by the mode is the run's business.
class DupPrefDlg : public kit::FormDialog {
 public:
  DupPrefDlg(kit::Window* parent, RunOptions& options);

  int Command(int id) override;

  DupPrefMode GetMode() const { return options.removalMode; }
  // Stores the mode as given and makes the buttons show it; a value that is neither automatic
  // mode shows as manual removal.
  void SetMode(DupPrefMode mode);

 private:
  void ChooseKeep(int chosen, int other, DupPrefMode mode);
  void EnableKeepButtons(bool enable);
  kit::RadioButton& Radio(int id);

  RunOptions& options;
};
