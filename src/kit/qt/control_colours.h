#pragma once

// The colour request of static and edit controls: the control asks its dialog (Dispatch with a
// colour request) and shows the answer in the widget's palette; an unanswered request gives
// the widget back the default colours.

#include <QPalette>
#include <QWidget>

#include "kit/window.h"

namespace kit::qt {

struct ColourRoles {
  QPalette::ColorRole text;
  QPalette::ColorRole background;
};

inline constexpr ColourRoles kLabelRoles{QPalette::WindowText, QPalette::Window};
inline constexpr ColourRoles kEditRoles{QPalette::Text, QPalette::Base};

void ShowDialogColours(Window& control, QWidget& widget, ColourRoles roles);

}  // namespace kit::qt
