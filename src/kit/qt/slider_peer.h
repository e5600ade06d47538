#pragma once

// The peer of a slider: a horizontal QSlider over the kit slider's range, without ticks (what a
// value means, the owning dialog shows beside it). Whatever moves the knob other than the kit
// itself (a drag, a click beside the knob, the arrow keys, Page Up and Page Down, Home and End) is
// reported as the user's move.

#include "kit/qt/widget_peer.h"
#include "kit/slider.h"

class QSlider;

namespace kit::qt {

class SliderPeer : public WidgetPeer {
 public:
  SliderPeer(Slider& slider, QWidget* parent);

 protected:
  void ShowKindState(Change change) override;

 private:
  void ShowRange();
  void ShowValue();

  Slider& slider_;
  QSlider* knob_;
  bool showing_ = false;  // the kit's own state is being shown: no move to report
};

}  // namespace kit::qt
