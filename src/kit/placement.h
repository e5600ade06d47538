#pragma once

// Where a dialog that opens beside its owner goes, in screen pixels: to the owner's right,
// top edges level, when it fits on the screen there; else below the owner, left edges level;
// else on the side with more room. It is then moved as little as needed to lie on the screen.

#include "kit/geometry.h"

namespace kit {

// `owner` is the owner's frame on the screen, `size` the dialog's frame size, `screen` the
// screen's free area; returns the dialog's frame.
Rect PlaceBeside(const Rect& owner, Size size, const Rect& screen);

}  // namespace kit
