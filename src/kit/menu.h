#pragma once

// The menu bar of a dialog: items by id (text, enabled or grayed, checked) and top-level menus
// by position. Changes take effect on the screen when Draw is called, as with the old menu bar.

#include <string>
#include <vector>

#include "kit/resource_types.h"

namespace kit {

class DialogFrame;

class Menu {
 public:
  struct Item {
    int id = kNoId;
    std::string text;
    bool enabled = true;
    bool checked = false;
    std::vector<Item> items;  // non-empty for a pop-up menu
    bool IsPopup() const { return !items.empty(); }
  };

  explicit Menu(const MenuTemplate& source);

  const std::string& Name() const { return name_; }
  const std::vector<Item>& TopMenus() const { return menus_; }

  bool Has(int id) const { return Find(id) != nullptr; }
  const Item* Find(int id) const;

  void SetText(int id, const std::string& text);
  void Enable(int id, bool enable = true);
  void Gray(int id) { Enable(id, false); }
  bool IsEnabled(int id) const;
  void Check(int id, bool checked = true);
  bool IsChecked(int id) const;

  void EnablePosition(int position, bool enable = true);
  bool IsPositionEnabled(int position) const;

  // Whether choosing the item now reaches the dialog: the item and every menu above it enabled.
  bool CanChoose(int id) const;

  void Draw();
  int DrawCount() const { return drawCount_; }
  void SetOwner(DialogFrame* owner) { owner_ = owner; }

 private:
  Item* FindMutable(int id);

  std::string name_;
  std::vector<Item> menus_;
  DialogFrame* owner_ = nullptr;
  int drawCount_ = 0;
};

}  // namespace kit
