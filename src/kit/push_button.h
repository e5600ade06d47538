/*
 * A push button made from a template entry, whose style tells whether it is marked as default.
 */
#pragma once

#include "kit/control.h"

namespace kit {

class PushButton : public Control {
 public:
  PushButton(Window* parent, const ControlTemplate& entry)
      : Control(parent, WindowKind::PushButton, entry) {}
  bool IsDefault() const { return HasStyle(kDefaultButton); }
};

}  // namespace kit
