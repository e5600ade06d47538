#include "kit/qt/menu_bar_mirror.h"

#include <QMenu>
#include <QSignalBlocker>

#include <climits>

#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

constexpr int kPopupStart = INT_MIN;
constexpr int kPopupEnd = INT_MIN + 1;

// Calls visit(item) for every item, a pop-up before its items.
template <class Visit>
void Walk(const std::vector<Menu::Item>& items, Visit&& visit) {
  for (const Menu::Item& item : items) {
    visit(item);
    if (item.IsPopup()) Walk(item.items, visit);
  }
}

std::vector<int> ShapeOf(const Menu& menu) {
  std::vector<int> shape;
  std::function<void(const std::vector<Menu::Item>&)> add = [&](const std::vector<Menu::Item>& items) {
    for (const Menu::Item& item : items) {
      if (!item.IsPopup()) {
        shape.push_back(item.id);
        continue;
      }
      shape.push_back(kPopupStart);
      add(item.items);
      shape.push_back(kPopupEnd);
    }
  };
  add(menu.TopMenus());
  return shape;
}

}  // namespace

MenuBarMirror::MenuBarMirror(QMenuBar& bar, Choose choose) : bar_(bar), choose_(std::move(choose)) {}

void MenuBarMirror::Show(const Menu& menu) {
  std::vector<int> shape = ShapeOf(menu);
  if (shape != shape_) {
    shape_ = std::move(shape);
    Build(menu);
  }
  Refresh(menu);
}

template <class Container>
void MenuBarMirror::AddItems(Container& container, const std::vector<Menu::Item>& items) {
  for (const Menu::Item& item : items) {
    if (item.IsPopup()) {
      QMenu* popup = container.addMenu(ToQt(item.text));
      popups_.emplace_back(popup);
      actions_.push_back(popup->menuAction());
      AddItems(*popup, item.items);
      continue;
    }
    QAction* action = container.addAction(ToQt(item.text));
    actions_.push_back(action);
    // Qt flips a checkable action before it reports the trigger; the check mark is the kit's,
    // shown when the menu is drawn, so the flip is taken back first.
    QObject::connect(action, &QAction::triggered, action, [action, choose = choose_, id = item.id] {
      if (action->isCheckable()) {
        QSignalBlocker quiet(action);
        action->setChecked(!action->isChecked());
      }
      choose(id);
    });
  }
}

void MenuBarMirror::Build(const Menu& menu) {
  bar_.clear();
  actions_.clear();
  // The pop-ups belong to the bar or to their parent pop-up, not to the actions clear() removes.
  for (QPointer<QMenu>& popup : popups_) delete popup.data();
  popups_.clear();
  AddItems(bar_, menu.TopMenus());
}

void MenuBarMirror::Refresh(const Menu& menu) {
  size_t next = 0;
  Walk(menu.TopMenus(), [&](const Menu::Item& item) {
    QAction* action = actions_[next++];
    action->setText(ToQt(item.text));
    action->setEnabled(item.enabled);
    if (item.IsPopup()) return;
    QSignalBlocker quiet(action);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
  });
}

}  // namespace kit::qt
