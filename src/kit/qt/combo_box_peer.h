#pragma once

// The peer of the simple combo box: an entry field above an always visible list. The entries,
// their order and the selection are the kit ComboBox's; the list only shows them. A user's pick
// in the list goes to ComboBox::SelectedByUser, typing in the field to TextEditedByUser.

#include <QLineEdit>
#include <QListWidget>

#include "kit/combo_box.h"
#include "kit/qt/widget_peer.h"

namespace kit::qt {

class ComboBoxPeer : public WidgetPeer {
 public:
  ComboBoxPeer(ComboBox& box, QWidget* parent);

  QLineEdit* Entry() const { return entry_; }
  QListWidget* List() const { return list_; }

 protected:
  void ShowText() override;
  void ShowGeometry() override;
  void ShowKindState(Change change) override;

 private:
  void ShowItems();
  void ShowSelection();

  ComboBox& box_;
  QLineEdit* entry_;
  QListWidget* list_;
  // Set while the kit's entries or selection are put into the list, which Qt reports too.
  bool showing_ = false;
};

}  // namespace kit::qt
