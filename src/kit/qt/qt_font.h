#pragma once

// Turns the kit's font description into a QFont: the system's sans-serif or monospace family,
// a character cell of the given height in pixels and, where one is given, the given average
// character width (the font is stretched to it).

#include <QFont>

#include "kit/display.h"

namespace kit::qt {

QFont ToQFont(const Font& font);

}  // namespace kit::qt
