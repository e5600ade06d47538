#pragma once

// A drawing surface for panes. The Qt back end draws on a widget; tests draw on a
// RecordingDisplay. Coordinates are pixels of the pane, (0, 0) at its top-left corner.

#include <string>

#include "kit/geometry.h"
#include "kit/resource_types.h"

namespace kit {

enum class FontFamily { Sans, Mono };

struct Font {
  FontFamily family = FontFamily::Sans;
  int heightPixels = 0;  // character cell height
  int widthPixels = 0;   // average character width; 0 lets the system choose
  int weight = 400;      // 400 normal, 700 bold
  bool fixedPitch = false;
  bool operator==(const Font&) const = default;
};

// Converts tenths of a point to pixels for a screen of the given resolution, in integer steps.
inline int TenthsOfPointToPixels(int tenths, int pixelsPerInch) {
  return tenths * pixelsPerInch / 720;
}

// A font whose cell is given in tenths of a point, as the program chooses its fonts; it gets
// its size in pixels only when it meets a display.
struct PointFont {
  FontFamily family = FontFamily::Sans;
  int heightTenths = 0;
  int widthTenths = 0;  // 0 lets the system choose
  int weight = 400;
  bool fixedPitch = false;
  bool operator==(const PointFont&) const = default;

  Font Sized(int pixelsPerInch) const {
    return Font{family, TenthsOfPointToPixels(heightTenths, pixelsPerInch),
                TenthsOfPointToPixels(widthTenths, pixelsPerInch), weight, fixedPitch};
  }
};

class Display {
 public:
  virtual ~Display() = default;
  virtual Size AreaSize() const = 0;
  virtual int PixelsPerInch() const = 0;
  virtual void FillRect(const Rect& rect, Color color) = 0;
  // Draws text with a transparent background, its top-left corner at (x, y).
  virtual void DrawText(int x, int y, const std::string& text, const Font& font, Color color) = 0;
  virtual Size TextExtent(const std::string& text, const Font& font) const = 0;
  // Copies the image unscaled with its top-left corner at (x, y); parts outside are clipped.
  virtual void DrawImage(int x, int y, const Image& image) = 0;
  // The colour in which text is drawn when a pane does not choose one.
  virtual Color DefaultTextColor() const { return kBlack; }
};

}  // namespace kit
