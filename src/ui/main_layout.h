#pragma once

// Where the main dialog's bars, counters and logo go. They are placed relative to the Begin
// Processing button's rectangle and the dialog's client rectangle, so they follow the template.

#include "kit/geometry.h"

struct MainLayout {
  kit::Rect phaseStrip;  // the row of the four phase bars
  kit::Rect indexBar, fillBar, findBar, writeBar, overallBar;
  kit::Rect dupCounter, totalCounter;
  kit::Rect logo;
};

MainLayout ComputeMainLayout(const kit::Rect& beginButton, const kit::Rect& client);
