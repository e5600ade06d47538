#pragma once

#include <optional>

#include "kit/geometry.h"

namespace kit {

class Window;

enum class EventKind {
  ColorRequest,  // a static or edit control asks its dialog for its colours
};

// An event handed to a dialog's Dispatch. For a colour request the dialog may fill in the text
// colour and the background and mark the request answered; unanswered requests get the
// default colours.
struct Event {
  EventKind kind = EventKind::ColorRequest;
  Window* control = nullptr;
  Color textColor = kBlack;
  std::optional<Color> background;
  bool answered = false;
};

enum class KeyCode { Character, Enter, Escape, Tab, Backspace, Delete, Other };

struct KeyEvent {
  KeyCode code = KeyCode::Character;
  char character = 0;
};

}  // namespace kit
