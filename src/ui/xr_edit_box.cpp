/*
 * Leaves text, place and style to the kit's edit box and adds one flag, which Ch reads at each
 * key, so Edit counts from the next key on.
 */
#include "ui/xr_edit_box.h"

XrEditBox::XrEditBox(kit::Window* parent, const kit::ControlTemplate& entry, std::string* text,
                     int editable)
    : kit::EditBox(parent, entry, text), editable(editable) {}

XrEditBox::XrEditBox(kit::Window* parent, int id, kit::Rect place, int editable, unsigned style,
                     const std::string& text)
    : kit::EditBox(parent, id, place, style, text), editable(editable) {}

void XrEditBox::Edit(int editable) { this->editable = editable; }

int XrEditBox::Ch(const kit::KeyEvent&) { return editable == 0 ? 1 : 0; }
