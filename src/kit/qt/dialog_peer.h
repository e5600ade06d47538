#pragma once

// The peer of a kit dialog: a QDialog whose client area has the template's size, a menu bar
// above it when the dialog has a kit::Menu, and the dialog's accelerators as shortcuts. A
// dialog with a sizing border starts at that size and the user can make it larger (or maximise
// it); its controls then follow their anchors (kit/anchors.h). Any other dialog keeps its size.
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
  QSize Growth() const override { return growth_; }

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
  QSize FirstClientSize() const;
  int MenuBarHeight(int width) const;
  void LayOut();

  DialogFrame& dialog_;
  QPointer<QWidget> client_;
  QPointer<QMenuBar> menuBar_;
  std::unique_ptr<MenuBarMirror> menuMirror_;
  std::unique_ptr<AcceleratorShortcuts> shortcuts_;
  QMetaObject::Connection focusWatch_;
  bool placed_ = false;
  bool sized_ = false;
  QSize growth_{0, 0};
};

}  // namespace kit::qt
