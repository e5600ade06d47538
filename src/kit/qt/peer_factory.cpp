/*
 * Chooses and builds the Qt peer that matches a kit window. The window's kind selects the peer
 * class, and a dynamic_cast then confirms that the object has the type this peer needs; a mismatch
 * gives null, as does a parent without a widget. Dialogs take a separate path because they alone
 * can do without a parent. Callers therefore have to make peers from the top down and be ready for
 * null.
 */
#include "kit/qt/peer_factory.h"

#include "kit/bar_chart.h"
#include "kit/combo_box.h"
#include "kit/dialog_frame.h"
#include "kit/edit_box.h"
#include "kit/pane.h"
#include "kit/push_button.h"
#include "kit/qt/bar_chart_peer.h"
#include "kit/qt/button_peers.h"
#include "kit/qt/combo_box_peer.h"
#include "kit/qt/dialog_peer.h"
#include "kit/qt/edit_peers.h"
#include "kit/qt/pane_peer.h"
#include "kit/qt/slider_peer.h"
#include "kit/qt/static_peers.h"
#include "kit/qt/text_pair_peer.h"
#include "kit/slider.h"
#include "kit/text_pair.h"
#include "kit/toggle_button.h"

namespace kit::qt {
namespace {

// The peer of type P for a window of type W, or null when the window is not a W.
template <class P, class W>
std::unique_ptr<Peer> PeerAs(Window& window, QWidget* parent) {
  auto* typed = dynamic_cast<W*>(&window);
  if (!typed) return nullptr;
  return std::make_unique<P>(*typed, parent);
}

// One window kind covers two widget classes; the choice is made here once, when the peer is built.
std::unique_ptr<Peer> EditPeerFor(Window& window, QWidget* parent) {
  auto* edit = dynamic_cast<EditBox*>(&window);
  if (!edit) return nullptr;
  if (edit->IsMultiLine()) return std::make_unique<MultiLineEditPeer>(*edit, parent);
  return std::make_unique<LineEditPeer>(*edit, parent);
}

std::unique_ptr<Peer> DialogPeerFor(Window& window) {
  QWidget* parentArea = ParentAreaOf(window);
  // A dialog that has a parent waits for that parent's widget instead of being made without an
  // owner.
  if (window.Parent() && !parentArea) return nullptr;
  // The owner passed on is the top-level window around the parent's area, not the area itself.
  return PeerAs<DialogPeer, DialogFrame>(window, parentArea ? parentArea->window() : nullptr);
}

}  // namespace

std::unique_ptr<Peer> MakeQtPeer(Window& window) {
  if (window.Kind() == WindowKind::Dialog) return DialogPeerFor(window);
  QWidget* parent = ParentAreaOf(window);
  if (!parent) return nullptr;
  switch (window.Kind()) {
    case WindowKind::PushButton: return PeerAs<PushButtonPeer, PushButton>(window, parent);
    case WindowKind::CheckBox:
    case WindowKind::RadioButton: return PeerAs<ToggleButtonPeer, ToggleButton>(window, parent);
    // Group boxes, labels and frames are all cast to plain Control, so for them only the kind
    // decides which peer is made.
    case WindowKind::GroupBox: return PeerAs<GroupBoxPeer, Control>(window, parent);
    case WindowKind::Label: return PeerAs<LabelPeer, Control>(window, parent);
    case WindowKind::Frame: return PeerAs<FramePeer, Control>(window, parent);
    case WindowKind::Edit: return EditPeerFor(window, parent);
    case WindowKind::ComboBox: return PeerAs<ComboBoxPeer, ComboBox>(window, parent);
    case WindowKind::Pane: return PeerAs<PanePeer, Pane>(window, parent);
    case WindowKind::BarChart: return PeerAs<BarChartPeer, BarChart>(window, parent);
    case WindowKind::TextPair: return PeerAs<TextPairPeer, TextPair>(window, parent);
    case WindowKind::Slider: return PeerAs<SliderPeer, Slider>(window, parent);
    // Already handled above; it is listed in place of a default so that a compiler can warn about
    // a kind missing here.
    case WindowKind::Dialog: break;
  }
  return nullptr;
}

}  // namespace kit::qt
