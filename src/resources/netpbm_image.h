#pragma once

// Reads a picture kept in one of the two binary netpbm forms into a kit::Image: P4 (one bit per
// pixel, 1 for black, rows padded to whole bytes) and P6 (8-bit RGB with a maximum of 255).
// Comments in the header are allowed. The text forms, grey maps, other maxima and 16-bit samples
// are not read: the program's own images never use them.

#include <cstddef>
#include <cstdint>

#include "kit/resource_types.h"

namespace res {

// Fills `image` and returns true when `data` holds a whole picture; returns false and leaves
// `image` empty otherwise.
bool DecodeNetpbm(const std::uint8_t* data, std::size_t size, kit::Image& image);

}  // namespace res
