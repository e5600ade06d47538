#pragma once

// KeyOffer hands every key that would change an edit field's text to the kit window first
// (Window::Ch) and swallows it when the window consumed it, so a window can refuse typing.
// Keys that only move the cursor or the focus, and Enter in a single-line or read-only field
// (the dialog's default button takes it), are not offered.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <optional>

#include "kit/event.h"
#include "kit/window.h"

namespace kit::qt {

enum class EditLines { Single, Multi };

// The kit's form of a key press, or nullopt for a key that is not offered.
std::optional<KeyEvent> KeyToOffer(const QKeyEvent& event, EditLines lines);

class KeyOffer : public QObject {
 public:
  KeyOffer(Window& window, EditLines lines, QObject* parent)
      : QObject(parent), window_(window), lines_(lines) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Window& window_;
  EditLines lines_;
};

}  // namespace kit::qt
