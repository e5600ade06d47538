#pragma once

#include "kit/resource_types.h"
#include "kit/window.h"

namespace kit {

// A child control of a dialog, made from a template entry or placed by the program.
// Data controls (edit fields, check boxes) can be bound to a value; a form dialog's OK stores
// them through StoreData.
class Control : public Window {
 public:
  Control(Window* parent, WindowKind kind, const ControlTemplate& entry);
  Control(Window* parent, WindowKind kind, int id, Rect rect, unsigned style);

  unsigned Style() const { return style_; }
  bool HasStyle(unsigned bits) const { return (style_ & bits) == bits; }
  // How the control follows its dialog when the user makes the dialog larger.
  const Anchors& GetAnchors() const { return anchors_; }

  // Copies the control's contents into its bound value; controls without one do nothing.
  virtual void StoreData() {}
  // Shows the bound value in the control.
  virtual void LoadData() {}

 protected:
  // The user changed the control: its dialog gets the control's command, as for a click on a
  // button.
  void CommandTheDialog();

 private:
  unsigned style_;
  Anchors anchors_;
};

WindowKind KindOf(ControlKind kind);

}  // namespace kit
