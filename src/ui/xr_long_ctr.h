#pragma once

#include <cstdint>
#include <string>

#include "kit/display.h"
#include "kit/geometry.h"
#include "kit/pane.h"

// XrLongCtr shows one signed 32-bit count, centred in a coloured pane. It keeps the count it
// shows and nothing more; what is counted, and when, is up to the callers.
class XrLongCtr : public kit::Pane {
 public:
  XrLongCtr(kit::Window* parent, kit::Rect place, unsigned style = kit::kStyleNone);

  // Each changes the count and asks for a repaint.
  void DoCt(std::int32_t value);
  void Inc();
  void Dec();
  std::int32_t Count() const { return shownValue; }
  const std::string& CountText() const { return countText; }

  // The background is the pane's own, painted when the pane is erased; it repaints at once.
  void SetBgColor(kit::Color color) { SetBackground(color); }
  kit::Color BackColor() const { return Background(); }
  // Takes effect at the next repaint.
  void SetTxColor(kit::Color color) { textColor = color; }
  kit::Color TextColor() const { return textColor; }
  void SetFont(const kit::PointFont& chosen) { font = chosen; }
  const kit::PointFont& Font() const { return font; }

  void Draw(kit::Display& display) override;

 private:
  void ShowValue(std::int32_t value);

  std::int32_t shownValue = 0;
  std::string countText;
  kit::Color textColor{200, 200, 0};
  // Bold, variable pitch, a cell 10 points high and 6.8 points wide.
  kit::PointFont font{kit::FontFamily::Sans, 100, 68, 700, false};
};
