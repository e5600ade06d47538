#include "kit/anchors.h"

namespace kit {
namespace {

// A share counted in quarters, rounded down: two edges with the same share move together.
int Share(int growth, int quarters) { return growth * quarters / 4; }

}  // namespace

Rect Grown(const Rect& place, const Anchors& anchors, Size growth) {
  return {place.left + Share(growth.width, anchors.left),
          place.top + Share(growth.height, anchors.top),
          place.right + Share(growth.width, anchors.right),
          place.bottom + Share(growth.height, anchors.bottom)};
}

}  // namespace kit
