#pragma once

// The kit's message box as an application-modal QMessageBox without an owner window. A box
// closed without a button (its frame, or Escape where it has no Cancel) answers as its
// Cancel or No would.

#include <string>

#include "kit/platform.h"

namespace kit::qt {

Answer AskWithMessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon);

}  // namespace kit::qt
