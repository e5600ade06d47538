/*
 * Moves a number between the bound int and the field's text, with the count of '#' in the picture
 * as the limit on length. The constructor loads the value, so the field starts in step with it;
 * without a bound int, loading and storing do nothing.
 */
#include "kit/int_edit.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace kit {

IntEdit::IntEdit(Window* parent, const ControlTemplate& entry, int* bound,
                 const std::string& picture)
    : EditBox(parent, entry), bound_(bound), picture_(picture) {
  LoadData();
}

int IntEdit::MaxLength() const {
  return static_cast<int>(std::count(picture_.begin(), picture_.end(), '#'));
}

bool IntEdit::Accepts(const std::string& text) const {
  if (static_cast<int>(text.size()) > MaxLength()) return false;
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

void IntEdit::StoreData() {
  if (!bound_) return;
  long long value = 0;
  for (unsigned char c : Text()) {
    if (!std::isdigit(c)) continue;
    // Clamping at each digit keeps the long long from overflowing however long the text is:
    // "99999999999" reaches INT_MAX and stays there.
    value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
  }
  *bound_ = static_cast<int>(value);
}

void IntEdit::LoadData() {
  if (!bound_) return;
  SetText(std::to_string(*bound_));
  changed_ = false;
}

}  // namespace kit
