/*
 * Decides which key presses the kit window sees before the edit field does. KeyToOffer sorts a
 * press into a kit key or nullopt, and eventFilter passes a kit key to Ch and stops the event if
 * Ch answers 1. Other presses go on to the field unchanged.
 */
#include "kit/qt/key_offer.h"

#include <QKeySequence>

#include "kit/edit_box.h"

namespace kit::qt {
namespace {

KeyEvent Key(KeyCode code, char character = 0) { return KeyEvent{code, character}; }

// Copy and Select All are absent because they leave the text as it is.
bool EditsText(const QKeyEvent& event) {
  static const QKeySequence::StandardKey kEditingKeys[] = {QKeySequence::Paste,
                                                           QKeySequence::Cut,
                                                           QKeySequence::Undo,
                                                           QKeySequence::Redo,
                                                           QKeySequence::DeleteEndOfWord,
                                                           QKeySequence::DeleteStartOfWord,
                                                           QKeySequence::DeleteEndOfLine};
  for (QKeySequence::StandardKey key : kEditingKeys) {
    if (event.matches(key)) return true;
  }
  return false;
}

}  // namespace

std::optional<KeyEvent> KeyToOffer(const QKeyEvent& event, EditLines lines) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (lines == EditLines::Single) return std::nullopt;
      return Key(KeyCode::Enter);
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return std::nullopt;
    case Qt::Key_Backspace: return Key(KeyCode::Backspace);
    case Qt::Key_Delete: return Key(KeyCode::Delete);
    default: break;
  }
  // Tested before the text, because a shortcut such as Ctrl+V can carry a control character that
  // would pass for a typed one.
  if (EditsText(event)) return Key(KeyCode::Other);
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  const char16_t code = text.front().unicode();
  // The kit's character is one byte: U+00E9 fits and is passed as 0xE9, while U+20AC goes as Other
  // without its character.
  if (code < 0x100) return Key(KeyCode::Character, static_cast<char>(code));
  return Key(KeyCode::Other);
}

bool KeyOffer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const std::optional<KeyEvent> key = KeyToOffer(static_cast<QKeyEvent&>(*event), lines_);
  // Enter makes no new line in a field that cannot be typed into: it is the dialog's.
  auto* edit = dynamic_cast<EditBox*>(&window_);
  if (key && key->code == KeyCode::Enter && edit && edit->IsReadOnly()) return false;
  // True stops the event before the field gets it. A key that is not offered gives false without a
  // call to Ch.
  return key && window_.Ch(*key) == 1;
}

}  // namespace kit::qt
