#pragma once

#include "kit/control.h"

namespace kit {

// A label (left, right or centre aligned), an empty black or grey frame, or a group box's
// titled frame: controls that show text or lines and take no input.
class StaticText : public Control {
 public:
  StaticText(Window* parent, const ControlTemplate& entry)
      : Control(parent, KindOf(entry.kind), entry) {}
};

}  // namespace kit
