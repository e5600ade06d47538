#pragma once

// MenuBarMirror shows a kit::Menu in a QMenuBar. It builds the bar's menus and actions once for
// the menu's shape and afterwards only copies texts, enabled and checked states into them, so
// that a menu command that draws the menu again never deletes the action that is triggering.
// Choosing an item calls back with its id; whether the command may run is the kit's decision.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <functional>
#include <vector>

#include "kit/menu.h"

namespace kit::qt {

class MenuBarMirror {
 public:
  using Choose = std::function<void(int id)>;

  MenuBarMirror(QMenuBar& bar, Choose choose);
  void Show(const Menu& menu);

 private:
  template <class Container>
  void AddItems(Container& container, const std::vector<Menu::Item>& items);
  void Build(const Menu& menu);
  void Refresh(const Menu& menu);

  QMenuBar& bar_;
  Choose choose_;
  std::vector<int> shape_;
  // One per item, in the order of a depth-first walk of the menu.
  std::vector<QAction*> actions_;
  std::vector<QPointer<QMenu>> popups_;
};

}  // namespace kit::qt
