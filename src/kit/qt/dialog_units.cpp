/*
 * Converts the coordinates of dialog templates to pixels for one font. The constructor measures
 * the font once, and the conversions scale by those two stored measures, so an object keeps its
 * scale if the application's font changes later.
 */
#include "kit/qt/dialog_units.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kit::qt {
namespace {

constexpr int kDialogPointSize = 9;

const QString& Letters() {
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return letters;
}

// Rounds once, after the division: 7 units at a width of 6.5 give 45.5 / 4 = 11.375, so 11 pixels.
int Scale(int units, double pixels, int divisor) {
  return static_cast<int>(std::lround(units * pixels / divisor));
}

}  // namespace

QFont DialogFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(kDialogPointSize);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  const double advance = QFontMetricsF(font).horizontalAdvance(Letters());
  // The floor of 1, here and for the height, keeps a font with empty metrics from collapsing
  // everything to zero size.
  averageCharWidth_ = std::max(1.0, advance / static_cast<double>(Letters().size()));
  charHeight_ = std::max(1, QFontMetrics(font).height());
}

DialogUnits DialogUnits::OfApplication() { return DialogUnits(QApplication::font()); }

int DialogUnits::X(int units) const { return Scale(units, averageCharWidth_, 4); }
int DialogUnits::Y(int units) const { return Scale(units, charHeight_, 8); }

// The size is the difference of converted edges: at a width of 6.5, units 0 to 7 and 7 to 14
// become 11 and 12 pixels wide and meet at 11.
QRect DialogUnits::ToPixels(const Rect& rect) const {
  const int left = X(rect.left);
  const int top = Y(rect.top);
  return QRect(left, top, X(rect.right) - left, Y(rect.bottom) - top);
}

QSize DialogUnits::ToPixels(const Size& size) const { return QSize(X(size.width), Y(size.height)); }

}  // namespace kit::qt
