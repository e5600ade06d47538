#include "kit/qt/widget_peer.h"

#include "kit/anchors.h"
#include "kit/control.h"
#include "kit/qt/repaint_pacer.h"

namespace kit::qt {
namespace {

// The changes Attach replays through ShowKindState; one missing here would not show until its
// first Update.
constexpr Change kKindChanges[] = {Change::Checked,   Change::ReadOnly, Change::Items,
                                   Change::Selection, Change::Menu,     Change::Icon};

}  // namespace

WidgetPeer::WidgetPeer(Window& window) : window_(window), units_(DialogUnits::OfApplication()) {}

// The widget may already be gone with its parent's; QPointer knows.
WidgetPeer::~WidgetPeer() { delete widget_.data(); }

void WidgetPeer::Attach(QWidget* widget) {
  widget_ = widget;
  // Text comes before geometry because a label measures its text to find its width. Visibility
  // comes last, so the widget does not appear half set up.
  ShowText();
  widget_->setEnabled(window_.IsEnabled());
  ShowGeometry();
  for (Change change : kKindChanges) ShowKindState(change);
  ShowColours();
  ShowVisible();
}

void WidgetPeer::Update(Change change) {
  // Qt deletes child widgets with their parent, which may happen before the peer goes.
  if (!widget_) return;
  switch (change) {
    case Change::Text:
      ShowText();
      ShowColours();
      return;
    case Change::Enabled: widget_->setEnabled(window_.IsEnabled()); return;
    case Change::Visible: ShowVisible(); return;
    case Change::Geometry: ShowGeometry(); return;
    case Change::Focus: ShowFocus(); return;
    case Change::Repaint:
      // The dialog's answer on colours may have changed, so it is asked again before the redraw.
      ShowColours();
      RequestRepaint(widget_);
      return;
    case Change::Stacking: widget_->lower(); return;
    default: ShowKindState(change); return;
  }
}

void WidgetPeer::ShowGeometry() { widget_->setGeometry(Place()); }

QRect WidgetPeer::Place() const {
  const QRect first = units_.ToPixels(window_.Rectangle());
  const auto* control = dynamic_cast<const Control*>(&window_);
  const Window* parent = window_.Parent();
  const auto* parentPeer = parent ? dynamic_cast<const WidgetPeer*>(parent->GetPeer()) : nullptr;
  if (!control || !parentPeer) return first;
  const QSize growth = parentPeer->Growth();
  const Rect grown = Grown(Rect{first.left(), first.top(), first.right() + 1, first.bottom() + 1},
                           control->GetAnchors(), Size{growth.width(), growth.height()});
  return QRect(grown.left, grown.top, grown.Width(), grown.Height());
}

void WidgetPeer::ShowVisible() { widget_->setVisible(window_.IsVisible()); }

void WidgetPeer::ShowFocus() { widget_->setFocus(Qt::OtherFocusReason); }

QWidget* ParentAreaOf(const Window& window) {
  const Window* parent = window.Parent();
  // A cast of a null peer gives null, so a parent without a peer needs no check of its own.
  auto* peer = parent ? dynamic_cast<WidgetPeer*>(parent->GetPeer()) : nullptr;
  return peer ? peer->ChildArea() : nullptr;
}

QWidget* WidgetOf(const Window& window) {
  auto* peer = dynamic_cast<WidgetPeer*>(window.GetPeer());
  return peer ? peer->Widget() : nullptr;
}

}  // namespace kit::qt
