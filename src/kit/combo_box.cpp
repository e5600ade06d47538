/*
 * Keeps a combo box's entries and selected index in step as entries are added, removed or
 * replaced. Changes made by the program finish with Notify once both members agree, while a user's
 * pick through SelectedByUser sets the index and the field's text without sending
 * Change::Selection itself. Add's binary search relies on a sorted box's entries already being in
 * CompareNoCase order.
 */
#include "kit/combo_box.h"

#include <algorithm>
#include <utility>

namespace kit {

// ASCII's letter case only, whatever the locale, as the program's word lists compare.
int CompareNoCase(const std::string& a, const std::string& b) {
  // Bytes compare as unsigned, so 0xE9 counts as 233 and sorts after the ASCII letters.
  const auto lower = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : static_cast<int>(byte);
  };
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int ca = lower(a[i]);
    int cb = lower(b[i]);
    if (ca != cb) return ca - cb;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

bool BelowNoCase(const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; }

}  // namespace

int ComboBox::Add(const std::string& item) {
  auto at = items_.end();
  // The place is after entries that compare equal: adding b to a, B, c gives index 2.
  if (IsSorted()) at = std::upper_bound(items_.begin(), items_.end(), item, BelowNoCase);
  int index = static_cast<int>(at - items_.begin());
  items_.insert(at, item);
  // With entry 2 selected, an insertion at 2 or below moves it to 3; -1 is below any index and
  // stays.
  if (selection_ >= index) ++selection_;
  Notify(Change::Items);
  return index;
}

void ComboBox::SetItems(std::vector<std::string> items) {
  if (IsSorted()) std::stable_sort(items.begin(), items.end(), BelowNoCase);
  items_ = std::move(items);
  selection_ = -1;
  Notify(Change::Items);
}

void ComboBox::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  if (selection_ == index) selection_ = -1;
  else if (selection_ > index) --selection_;
  Notify(Change::Items);
}

void ComboBox::Clear() {
  items_.clear();
  selection_ = -1;
  Notify(Change::Items);
}

void ComboBox::Select(int index) {
  if (index < -1 || index >= Count()) index = -1;
  selection_ = index;
  Notify(Change::Selection);
}

void ComboBox::SelectedByUser(int index) {
  if (index < -1 || index >= Count()) index = -1;
  selection_ = index;
  if (index >= 0) SetText(items_[index]);
}

}  // namespace kit
