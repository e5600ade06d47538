#pragma once

namespace kit {

// What about a kit window changed, so that a back end's peer can bring its widget in step.
enum class Change {
  Text,
  Enabled,
  Visible,
  Checked,
  Geometry,
  Focus,
  ReadOnly,
  Items,      // the entries of a combo box, a chart's bars, a slider's range
  Selection,  // the selected entry of a combo box, a chart's line, a slider's value
  Menu,       // the menu bar was drawn again
  Repaint,    // draw again, background erased
  Icon,
  Stacking,  // the window went to the bottom of the window order
};

// The back end's side of a kit window (a Qt widget, for instance). The kit object holds the
// state; the peer only mirrors it and reports user actions back to the kit object.
class Peer {
 public:
  virtual ~Peer() = default;
  virtual void Update(Change change) = 0;
};

}  // namespace kit
