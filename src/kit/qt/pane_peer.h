#pragma once

// The peer of a pane: a widget that, whenever it is painted, erases itself with the pane's
// background and lets the pane draw itself on a QtDisplay. A pane with a border gets a
// one-pixel black frame, and its drawing area lies inside it.

#include <QWidget>

#include "kit/pane.h"
#include "kit/qt/widget_peer.h"

namespace kit::qt {

class PanePeer : public WidgetPeer {
 public:
  PanePeer(Pane& pane, QWidget* parent);
};

}  // namespace kit::qt
