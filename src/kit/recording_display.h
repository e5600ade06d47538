#pragma once

// A Display that draws nowhere and records every call, for tests of panes.

#include <string>
#include <vector>

#include "kit/display.h"

namespace kit {

class RecordingDisplay : public Display {
 public:
  enum class Op { FillRect, DrawText, DrawImage };
  struct Call {
    Op op;
    Rect rect;  // FillRect: the rectangle; DrawText and DrawImage: at (left, top)
    Color color;
    std::string text;
    Font font;
  };

  RecordingDisplay(Size area, int pixelsPerInch = 96) : area_(area), pixelsPerInch_(pixelsPerInch) {}

  Size AreaSize() const override { return area_; }
  int PixelsPerInch() const override { return pixelsPerInch_; }
  void FillRect(const Rect& rect, Color color) override;
  void DrawText(int x, int y, const std::string& text, const Font& font, Color color) override;
  // Every character is `characterWidth` pixels wide and the font's height high.
  Size TextExtent(const std::string& text, const Font& font) const override;
  void DrawImage(int x, int y, const Image& image) override;

  const std::vector<Call>& Calls() const { return calls_; }
  void SetCharacterWidth(int width) { characterWidth_ = width; }

 private:
  Size area_;
  int pixelsPerInch_;
  int characterWidth_ = 6;
  std::vector<Call> calls_;
};

}  // namespace kit
