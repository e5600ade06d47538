#pragma once

// Peers of edit fields: a QLineEdit for a single line, a QPlainTextEdit for several. Typing is
// offered to the kit window key by key first (KeyOffer); what the user changed reaches the kit
// through TextEditedByUser. An IntEdit's picture becomes the field's validator and length.
// Both ask their dialog for colours. A text the program sets shows from its first character.
// A read-only line whose text does not fit has the whole text as its tooltip; with kElideMiddle
// it shows the text's middle left out, so that both ends (a path's file name) stay in sight.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "kit/edit_box.h"
#include "kit/qt/widget_peer.h"

namespace kit::qt {

class LineEditPeer : public WidgetPeer {
 public:
  LineEditPeer(EditBox& edit, QWidget* parent);

 protected:
  void ShowText() override;
  void ShowGeometry() override;
  void ShowKindState(Change change) override;
  void ShowColours() override;

 private:
  int TextRoom() const;

  EditBox& edit_;
  QLineEdit* field_;
};

class MultiLineEditPeer : public WidgetPeer {
 public:
  MultiLineEditPeer(EditBox& edit, QWidget* parent);

 protected:
  void ShowText() override;
  void ShowKindState(Change change) override;
  void ShowColours() override;

 private:
  EditBox& edit_;
  QPlainTextEdit* field_;
  // Set while the kit's text is put into the field, which Qt reports as a change too.
  bool showing_ = false;
};

}  // namespace kit::qt
