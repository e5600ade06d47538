/*
 * Keeps the removal mode in the shared run options and the radio buttons in step. Command turns
 * clicks into modes: Automatic and Manual go through SetMode, which resets the whole group, while
 * the two keep buttons go through ChooseKeep, which switches only what differs. Each choice is
 * written to the options at once, with no separate confirming step.
 */
#include "ui/dup_pref_dlg.h"

#include "kit/toggle_button.h"
#include "resources/ids/dup_pref_dialog_ids.h"
#include "resources/resources.h"

using namespace dup_pref_ids;

DupPrefDlg::DupPrefDlg(kit::Window* parent, RunOptions& options)
    : kit::FormDialog(parent, res::Dialog(kTemplate)), options(options) {
  // Only the buttons are set here; the stored mode keeps its value until SetMode or a click
  // changes it.
  Radio(kManualButton).Check();
  EnableKeepButtons(false);
  Radio(kManualButton).SetFocus();
}

int DupPrefDlg::Command(int id) {
  switch (id) {
    // Choosing Automatic or Manual leaves the buttons exactly as SetMode shows Keep Lowest or
    // Manual, so both go through it.
    case kAutomaticButton: SetMode(DupPrefMode::DP_KEEP_LOWEST); return 1;
    case kManualButton: SetMode(DupPrefMode::DP_MANUAL); return 1;
    case kKeepHighestButton:
      ChooseKeep(kKeepHighestButton, kKeepLowestButton, DupPrefMode::DP_KEEP_HIGHEST);
      return 1;
    case kKeepLowestButton:
      ChooseKeep(kKeepLowestButton, kKeepHighestButton, DupPrefMode::DP_KEEP_LOWEST);
      return 1;
  }
  return kit::FormDialog::Command(id);
}

void DupPrefDlg::SetMode(DupPrefMode mode) {
  options.removalMode = mode;
  // Cleared first so that exactly one of these three ends up checked. DP_KEEP_HIGHEST, for
  // example, leaves Automatic and Keep Highest checked and both keep buttons enabled.
  Radio(kManualButton).Uncheck();
  Radio(kKeepHighestButton).Uncheck();
  Radio(kKeepLowestButton).Uncheck();
  const bool automatic =
      mode == DupPrefMode::DP_KEEP_HIGHEST || mode == DupPrefMode::DP_KEEP_LOWEST;
  EnableKeepButtons(automatic);
  Radio(kAutomaticButton).Check(automatic);
  if (mode == DupPrefMode::DP_KEEP_HIGHEST) {
    Radio(kKeepHighestButton).Check();
  } else if (mode == DupPrefMode::DP_KEEP_LOWEST) {
    Radio(kKeepLowestButton).Check();
  } else {
    Radio(kManualButton).Check();
  }
  Repaint();
}

// A keep button is only enabled under automatic removal; choosing one leaves Manual alone.
void DupPrefDlg::ChooseKeep(int chosen, int other, DupPrefMode mode) {
  Radio(chosen).Check();
  Radio(kAutomaticButton).Check();
  // Checking one button does not clear its partner, so that is done by hand.
  Radio(other).Uncheck();
  options.removalMode = mode;
}

void DupPrefDlg::EnableKeepButtons(bool enable) {
  Radio(kKeepHighestButton).Enable(enable);
  Radio(kKeepLowestButton).Enable(enable);
}

kit::RadioButton& DupPrefDlg::Radio(int id) { return Get<kit::RadioButton>(id); }
