#pragma once

// Peers of the static controls: a label shows its text left, right or centre aligned in the
// colours its dialog answers; a frame is an empty black or grey box. Neither takes clicks.
// The templates were laid out for a narrower font than today's sans-serifs: a one-line label
// whose text is wider than its rectangle grows to fit it, away from its aligned edge, instead of
// cutting the text off.

#include <QFrame>
#include <QLabel>

#include "kit/qt/widget_peer.h"
#include "kit/control.h"

namespace kit::qt {

class LabelPeer : public WidgetPeer {
 public:
  LabelPeer(Control& label, QWidget* parent);

 protected:
  void ShowText() override;
  void ShowGeometry() override;
  void ShowColours() override;

 private:
  Control& label_;
  QLabel* text_;
};

class FramePeer : public WidgetPeer {
 public:
  FramePeer(Control& frame, QWidget* parent);
};

}  // namespace kit::qt
