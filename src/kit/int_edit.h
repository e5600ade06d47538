#pragma once

#include <string>

#include "kit/edit_box.h"

namespace kit {

// An edit field bound to an int, with a picture: each '#' of the picture allows one digit, so
// "###" takes up to three digits. The field keeps a changed mark that the program sets from
// its change handler and clears when it shows a new value.
class IntEdit : public EditBox {
 public:
  IntEdit(Window* parent, const ControlTemplate& entry, int* bound, const std::string& picture);

  const std::string& Picture() const { return picture_; }
  // The longest text the picture allows.
  int MaxLength() const;
  // Whether the text fits the picture (digits only, not longer than the picture).
  bool Accepts(const std::string& text) const;

  bool IsChanged() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }

  // Converts the text, without picture characters, to an int; an empty field gives 0.
  void StoreData() override;
  void LoadData() override;

 protected:
  // Called after every change the user makes to the text.
  virtual void Change() {}
  void OnTextEdited() override { Change(); }

 private:
  int* bound_;
  std::string picture_;
  bool changed_ = false;
};

}  // namespace kit
