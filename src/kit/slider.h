#pragma once

// A horizontal slider over a range of whole numbers (percentages, for instance), with its knob
// at one value of the range. The kit holds the range and the value and keeps the value within
// the range; a back end draws them and reports the user's move of the knob (with the mouse or
// the keys) as the value it came to. What the value means is the owning dialog's business, in
// its Command.

#include "kit/control.h"

namespace kit {

class Slider : public Control {
 public:
  Slider(Window* parent, const ControlTemplate& entry);

  int Lowest() const { return lowest_; }
  int Highest() const { return highest_; }
  // A range whose ends are swapped is taken the right way round; the value is brought into it.
  void SetRange(int lowest, int highest);
  int Value() const { return value_; }
  // The value, clamped to the range.
  void SetValue(int value);

  // Called by a back end when the user moved the knob to `value`: the slider takes it (clamped)
  // and the owning dialog gets the slider's command, as for a button's click.
  void MovedByUser(int value);

 private:
  int lowest_ = 0;
  int highest_ = 100;
  int value_ = 0;
};

}  // namespace kit
