#pragma once

#include <string>

#include "kit/display.h"
#include "kit/geometry.h"
#include "kit/pane.h"
#include "kit/resource_types.h"

// BmpPane shows one of the program's named images, unscaled, from the pane's top-left corner:
// a larger pane shows its background around the image, a smaller one the image's top-left
// part. A name that the resources do not hold leaves the pane empty. Commands go to the parent.
class BmpPane : public kit::Pane {
 public:
  BmpPane(kit::Window* parent, kit::Rect place, const std::string& bitmapName,
          unsigned style = kit::kStyleNone);

  // Null when the name was not found.
  const kit::Image* Bitmap() const { return bitmap; }

  int Command(int id) override;
  void Draw(kit::Display& display) override;

 private:
  // The image belongs to the resources, which outlive every window.
  const kit::Image* bitmap;
};
