/*
 * Turns OK into storing the bound values and closing, and the cancel command into a call of
 * Cancel; any other id returns 0 unhandled.
 */
#include "kit/form_dialog.h"

#include "kit/push_button.h"

namespace kit {

int FormDialog::Command(int id) {
  if (id == kCancelCommand) {
    Cancel();
    return 1;
  }
  if (id != kOk) return 0;
  StoreAll();
  Shutdown();
  return 1;
}

int FormDialog::DefaultButtonId() {
  const int marked = DialogFrame::DefaultButtonId();
  if (marked != kNoId) return marked;
  return dynamic_cast<PushButton*>(FindControl(kOk)) ? kOk : kNoId;
}

void FormDialog::StoreAll() {
  for (Window* child : Children()) {
    auto* control = dynamic_cast<Control*>(child);
    // A disabled control leaves its bound value as it was, though LoadAll still shows that value.
    if (control && control->IsEnabled()) control->StoreData();
  }
}

void FormDialog::LoadAll() {
  for (Window* child : Children()) {
    if (auto* control = dynamic_cast<Control*>(child)) control->LoadData();
  }
}

}  // namespace kit
