#pragma once

// Makes the Qt peer for a kit window by its kind, inside the widget of its parent's peer.

#include <memory>

#include "kit/peer.h"
#include "kit/window.h"

namespace kit::qt {

// Null for a window whose parent has no widget yet (a top-level dialog needs none).
std::unique_ptr<Peer> MakeQtPeer(Window& window);

}  // namespace kit::qt
