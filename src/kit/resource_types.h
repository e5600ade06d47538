#pragma once

// The shapes of the program's resources: dialog templates, the menu, accelerators and images.
// The resources themselves are plain data in src/resources/; the kit only builds windows from them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/geometry.h"

namespace kit {

// Control ids of template controls without an id of their own.
inline constexpr int kNoId = -1;

enum class ControlKind {
  PushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  Label,  // static text; alignment and frame kinds come from the style
  Frame,  // an empty static rectangle (black or grey frame)
  Edit,
  ComboBox,
};

// Style bits of a template control; several may be combined.
enum ControlStyle : unsigned {
  kStyleNone = 0,
  kDefaultButton = 1u << 0,
  kAutomatic = 1u << 1,  // check box or radio button that toggles itself when clicked
  kReadOnly = 1u << 2,
  kDisabled = 1u << 3,
  kMultiLine = 1u << 4,
  kVerticalScroll = 1u << 5,
  kSorted = 1u << 6,
  kAlignRight = 1u << 7,
  kAlignCenter = 1u << 8,
  kBlackFrame = 1u << 9,
  kGrayFrame = 1u << 10,
  kHidden = 1u << 11,
  kBorder = 1u << 12,
  // A read-only one-line field whose text, where it does not fit, shows its middle left out (a
  // path keeps its file name), with the whole text as its tooltip.
  kElideMiddle = 1u << 13,
};

// How a control follows a dialog that the user made larger than its template: each edge moves
// by a share of the growth, counted in quarters (0 stays, 2 moves by half of it, 4 by all of it).
// A control with none stays where the template put it.
struct Anchors {
  std::uint8_t left = 0;
  std::uint8_t top = 0;
  std::uint8_t right = 0;
  std::uint8_t bottom = 0;
  bool operator==(const Anchors&) const = default;
};

struct ControlTemplate {
  // Written as {id, kind, text, rect, style}, the anchors left out where the control keeps its
  // place.
  ControlTemplate(int id = kNoId, ControlKind kind = ControlKind::Label, std::string text = {},
                  Rect rect = {}, unsigned style = kStyleNone, Anchors anchors = {})
      : id(id), kind(kind), text(std::move(text)), rect(rect), style(style), anchors(anchors) {}

  int id;
  ControlKind kind;
  std::string text;
  Rect rect;  // dialog units: left, top, left + width, top + height
  unsigned style;
  Anchors anchors;
};

// Window style bits of a dialog template.
enum DialogStyle : unsigned {
  kPopup = 1u << 0,
  kCaption = 1u << 1,
  kSystemMenu = 1u << 2,
  kModalFrame = 1u << 3,
  kSizingBorder = 1u << 4,
  kMinimizeBox = 1u << 5,
  kChild = 1u << 6,
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  unsigned style = kPopup | kCaption;
  Size size;  // client area, dialog units
  std::vector<ControlTemplate> controls;
};

struct MenuItemTemplate {
  int id = kNoId;  // kNoId for a pop-up menu
  std::string text;
  bool grayed = false;
  bool checked = false;
  std::vector<MenuItemTemplate> items;  // non-empty for a pop-up menu
};

struct MenuTemplate {
  std::string name;
  std::vector<MenuItemTemplate> menus;  // the top-level menus, by position
};

// Keys with a meaning of their own: F1 as an accelerator; Enter and Escape, which a dialog turns
// into its default button and its Cancel or Close button (DialogFrame::KeyPressed).
enum class Key { F1, Enter, Escape };

struct Accelerator {
  Key key;
  int command;
};

// A picture held as 8-bit RGB rows, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
  bool Empty() const { return width == 0 || height == 0; }
};

}  // namespace kit
