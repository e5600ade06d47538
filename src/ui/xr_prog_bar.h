#pragma once

#include <string>

#include "kit/display.h"
#include "kit/geometry.h"
#include "kit/pane.h"

// XrProgBar is a progress bar: a pane filled from the left in the bar colour up to the share
// done, with the share as a whole per cent drawn across it. It only shows what it is given;
// the callers decide what the share means and when it changes.
class XrProgBar : public kit::Pane {
 public:
  XrProgBar(kit::Window* parent, kit::Rect place, unsigned style = kit::kStyleNone);

  // Takes the share done, clamped to 0.0 .. 1.0 (not a number counts as done), and asks for a
  // repaint.
  void DoPct(float value);
  float Fraction() const { return fraction; }
  const std::string& PercentText() const { return percentText; }

  // Both take effect at the next repaint.
  void SetColor(kit::Color color) { barColor = color; }
  kit::Color BarColor() const { return barColor; }
  void SetFont(const kit::PointFont& chosen) { font = chosen; }
  const kit::PointFont& Font() const { return font; }

  void Draw(kit::Display& display) override;

 private:
  float fraction = 0.0f;
  std::string percentText;
  kit::Color barColor{0, 200, 0};
  // Bold, variable pitch, a cell 7.5 points high and 5 points wide.
  kit::PointFont font{kit::FontFamily::Sans, 75, 50, 700, false};
};
