#pragma once

#include "kit/dialog_frame.h"

namespace kit {

// A dialog whose data controls are bound to values. Command 1 (OK) stores every enabled data
// control into its value and shuts the dialog down; a derived dialog passes the commands it
// does not handle itself on to FormDialog::Command.
class FormDialog : public DialogFrame {
 public:
  static constexpr int kOk = 1;

  using DialogFrame::DialogFrame;

  int Command(int id) override;
  void StoreAll();
  void LoadAll();
};

}  // namespace kit
