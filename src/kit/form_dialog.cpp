#include "kit/form_dialog.h"

namespace kit {

int FormDialog::Command(int id) {
  if (id != kOk) return 0;
  StoreAll();
  Shutdown();
  return 1;
}

void FormDialog::StoreAll() {
  for (Window* child : Children()) {
    auto* control = dynamic_cast<Control*>(child);
    if (control && control->IsEnabled()) control->StoreData();
  }
}

void FormDialog::LoadAll() {
  for (Window* child : Children()) {
    if (auto* control = dynamic_cast<Control*>(child)) control->LoadData();
  }
}

}  // namespace kit
