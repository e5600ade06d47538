#pragma once

// Where a control goes in a dialog that the user made larger than its template: each edge of
// its first place moves by its anchor's share of the growth (in the place's own units, pixels
// on the screen). The template's layout is thus the dialog's at its first size.

#include "kit/geometry.h"
#include "kit/resource_types.h"

namespace kit {

Rect Grown(const Rect& place, const Anchors& anchors, Size growth);

}  // namespace kit
