#include "kit/slider.h"

#include <algorithm>

namespace kit {

Slider::Slider(Window* parent, const ControlTemplate& entry)
    : Control(parent, WindowKind::Slider, entry) {}

void Slider::SetRange(int lowest, int highest) {
  lowest_ = std::min(lowest, highest);
  highest_ = std::max(lowest, highest);
  value_ = std::clamp(value_, lowest_, highest_);
  Notify(Change::Items);
}

void Slider::SetValue(int value) {
  value_ = std::clamp(value, lowest_, highest_);
  Notify(Change::Selection);
}

void Slider::MovedByUser(int value) {
  if (!IsEnabled()) return;
  SetValue(value);
  CommandTheDialog();
}

}  // namespace kit
