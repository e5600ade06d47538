#include "ui/db_opt_dlg.h"

#include "kit/toggle_button.h"
#include "resources/resources.h"

namespace {

constexpr int kTemplateId = 230;
constexpr int kWantsDelBox = 231;
constexpr int kCloseButton = 233;
constexpr int kAllowDelBox = 1130;
constexpr int kAllowUndelBox = 1131;

}  // namespace

DbOptDlg::DbOptDlg(kit::Window* parent)
    : kit::FormDialog(parent, res::Dialog(kTemplateId)),
      wantsDelBox(&Get<kit::CheckBox>(kWantsDelBox)),
      allowDelBox(&Get<kit::CheckBox>(kAllowDelBox)),
      allowUndelBox(&Get<kit::CheckBox>(kAllowUndelBox)) {}

// The boxes are automatic: a click has already toggled the box when its command arrives.
int DbOptDlg::Command(int id) {
  switch (id) {
    case kAllowDelBox:
      if (!allowDelBox->IsChecked()) allowUndelBox->Uncheck();
      return 1;
    case kAllowUndelBox:
      if (!allowDelBox->IsChecked()) allowDelBox->Check();
      return 1;
    case kCloseButton:
      Shutdown();
      return 1;
  }
  return kit::FormDialog::Command(id);
}

int DbOptDlg::WantsDel() const { return wantsDelBox->IsChecked() ? 1 : 0; }
void DbOptDlg::SetWantsDel(int on) { wantsDelBox->Check(on != 0); }
int DbOptDlg::AllowDel() const { return allowDelBox->IsChecked() ? 1 : 0; }
void DbOptDlg::SetAllowDel(int on) { allowDelBox->Check(on != 0); }
int DbOptDlg::AllowUndel() const { return allowUndelBox->IsChecked() ? 1 : 0; }
void DbOptDlg::SetAllowUndel(int on) { allowUndelBox->Check(on != 0); }
