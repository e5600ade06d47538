/*
 * Turns each drawing call into a record with its covered rectangle, using made-up text metrics
 * that do not depend on installed fonts.
 */
#include "kit/recording_display.h"

namespace kit {

void RecordingDisplay::FillRect(const Rect& rect, Color color) {
  calls_.push_back({Op::FillRect, rect, color, {}, {}});
}

void RecordingDisplay::DrawText(int x, int y, const std::string& text, const Font& font,
                                Color color) {
  Size extent = TextExtent(text, font);
  // "OK" at (10, 20), 6 pixels per character and height 12, records (10, 20, 22, 32).
  calls_.push_back({Op::DrawText, Rect{x, y, x + extent.width, y + extent.height}, color, text, font});
}

Size RecordingDisplay::TextExtent(const std::string& text, const Font& font) const {
  // Counts bytes, so a two-byte UTF-8 character is two wide.
  return Size{static_cast<int>(text.size()) * characterWidth_, font.heightPixels};
}

void RecordingDisplay::DrawImage(int x, int y, const Image& image) {
  calls_.push_back({Op::DrawImage, Rect{x, y, x + image.width, y + image.height}, kBlack, {}, {}});
}

}  // namespace kit
