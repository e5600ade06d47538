// The templates of the dialogs the user can make larger: grown by their anchors, every control
// stays inside the client area, and none comes to cover another that it did not cover at the
// first size.

#include <gtest/gtest.h>

#include <string>

#include "kit/anchors.h"
#include "resources/resources.h"

namespace {

bool Overlap(const kit::Rect& a, const kit::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Named(const kit::ControlTemplate& control) {
  return std::to_string(control.id) + " \"" + control.text + "\"";
}

TEST(GrowingTemplates, ControlsStayInsideAndApart) {
  int resizable = 0;
  for (int id : res::DialogIds()) {
    const kit::DialogTemplate& dialog = res::Dialog(id);
    if (!(dialog.style & kit::kSizingBorder)) continue;
    ++resizable;
    for (const kit::Size growth :
         {kit::Size{1, 1}, kit::Size{37, 0}, kit::Size{0, 51}, kit::Size{400, 300}}) {
      SCOPED_TRACE("dialog " + std::to_string(id) + " grown by " + std::to_string(growth.width) +
                   "x" + std::to_string(growth.height));
      const kit::Rect client{0, 0, dialog.size.width + growth.width,
                             dialog.size.height + growth.height};
      for (const kit::ControlTemplate& a : dialog.controls) {
        const kit::Rect grownA = kit::Grown(a.rect, a.anchors, growth);
        EXPECT_GE(grownA.left, 0) << Named(a);
        EXPECT_GE(grownA.top, 0) << Named(a);
        EXPECT_LE(grownA.right, client.right) << Named(a);
        EXPECT_LE(grownA.bottom, client.bottom) << Named(a);
        for (const kit::ControlTemplate& b : dialog.controls) {
          if (&a == &b || Overlap(a.rect, b.rect)) continue;
          EXPECT_FALSE(Overlap(grownA, kit::Grown(b.rect, b.anchors, growth)))
              << Named(a) << " comes over " << Named(b);
        }
      }
    }
  }
  EXPECT_GE(resizable, 2) << "the main window and the review dialog";
}

}  // namespace
