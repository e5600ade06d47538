#pragma once

#include <string>

#include "kit/int_edit.h"
#include "kit/resource_types.h"
#include "kit/window.h"

// XrIntEdit is the kit's integer field with its changed mark kept: every change of the text
// sets the mark. Converting and storing the value is the kit's store step.
class XrIntEdit : public kit::IntEdit {
 public:
  // Made by a dialog's Attach in place of the template's edit control.
  XrIntEdit(kit::Window* parent, const kit::ControlTemplate& entry, int* value,
            const std::string& picture);

 protected:
  void Change() override;
};
