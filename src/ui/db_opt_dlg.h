#pragma once

#include "kit/form_dialog.h"

namespace kit {
class CheckBox;
}

// The dBase deletion options dialog (template 230). The three options are the check states of
// its boxes: delete removed records in the table, allow records marked deleted, undelete kept
// records (which implies allowing them). The dialog keeps that dependency after the user's
// clicks; the setters take their values as given, for an options file.
class DbOptDlg : public kit::FormDialog {
 public:
  explicit DbOptDlg(kit::Window* parent);

  int Command(int id) override;

  int WantsDel() const;
  void SetWantsDel(int on);
  int AllowDel() const;
  void SetAllowDel(int on);
  int AllowUndel() const;
  void SetAllowUndel(int on);

 private:
  kit::CheckBox* wantsDelBox;
  kit::CheckBox* allowDelBox;
  kit::CheckBox* allowUndelBox;
};
