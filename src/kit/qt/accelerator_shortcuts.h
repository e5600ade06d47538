#pragma once

// The accelerators of a dialog as QShortcuts on its window: a key that is pressed while the
// window is active becomes the dialog's menu command, which runs only while the menu item can
// be chosen. The kit does not report changes of the table, so Show compares it with the one
// installed and builds the shortcuts again when it differs.

#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <vector>

#include "kit/dialog_frame.h"
#include "kit/resource_types.h"

namespace kit::qt {

class AcceleratorShortcuts {
 public:
  explicit AcceleratorShortcuts(QWidget& window) : window_(window) {}
  void Show(DialogFrame& dialog);

 private:
  QWidget& window_;
  std::vector<Accelerator> installed_;
  std::vector<QPointer<QShortcut>> shortcuts_;
};

}  // namespace kit::qt
