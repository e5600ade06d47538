/*
 * Keeps the three options solely as the check states of their boxes, so the getters and setters
 * read and write the boxes directly. Command repairs the dependency between two of them after a
 * click, which the setters do not do.
 */
#include "ui/db_opt_dlg.h"

#include "kit/toggle_button.h"
#include "resources/ids/db_options_dialog_ids.h"
#include "resources/resources.h"

using namespace db_options_ids;

DbOptDlg::DbOptDlg(kit::Window* parent)
    : kit::FormDialog(parent, res::Dialog(kTemplate)),
      wantsDelBox(&Get<kit::CheckBox>(kWantsDelBox)),
      allowDelBox(&Get<kit::CheckBox>(kAllowDelBox)),
      allowUndelBox(&Get<kit::CheckBox>(kAllowUndelBox)) {}

// The boxes are automatic: a click has already toggled the box when its command arrives.
int DbOptDlg::Command(int id) {
  switch (id) {
    case kAllowDelBox:
      // Undeleting depends on allowing: with both boxes checked, clearing this one clears the
      // other too.
      if (!allowDelBox->IsChecked()) allowUndelBox->Uncheck();
      return 1;
    case kAllowUndelBox:
      // Runs for either click on this box; with allowing already checked, as in the usual case,
      // nothing changes.
      if (!allowDelBox->IsChecked()) allowDelBox->Check();
      return 1;
    case kCloseButton: Shutdown(); return 1;
  }
  return kit::FormDialog::Command(id);
}

int DbOptDlg::WantsDel() const { return wantsDelBox->IsChecked() ? 1 : 0; }
void DbOptDlg::SetWantsDel(int on) { wantsDelBox->Check(on != 0); }
int DbOptDlg::AllowDel() const { return allowDelBox->IsChecked() ? 1 : 0; }
void DbOptDlg::SetAllowDel(int on) { allowDelBox->Check(on != 0); }
int DbOptDlg::AllowUndel() const { return allowUndelBox->IsChecked() ? 1 : 0; }
void DbOptDlg::SetAllowUndel(int on) { allowUndelBox->Check(on != 0); }
