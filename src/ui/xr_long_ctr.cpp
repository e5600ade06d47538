/*
 * Keeps a count and its decimal text in step: DoCt, Inc and Dec all go through ShowValue, and Draw
 * paints the stored text.
 */
#include "ui/xr_long_ctr.h"

namespace {

constexpr kit::Color kInitialBackColor{0, 0, 200};

// Steps a count by one with the wrap of 32-bit two's complement instead of an overflow.
std::int32_t Stepped(std::int32_t value, std::uint32_t step) {
  // Unsigned addition wraps: 2147483647 plus 1 gives -2147483648, and adding ~0u takes one away,
  // so 5 becomes 4.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + step);
}

}  // namespace

XrLongCtr::XrLongCtr(kit::Window* parent, kit::Rect place, unsigned style)
    : kit::Pane(parent, kit::kNoId, place, style) {
  SetBackground(kInitialBackColor);
}

void XrLongCtr::DoCt(std::int32_t value) { ShowValue(value); }
void XrLongCtr::Inc() { ShowValue(Stepped(shownValue, 1u)); }
void XrLongCtr::Dec() { ShowValue(Stepped(shownValue, ~0u)); }

void XrLongCtr::ShowValue(std::int32_t value) {
  shownValue = value;
  countText = std::to_string(shownValue);
  Repaint();
}

void XrLongCtr::Draw(kit::Display& display) {
  const kit::Size area = display.AreaSize();
  const kit::Font textFont = font.Sized(display.PixelsPerInch());
  const kit::Size extent = display.TextExtent(countText, textFont);
  // Text wider than the pane gets a negative start and overhangs both sides.
  const int left = area.width / 2 - extent.width / 2;
  const int top = area.height / 2 - extent.height / 2;
  display.DrawText(left, top, countText, textFont, textColor);
}
