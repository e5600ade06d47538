/*
 * Builds a font in steps that depend on each other: family and weight first, then height, then
 * width. The width is measured on the font as already sized, so fitting it earlier would give a
 * wrong stretch. A height or width of zero or less skips its step.
 */
#include "kit/qt/qt_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kit::qt {
namespace {

constexpr int kLetterCount = 52;

QFont FamilyFont(const Font& font) {
  const bool mono = font.family == FontFamily::Mono || font.fixedPitch;
  QFont family = QFontDatabase::systemFont(mono ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
  family.setStyleHint(mono ? QFont::TypeWriter : QFont::SansSerif);
  family.setFixedPitch(mono);
  return family;
}

// Qt sizes a font by its em; the kit gives the whole cell (ascent and descent).
void FitCellHeight(QFont& font, int cellHeight) {
  font.setPixelSize(cellHeight);
  const int measured = QFontMetrics(font).height();
  if (measured > 0 && measured != cellHeight) {
    // Scales by the ratio of wanted to measured height: for a cell of 16 that measures 19, 16 * 16
    // / 19 gives 13 pixels. This is one correction, so rounding may leave a small difference.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(cellHeight) * cellHeight / measured))));
  }
}

void FitAverageWidth(QFont& font, int averageWidth) {
  static const QString letters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const double natural = QFontMetricsF(font).horizontalAdvance(letters) / kLetterCount;
  if (natural <= 0) return;
  // Stretch is a percentage: a natural average of 8 pixels and a wanted 6 give 75.
  const int stretch = static_cast<int>(std::lround(100.0 * averageWidth / natural));
  font.setStretch(std::clamp(stretch, 1, 4000));
}

}  // namespace

QFont ToQFont(const Font& font) {
  QFont result = FamilyFont(font);
  result.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
  if (font.heightPixels > 0) FitCellHeight(result, font.heightPixels);
  if (font.widthPixels > 0) FitAverageWidth(result, font.widthPixels);
  return result;
}

}  // namespace kit::qt
