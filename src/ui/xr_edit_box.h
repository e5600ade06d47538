#pragma once

#include <string>

#include "kit/edit_box.h"
#include "kit/event.h"
#include "kit/geometry.h"
#include "kit/resource_types.h"
#include "kit/window.h"

// XrEditBox is the kit's edit box with typing that can be switched off: while `editable` is 0
// every key is swallowed, so the box shows its text but the user cannot change it. Binding
// and storing the text are the kit's.
class XrEditBox : public kit::EditBox {
 public:
  // Made by a dialog's Attach in place of the template's edit control, bound to *text.
  XrEditBox(kit::Window* parent, const kit::ControlTemplate& entry, std::string* text,
            int editable);
  // A new edit box placed by the program.
  XrEditBox(kit::Window* parent, int id, kit::Rect place, int editable, unsigned style,
            const std::string& text);

  void Edit(int editable);
  int Editable() const { return editable; }

  int Ch(const kit::KeyEvent& key) override;

 private:
  int editable;
};
