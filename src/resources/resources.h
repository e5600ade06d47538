#pragma once

// The program's resources as plain data: the numbered string table, the dialog templates, the
// menu "MENU_1", accelerator table 8300 and the images (icon and logo). Looked up by number or
// name, as the old resource files were.

#include <string>
#include <vector>

#include "kit/resource_types.h"
#include "resources/strings.h"

namespace res {

// The template with this id; a missing id ends the program with a message naming it.
const kit::DialogTemplate& Dialog(int id);
const kit::DialogTemplate* FindDialog(int id);
std::vector<int> DialogIds();

// The menu "MENU_1".
const kit::MenuTemplate& MainMenu();

// The accelerators of table `id` (8300); empty for another number.
std::vector<kit::Accelerator> Accelerators(int id);

// The image resource of this name ("NRVLOGO", "KDICONLO"), or null when there is none.
const kit::Image* Bitmap(const std::string& name);

}  // namespace res
