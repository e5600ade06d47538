/*
 * Gives controls their starting state from a template entry or from explicit values, and passes a
 * user's change on to the owning dialog's Click.
 */
#include "kit/control.h"

#include "kit/dialog_frame.h"

namespace kit {

Control::Control(Window* parent, WindowKind kind, const ControlTemplate& entry)
    : Control(parent, kind, entry.id, entry.rect, entry.style) {
  // Only template entries carry anchors; a control placed by the program keeps the default ones.
  anchors_ = entry.anchors;
  SetText(entry.text);
}

Control::Control(Window* parent, WindowKind kind, int id, Rect rect, unsigned style)
    : Window(parent, kind, id, rect), style_(style) {
  if (style & kDisabled) Disable();
  if (style & kHidden) Hide();
}

WindowKind KindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton: return WindowKind::PushButton;
    case ControlKind::CheckBox: return WindowKind::CheckBox;
    case ControlKind::RadioButton: return WindowKind::RadioButton;
    case ControlKind::GroupBox: return WindowKind::GroupBox;
    case ControlKind::Label: return WindowKind::Label;
    case ControlKind::Frame: return WindowKind::Frame;
    case ControlKind::Edit: return WindowKind::Edit;
    case ControlKind::ComboBox: return WindowKind::ComboBox;
  }
  return WindowKind::Label;
}

void Control::CommandTheDialog() {
  // Going through Click drops the command of a disabled or hidden control; outside a dialog
  // nothing happens.
  if (DialogFrame* dialog = OwningDialog()) dialog->Click(Id());
}

}  // namespace kit
