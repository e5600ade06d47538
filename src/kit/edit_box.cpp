/*
 * Passes text between an edit field and an optional string held by pointer, which must outlive the
 * binding. Bind shows the string at once and StoreData is the way back; without a binding neither
 * direction does anything.
 */
#include "kit/edit_box.h"

namespace kit {

EditBox::EditBox(Window* parent, const ControlTemplate& entry, std::string* bound)
    : Control(parent, WindowKind::Edit, entry), readOnly_(entry.style & kReadOnly) {
  // Runs after the base has set the template's text, so a bound string replaces it and null leaves
  // it.
  Bind(bound);
}

EditBox::EditBox(Window* parent, int id, Rect rect, unsigned style, const std::string& text)
    : Control(parent, WindowKind::Edit, id, rect, style), readOnly_(style & kReadOnly) {
  SetText(text);
}

void EditBox::SetReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  Notify(Change::ReadOnly);
}

void EditBox::Bind(std::string* bound) {
  bound_ = bound;
  LoadData();
}

void EditBox::StoreData() {
  if (bound_) *bound_ = Text();
}

void EditBox::LoadData() {
  if (bound_) SetText(*bound_);
}

}  // namespace kit
