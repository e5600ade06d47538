#pragma once

#include <string>

#include "kit/control.h"

namespace kit {

// A single- or multi-line edit field, optionally read-only, optionally bound to a string:
// LoadData shows the string, StoreData copies the field's text into it.
class EditBox : public Control {
 public:
  EditBox(Window* parent, const ControlTemplate& entry, std::string* bound = nullptr);
  EditBox(Window* parent, int id, Rect rect, unsigned style, const std::string& text);

  bool IsMultiLine() const { return HasStyle(kMultiLine); }
  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  void Bind(std::string* bound);
  void StoreData() override;
  void LoadData() override;

 private:
  std::string* bound_ = nullptr;
  bool readOnly_;
};

}  // namespace kit
