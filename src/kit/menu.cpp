/*
 * Copies the template into a tree of items, then reads and changes that tree by command id through
 * one recursive search. The setters alter only this state; Draw is what tells the owning dialog,
 * so a caller makes its changes first and draws afterwards. Pop-up menus are not matched by id,
 * which is why top-level menus are also reached by position.
 */
#include "kit/menu.h"

#include "kit/dialog_frame.h"

namespace kit {
namespace {

Menu::Item FromTemplate(const MenuItemTemplate& source) {
  Menu::Item item;
  item.id = source.id;
  item.text = source.text;
  item.enabled = !source.grayed;
  item.checked = source.checked;
  for (const MenuItemTemplate& child : source.items) item.items.push_back(FromTemplate(child));
  return item;
}

// Searches depth first, so of two items with the same id the first in menu order wins. A pop-up is
// passed over even when its own id matches, and the search goes on among its children.
template <class ItemT>
ItemT* FindIn(std::vector<ItemT>& items, int id) {
  for (ItemT& item : items) {
    if (item.id == id && !item.IsPopup()) return &item;
    if (ItemT* found = FindIn(item.items, id)) return found;
  }
  return nullptr;
}

// Whether the item is reachable below `item` with every menu on the way enabled.
bool ChoosableIn(const Menu::Item& item, int id) {
  // A grayed menu cuts off everything below it here, whereas IsEnabled looks only at the item's
  // own flag.
  if (!item.enabled) return false;
  if (!item.IsPopup()) return item.id == id;
  for (const Menu::Item& child : item.items) {
    if (ChoosableIn(child, id)) return true;
  }
  return false;
}

}  // namespace

Menu::Menu(const MenuTemplate& source) : name_(source.name) {
  for (const MenuItemTemplate& menu : source.menus) menus_.push_back(FromTemplate(menu));
}

const Menu::Item* Menu::Find(int id) const {
  // The cast lets both lookups share one template; FindIn itself modifies nothing.
  return FindIn(const_cast<std::vector<Item>&>(menus_), id);
}

Menu::Item* Menu::FindMutable(int id) { return FindIn(menus_, id); }

void Menu::SetText(int id, const std::string& text) {
  // An unknown id is ignored, here and in Enable and Check.
  if (Item* item = FindMutable(id)) item->text = text;
}

void Menu::Enable(int id, bool enable) {
  if (Item* item = FindMutable(id)) item->enabled = enable;
}

bool Menu::IsEnabled(int id) const {
  const Item* item = Find(id);
  return item && item->enabled;
}

void Menu::Check(int id, bool checked) {
  if (Item* item = FindMutable(id)) item->checked = checked;
}

bool Menu::IsChecked(int id) const {
  const Item* item = Find(id);
  return item && item->checked;
}

void Menu::EnablePosition(int position, bool enable) {
  if (position >= 0 && position < static_cast<int>(menus_.size())) menus_[position].enabled = enable;
}

bool Menu::IsPositionEnabled(int position) const {
  return position >= 0 && position < static_cast<int>(menus_.size()) && menus_[position].enabled;
}

bool Menu::CanChoose(int id) const {
  for (const Item& menu : menus_) {
    if (ChoosableIn(menu, id)) return true;
  }
  return false;
}

void Menu::Draw() {
  ++drawCount_;
  // Without an owner the draw is only counted.
  if (owner_) owner_->MenuDrawn();
}

}  // namespace kit
