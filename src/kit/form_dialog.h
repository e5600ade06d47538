#pragma once

#include "kit/dialog_frame.h"

namespace kit {

// A dialog whose data controls are bound to values. Command 1 (OK) stores every enabled data
// control into its value and shuts the dialog down; command 2 (kCancelCommand) runs Cancel,
// which shuts it down without storing. A derived dialog passes the commands it does not handle
// itself on to FormDialog::Command.
//
// Where the template marks no default button, the OK button is the default. Escape presses the
// dialog's Cancel or Close button (DialogFrame::CancelId), also where Close is the OK button: an
// option dialog without Cancel keeps what it shows, whichever way it is closed.
class FormDialog : public DialogFrame {
 public:
  static constexpr int kOk = 1;
  static constexpr int kCancelCommand = 2;

  using DialogFrame::DialogFrame;

  int Command(int id) override;
  int DefaultButtonId() override;
  void StoreAll();
  void LoadAll();

 protected:
  // What Cancel does: shut the dialog down, its fields left unstored.
  virtual void Cancel() { Shutdown(); }
};

}  // namespace kit
