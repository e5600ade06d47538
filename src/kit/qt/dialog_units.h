#pragma once

// Dialog units are the coordinates of dialog templates: a quarter of the dialog font's average
// character width across, an eighth of its character height down. DialogUnits turns them into
// pixels for one font; the average width is the mean advance of the 52 ASCII letters, kept
// with its fraction so that long rows of controls do not drift from their text.
// Which font the dialogs use is DialogFont's choice, made once for the whole application.

#include <QFont>
#include <QRect>
#include <QSize>

#include "kit/geometry.h"

namespace kit::qt {

// The font of every dialog and control: the system's sans-serif at 9 points.
QFont DialogFont();

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  // The units of the application's font, which QtPlatform makes the dialog font.
  static DialogUnits OfApplication();

  double AverageCharWidth() const { return averageCharWidth_; }
  int CharHeight() const { return charHeight_; }

  int X(int units) const;
  int Y(int units) const;
  // Each corner is converted on its own, so that neighbouring rectangles stay neighbours.
  QRect ToPixels(const Rect& rect) const;
  QSize ToPixels(const Size& size) const;

 private:
  double averageCharWidth_;
  int charHeight_;
};

}  // namespace kit::qt
