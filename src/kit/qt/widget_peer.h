#pragma once

// WidgetPeer is the Qt side of one kit window: it owns the widget and keeps what every window
// has (text, enabled, visible, rectangle, focus, repaint, stacking) in step with the kit object.
// What only one kind of window has (check marks, items, menus, ...) is left to the subclass of that
// kind. The kit object holds the state; a peer changes it only through the kit's entry points for
// user actions (Click, MenuCommand, KeyPressed, TextEditedByUser, SelectedByUser,
// FocusedByUser).

#include <QPointer>
#include <QWidget>

#include "kit/peer.h"
#include "kit/qt/dialog_units.h"
#include "kit/window.h"

namespace kit::qt {

class WidgetPeer : public Peer {
 public:
  ~WidgetPeer() override;
  WidgetPeer(const WidgetPeer&) = delete;
  WidgetPeer& operator=(const WidgetPeer&) = delete;

  void Update(Change change) override;

  QWidget* Widget() const { return widget_; }
  // Where the widgets of the window's children go.
  virtual QWidget* ChildArea() const { return widget_; }
  // How much larger than its first size the user made the window (a dialog's client area).
  virtual QSize Growth() const { return QSize(0, 0); }

 protected:
  explicit WidgetPeer(Window& window);

  // Takes the widget and shows the window's whole state in it; the last step of a subclass's
  // constructor, so that the subclass's own parts already exist.
  void Attach(QWidget* widget);

  Window& KitWindow() const { return window_; }
  const DialogUnits& Units() const { return units_; }
  // The window's place in pixels: its rectangle, moved by its anchors where its dialog grew.
  QRect Place() const;

  virtual void ShowText() {}
  virtual void ShowGeometry();
  virtual void ShowVisible();
  virtual void ShowFocus();
  // Checked, ReadOnly, Items, Selection, Menu, Icon: each kind takes the ones it has.
  virtual void ShowKindState(Change) {}
  // Static and edit controls ask their dialog for colours; others have none of their own.
  virtual void ShowColours() {}

 private:
  Window& window_;
  DialogUnits units_;
  QPointer<QWidget> widget_;
};

// The widget that a new child of `window` goes into: its parent's child area, or null for a
// window without a parent peer.
QWidget* ParentAreaOf(const Window& window);

// The widget that shows `window`, or null while it has none.
QWidget* WidgetOf(const Window& window);

}  // namespace kit::qt
