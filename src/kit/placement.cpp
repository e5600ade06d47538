/*
 * Chooses the side by the room the owner leaves, then limits each coordinate separately to the
 * screen.
 */
#include "kit/placement.h"

#include <algorithm>

namespace kit {
namespace {

constexpr int kGap = 8;

// The corner moved onto the screen, as far as the screen is big enough.
int Within(int start, int length, int low, int high) {
  // The low edge wins: 500 long on 0 to 400 starts at 0.
  return std::max(low, std::min(start, high - length));
}

Rect At(int left, int top, Size size) {
  return Rect{left, top, left + size.width, top + size.height};
}

}  // namespace

Rect PlaceBeside(const Rect& owner, Size size, const Rect& screen) {
  const int roomRight = screen.right - (owner.right + kGap);
  const int roomBelow = screen.bottom - (owner.bottom + kGap);
  // Cross-multiplied shares of the size: 300x200 with 150 right, 120 below goes below, as 30000 <
  // 36000.
  const bool right = roomRight >= size.width ||
                     (roomBelow < size.height && roomRight * size.height >= roomBelow * size.width);
  int left = right ? owner.right + kGap : owner.left;
  int top = right ? owner.top : owner.bottom + kGap;
  left = Within(left, size.width, screen.left, screen.right);
  top = Within(top, size.height, screen.top, screen.bottom);
  return At(left, top, size);
}

}  // namespace kit
