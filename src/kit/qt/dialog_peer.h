#pragma once

// The peer of a kit dialog: a QDialog with a fixed client area of the template's size, a menu
// bar above it when the dialog has a kit::Menu, and the dialog's accelerators as shortcuts.
// Closing the window through its frame is only a request to the kit dialog (CloseRequested);
// Enter and Escape that no control took go to DialogFrame::KeyPressed, and the user's moves of
// the focus to FocusedByUser. Hiding and ending the modal loop stay the kit's.

#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "kit/dialog_frame.h"
#include "kit/qt/accelerator_shortcuts.h"
#include "kit/qt/menu_bar_mirror.h"
#include "kit/qt/widget_peer.h"

namespace kit::qt {

class DialogPeer : public WidgetPeer {
 public:
  // `owner` is the window of the parent dialog, or null for a top-level dialog.
  DialogPeer(DialogFrame& dialog, QWidget* owner);
  ~DialogPeer() override;

  QWidget* ChildArea() const override { return client_; }
  QMenuBar* MenuBar() const { return menuBar_; }

  // Puts the dialog on the screen for its modal loop: application-modal, in front, active.
  void ShowModal();

 protected:
  void ShowText() override;
  void ShowGeometry() override;
  void ShowVisible() override;
  void ShowFocus() override;
  void ShowKindState(Change change) override;

 private:
  void ShowMenu();
  void ShowIcon();
  void FocusMoved(QWidget* now);
  void ShowOnScreen(Qt::WindowModality modality);
  void PlaceBesideOwner();

  DialogFrame& dialog_;
  QPointer<QWidget> client_;
  QPointer<QMenuBar> menuBar_;
  std::unique_ptr<MenuBarMirror> menuMirror_;
  std::unique_ptr<AcceleratorShortcuts> shortcuts_;
  QMetaObject::Connection focusWatch_;
  bool placed_ = false;
};

}  // namespace kit::qt
