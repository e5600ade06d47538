/*
 * DoPct turns a share into a clamped fraction and its label, and Draw paints from those two stored
 * values.
 */
#include "ui/xr_prog_bar.h"

#include <cstdint>

namespace {

constexpr int kTextTop = 4;

}  // namespace

XrProgBar::XrProgBar(kit::Window* parent, kit::Rect place, unsigned style)
    : kit::Pane(parent, kit::kNoId, place, style) {}

void XrProgBar::DoPct(float value) {
  // Written so that a value that compares with nothing (NaN) also ends up full.
  if (!(value <= 1.0f)) value = 1.0f;
  if (value < 0.0f) value = 0.0f;
  fraction = value;
  // The cast drops decimals, so 0.999 shows 99%; clamping first keeps the product within 16 bits.
  percentText = std::to_string(static_cast<std::int16_t>(fraction * 100.0f)) + "%";
  Repaint();
}

void XrProgBar::Draw(kit::Display& display) {
  const kit::Size area = display.AreaSize();
  const int filledRight = static_cast<int>(area.width * fraction);
  // Filled before the text is drawn, so the label stays on top; 0.25 of width 200 fills 50.
  display.FillRect(kit::Rect{0, 0, filledRight, area.height}, barColor);

  const kit::Font textFont = font.Sized(display.PixelsPerInch());
  const kit::Size extent = display.TextExtent(percentText, textFont);
  const int left = area.width / 2 - extent.width / 2;
  display.DrawText(left, kTextTop, percentText, textFont, display.DefaultTextColor());
}
