/*
 * Builds a fresh template at each call, so a test may change its copy freely; the function is
 * inline so that several test files can include it.
 */
#pragma once

// A small dialog template shared by the kit's tests.

#include "kit/resource_types.h"

namespace kit_test {

inline kit::DialogTemplate SmallTemplate() {
  using namespace kit;
  DialogTemplate t;
  t.id = 900;
  t.caption = "Small";
  t.style = kPopup | kCaption | kModalFrame;
  t.size = {120, 80};
  // Rectangles are left, top, right, bottom. The label has kNoId, so it can't be told by id, and
  // changed ids can break tests that click them.
  t.controls = {
      {10, ControlKind::PushButton, "&Go", {5, 5, 45, 19}, kDefaultButton},
      {11, ControlKind::CheckBox, "Auto", {5, 22, 60, 32}, kAutomatic},
      {12, ControlKind::CheckBox, "Manual", {5, 34, 60, 44}, kStyleNone},
      {13, ControlKind::Edit, "", {5, 46, 100, 58}, kStyleNone},
      {14, ControlKind::RadioButton, "One", {65, 22, 110, 32}, kAutomatic},
      {15, ControlKind::RadioButton, "Two", {65, 34, 110, 44}, kAutomatic},
      {kNoId, ControlKind::Label, "Label", {5, 60, 60, 68}, kAlignRight},
      {16, ControlKind::ComboBox, "", {65, 46, 115, 78}, kSorted | kVerticalScroll},
      {1, ControlKind::PushButton, "OK", {65, 60, 100, 74}, kStyleNone},
  };
  return t;
}

}  // namespace kit_test
