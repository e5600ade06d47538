/*
 * Carries out the kit's drawing calls on a borrowed painter, which must outlive the display.
 * Coordinates go through unchanged, so the painter's current translation and clipping apply. Text
 * is measured and drawn with metrics of the painter's device, so that TextExtent agrees with
 * DrawText.
 */
#include "kit/qt/qt_display.h"

#include <QFontMetrics>

#include "kit/qt/qt_font.h"
#include "kit/qt/qt_text.h"

namespace kit::qt {

QtDisplay::QtDisplay(QPainter& painter, QSize area, int pixelsPerInch, Color defaultTextColor)
    : painter_(painter), area_(area), pixelsPerInch_(pixelsPerInch), defaultTextColor_(defaultTextColor) {}

Size QtDisplay::AreaSize() const { return Size{area_.width(), area_.height()}; }

void QtDisplay::FillRect(const Rect& rect, Color color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  painter_.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

void QtDisplay::DrawText(int x, int y, const std::string& text, const Font& font, Color color) {
  const QFont qfont = ToQFont(font);
  // Font, pen and background mode are put back afterwards, so one text does not affect later
  // drawing.
  painter_.save();
  painter_.setFont(qfont);
  painter_.setPen(ToQColor(color));
  painter_.setBackgroundMode(Qt::TransparentMode);
  const QFontMetrics metrics(qfont, painter_.device());
  // The kit's y is the top of the cell, Qt's the baseline: y 10 with an ascent of 12 draws at 22.
  painter_.drawText(x, y + metrics.ascent(), ToQt(text));
  painter_.restore();
}

Size QtDisplay::TextExtent(const std::string& text, const Font& font) const {
  const QFontMetrics metrics(ToQFont(font), painter_.device());
  return Size{metrics.horizontalAdvance(ToQt(text)), metrics.height()};
}

void QtDisplay::DrawImage(int x, int y, const Image& image) {
  const QImage view = ImageView(image);
  if (!view.isNull()) painter_.drawImage(x, y, view);
}

}  // namespace kit::qt
