/*
 * Keeps a horizontal QSlider and a kit slider in step, with showing_ separating the kit's updates
 * from the user's moves.
 */
#include "kit/qt/slider_peer.h"

#include <QSlider>

namespace kit::qt {

SliderPeer::SliderPeer(Slider& slider, QWidget* parent)
    : WidgetPeer(slider), slider_(slider), knob_(new QSlider(Qt::Horizontal, parent)) {
  QObject::connect(knob_, &QSlider::valueChanged, knob_, [this](int value) {
    if (!showing_) slider_.MovedByUser(value);
  });
  Attach(knob_);
}

void SliderPeer::ShowKindState(Change change) {
  // The range goes first, since QSlider clamps a value to its current range.
  if (change == Change::Items) ShowRange();
  if (change == Change::Items || change == Change::Selection) ShowValue();
}

void SliderPeer::ShowRange() {
  // A narrower range can shift the value and emit valueChanged.
  showing_ = true;
  knob_->setRange(slider_.Lowest(), slider_.Highest());
  showing_ = false;
}

void SliderPeer::ShowValue() {
  showing_ = true;
  knob_->setValue(slider_.Value());
  showing_ = false;
}

}  // namespace kit::qt
