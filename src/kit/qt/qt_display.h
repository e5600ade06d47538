#pragma once

// QtDisplay is the kit's drawing surface on a QPainter: a pane's paint event wraps its painter
// in one and hands it to the pane's Draw. It only draws; erasing the background, the border
// and the clipping are the pane widget's.

#include <QPainter>
#include <QSize>

#include "kit/display.h"

namespace kit::qt {

class QtDisplay : public Display {
 public:
  QtDisplay(QPainter& painter, QSize area, int pixelsPerInch, Color defaultTextColor = kBlack);

  Size AreaSize() const override;
  int PixelsPerInch() const override { return pixelsPerInch_; }
  void FillRect(const Rect& rect, Color color) override;
  void DrawText(int x, int y, const std::string& text, const Font& font, Color color) override;
  Size TextExtent(const std::string& text, const Font& font) const override;
  void DrawImage(int x, int y, const Image& image) override;
  Color DefaultTextColor() const override { return defaultTextColor_; }

 private:
  QPainter& painter_;
  QSize area_;
  int pixelsPerInch_;
  Color defaultTextColor_;
};

}  // namespace kit::qt
