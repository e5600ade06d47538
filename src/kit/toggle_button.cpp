/*
 * Keeps the check state and notifies the peer only when it changes; a radio click clears its
 * automatic siblings before checking itself.
 */
#include "kit/toggle_button.h"

namespace kit {

void ToggleButton::Check(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Notify(Change::Checked);
}

void RadioButton::AutomaticClick() {
  if (Parent()) {
    for (Window* sibling : Parent()->Children()) {
      if (sibling == this || sibling->Kind() != WindowKind::RadioButton) continue;
      auto* radio = static_cast<RadioButton*>(sibling);
      if (radio->IsAutomatic()) radio->Uncheck();
    }
  }
  Check(true);
}

}  // namespace kit
