/*
 * Places the phase strip and dup counter from the button's rectangle, then derives the other bars
 * and the total counter from those already truncated results, so the order of the steps matters.
 */
#include "ui/main_layout.h"

namespace {

// Every coordinate is computed in floating point and truncated toward zero.
int Trunc(double value) { return static_cast<int>(value); }

// Neighbouring quarters compute their shared edge with the same expression, so they meet without a
// gap: left 10 and width 101 give edges 10, 35, 60, 85 and 111.
kit::Rect QuarterOf(const kit::Rect& strip, int quarter) {
  const double width = strip.Width();
  return {Trunc(strip.left + 0.25 * quarter * width), strip.top,
          Trunc(strip.left + 0.25 * (quarter + 1) * width), strip.bottom};
}

}  // namespace

MainLayout ComputeMainLayout(const kit::Rect& b, const kit::Rect& d) {
  const double w = b.Width();
  const double h = b.Height();
  MainLayout layout;
  kit::Rect& a = layout.phaseStrip;
  a.left = Trunc(b.left - 0.18 * w);
  a.top = Trunc(b.top - 0.95 * h);
  a.right = Trunc(b.right + 0.22 * w);
  a.bottom = Trunc(a.top + 0.5 * h);
  layout.indexBar = QuarterOf(a, 0);
  layout.fillBar = QuarterOf(a, 1);
  layout.findBar = QuarterOf(a, 2);
  layout.writeBar = QuarterOf(a, 3);
  // As tall as the strip and a fifth of that height above it: a strip from 162 to 182 gives 138 to
  // 158.
  layout.overallBar = {a.left, Trunc(a.top - 1.2 * a.Height()), a.right,
                       Trunc(a.top - 0.2 * a.Height())};

  kit::Rect& c = layout.dupCounter;
  c = {Trunc(b.left - 0.65 * w), Trunc(b.bottom - 0.75 * h), Trunc(b.left - 0.15 * w),
       Trunc(b.bottom - 0.18 * h)};
  layout.totalCounter = {c.left, Trunc(c.bottom + 0.75 * c.Height()), c.right,
                         Trunc(c.bottom + 1.75 * c.Height())};
  layout.logo = {Trunc(d.left + 0.13 * d.Width()), Trunc(d.top + 0.57 * d.Height()), d.right,
                 d.bottom};
  return layout;
}
