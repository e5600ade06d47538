/*
 * Turns a dialog's accelerator table into one QShortcut per entry on the window. Show keeps a copy
 * of the table it installed, so a repeated call with an equal table leaves the shortcuts alone.
 */
#include "kit/qt/accelerator_shortcuts.h"

#include <QKeySequence>

#include <algorithm>

namespace kit::qt {
namespace {

QKeySequence SequenceOf(Key key) {
  switch (key) {
    case Key::F1: return QKeySequence(Qt::Key_F1);
    case Key::Enter: return QKeySequence(Qt::Key_Return);
    case Key::Escape: return QKeySequence(Qt::Key_Escape);
  }
  return QKeySequence();
}

// Order counts: the same entries in another order make a different table.
bool SameTable(const std::vector<Accelerator>& a, const std::vector<Accelerator>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Accelerator& x, const Accelerator& y) {
                      return x.key == y.key && x.command == y.command;
                    });
}

}  // namespace

void AcceleratorShortcuts::Show(DialogFrame& dialog) {
  const std::vector<Accelerator>& table = dialog.Accelerators();
  if (SameTable(table, installed_)) return;
  // The window is the shortcuts' parent and may have deleted them already; the QPointer is then
  // null and the delete does nothing.
  for (QPointer<QShortcut>& shortcut : shortcuts_) delete shortcut.data();
  shortcuts_.clear();
  installed_ = table;
  for (const Accelerator& accelerator : table) {
    auto* shortcut = new QShortcut(SequenceOf(accelerator.key), &window_);
    shortcut->setContext(Qt::WindowShortcut);
    // The command is copied into the handler, but the dialog is held by reference and must outlive
    // the shortcut.
    QObject::connect(shortcut, &QShortcut::activated, shortcut,
                     [&dialog, command = accelerator.command] { dialog.MenuCommand(command); });
    shortcuts_.emplace_back(shortcut);
  }
}

}  // namespace kit::qt
