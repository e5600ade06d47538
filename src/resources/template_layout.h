#pragma once

// Helpers for writing dialog templates the way they are laid out on paper: each control at a
// place given as left, top, width and height in dialog units.

#include <string>
#include <utility>

#include "kit/resource_types.h"

namespace res::layout {

// The vocabulary the template files are written in.
using Kind = kit::ControlKind;
using kit::ControlTemplate;
using kit::DialogTemplate;
using kit::kNoId;
using kit::kStyleNone, kit::kDefaultButton, kit::kAutomatic, kit::kReadOnly, kit::kDisabled,
    kit::kMultiLine, kit::kVerticalScroll, kit::kSorted, kit::kAlignRight, kit::kAlignCenter,
    kit::kBlackFrame, kit::kGrayFrame, kit::kElideMiddle;
using kit::kPopup, kit::kCaption, kit::kSystemMenu, kit::kModalFrame, kit::kSizingBorder,
    kit::kMinimizeBox;

// The window style of the program's option and message dialogs: a pop-up with a caption and a
// modal frame, without a system menu.
inline constexpr unsigned kModalDialogStyle = kPopup | kCaption | kModalFrame;

// A control's place: left, top, width, height (dialog units).
struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline kit::Rect ToRect(Box box) { return {box.x, box.y, box.x + box.width, box.y + box.height}; }

// How a control follows a dialog the user makes larger: each edge's share of the growth in
// quarters (left, top, right, bottom; kit/anchors.h).
using kit::Anchors;
inline constexpr Anchors kStretchRight{0, 0, 4, 0};
inline constexpr Anchors kFollowRight{4, 0, 4, 0};
inline constexpr Anchors kFollowDown{0, 4, 0, 4};

inline ControlTemplate Place(int id, Kind kind, std::string text, Box box,
                             unsigned style = kStyleNone, Anchors anchors = {}) {
  return {id, kind, std::move(text), ToRect(box), style, anchors};
}

// The dashed separator lines of the option dialogs are plain labels made of hyphens; the text
// is long enough to run past the label's width in any font, and the label clips it.
inline std::string DashesFor(int width) { return std::string(width / 2 + 1, '-'); }

inline ControlTemplate DashedLine(Box box) {
  return Place(kNoId, Kind::Label, DashesFor(box.width), box);
}

}  // namespace res::layout
