#pragma once

// The kit's open and save file forms as Qt's own (not the desktop's) file dialog, so that they
// look and behave the same everywhere. A filter "All (*.*)" with the pattern "*.*" matches every
// file, as it did on the old platform. Changing the current directory to the chosen file's
// folder is kit::Platform's, not these functions'.

#include <optional>
#include <string>

#include "kit/platform.h"

namespace kit::qt {

std::optional<std::string> AskOpenFileWithDialog(const OpenFileRequest& request);
std::optional<std::string> AskSaveFileWithDialog(const SaveFileRequest& request);

}  // namespace kit::qt
