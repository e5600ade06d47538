/*
 * Construction goes straight to kit::IntEdit; the override adds only the changed mark.
 */
#include "ui/xr_int_edit.h"

XrIntEdit::XrIntEdit(kit::Window* parent, const kit::ControlTemplate& entry, int* value,
                     const std::string& picture)
    : kit::IntEdit(parent, entry, value, picture) {}

void XrIntEdit::Change() { SetChanged(true); }
