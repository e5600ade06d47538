#pragma once

#include "kit/control.h"
#include "kit/geometry.h"

namespace kit {

// A child window that draws itself on a Display. Erasing it fills it with its background
// colour before Draw is called; with a border the back end frames it.
class Pane : public Control {
 public:
  Pane(Window* parent, int id, Rect rect, unsigned style = kStyleNone)
      : Control(parent, WindowKind::Pane, id, rect, style) {}

  Color Background() const { return background_; }
  void SetBackground(Color color) {
    background_ = color;
    Repaint();
  }
  bool HasBorder() const { return HasStyle(kBorder); }

 private:
  Color background_ = kWhite;
};

}  // namespace kit
