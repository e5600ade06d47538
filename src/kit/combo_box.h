#pragma once

#include <string>
#include <vector>

#include "kit/control.h"

namespace kit {

// The simple combo box: an entry field (the window's text) over an always visible list.
// A sorted box keeps its entries in ascending order, compared without regard to case.
class ComboBox : public Control {
 public:
  ComboBox(Window* parent, const ControlTemplate& entry)
      : Control(parent, WindowKind::ComboBox, entry) {}

  bool IsSorted() const { return HasStyle(kSorted); }
  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Item(int index) const { return items_.at(index); }

  // Adds an entry at its place (sorted) or at the end; returns its index.
  int Add(const std::string& item);
  // Replaces every entry at once, no selection: the entries as given, a sorted box's in its
  // order (those equal ignoring case in the order given). One change to show, however many.
  void SetItems(std::vector<std::string> items);
  void RemoveAt(int index);
  void Clear();

  // The selected entry's index, or -1.
  int Selection() const { return selection_; }
  void Select(int index);
  void ClearSelection() { Select(-1); }

  // Called by a back end when the user picked an entry: selects it and shows it in the field.
  void SelectedByUser(int index);

 private:
  std::vector<std::string> items_;
  int selection_ = -1;
};

// Compares two byte strings without regard to ASCII letter case: <0, 0 or >0.
int CompareNoCase(const std::string& a, const std::string& b);

}  // namespace kit
