#pragma once

#include "kit/control.h"

namespace kit {

// A check box or radio button. An automatic one changes its own check state when clicked
// (DialogFrame::Click); any other leaves that to the dialog's Command.
class ToggleButton : public Control {
 public:
  ToggleButton(Window* parent, WindowKind kind, const ControlTemplate& entry)
      : Control(parent, kind, entry) {}

  bool IsChecked() const { return checked_; }
  void Check(bool checked = true);
  void Uncheck() { Check(false); }
  bool IsAutomatic() const { return HasStyle(kAutomatic); }

  // What a click on an automatic button does before the command reaches the dialog.
  virtual void AutomaticClick() = 0;

 private:
  bool checked_ = false;
};

class CheckBox : public ToggleButton {
 public:
  CheckBox(Window* parent, const ControlTemplate& entry)
      : ToggleButton(parent, WindowKind::CheckBox, entry) {}
  void AutomaticClick() override { Check(!IsChecked()); }
};

// An automatic radio button checks itself and unchecks the other automatic radio buttons of
// its dialog.
class RadioButton : public ToggleButton {
 public:
  RadioButton(Window* parent, const ControlTemplate& entry)
      : ToggleButton(parent, WindowKind::RadioButton, entry) {}
  void AutomaticClick() override;
};

}  // namespace kit
