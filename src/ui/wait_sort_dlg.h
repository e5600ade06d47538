#pragma once

#include "kit/dialog_frame.h"
#include "kit/push_button.h"
#include "kit/window.h"

// WaitSortDlg is the "Please Wait" box (template 8200) shown while an input is counted or a
// table sorted. It runs no modal loop of its own: its Interrupt button is served while the
// work drains the message queue. A confirmed interrupt sets a flag that the work polls;
// stopping, and hiding the button where the work cannot stop, are the caller's.
class WaitSortDlg : public kit::DialogFrame {
 public:
  // Built hidden, with the flag at 0.
  explicit WaitSortDlg(kit::Window* parent);

  kit::PushButton& InterruptButton() { return *interruptButton; }
  // The flag the work polls: 1 once the user has confirmed an interrupt. It lives as long as
  // the dialog.
  int* Interrupted() { return &interrupted; }

  // Handles the Interrupt button (1, with the question asked); 0 for any other command.
  int Command(int id) override;

 private:
  kit::PushButton* interruptButton;  // owned by the dialog, like every template control
  int interrupted = 0;
};
