/*
 * Puts a line edit and a list into one frame widget and keeps both in step with the kit's combo
 * box. User input goes to the box, and the box's state comes back through the Show methods. The
 * list signals row changes from either side, so showing_ marks those that the peer makes itself.
 */
#include "kit/qt/combo_box_peer.h"

#include <QStringList>

#include <algorithm>

#include "kit/qt/qt_text.h"

namespace kit::qt {

ComboBoxPeer::ComboBoxPeer(ComboBox& box, QWidget* parent) : WidgetPeer(box), box_(box) {
  auto* frame = new QWidget(parent);
  entry_ = new QLineEdit(frame);
  list_ = new QListWidget(frame);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setVerticalScrollBarPolicy(box.HasStyle(kVerticalScroll) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAsNeeded);
  // textEdited fires for the user's typing but not for setText, so ShowText needs no guard like
  // showing_.
  QObject::connect(entry_, &QLineEdit::textEdited, entry_,
                   [&box](const QString& text) { box.TextEditedByUser(FromQt(text)); });
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) {
    if (!showing_) box_.SelectedByUser(row);
  });
  // A click on the entry already selected puts it into the field again.
  QObject::connect(list_, &QListWidget::itemClicked, list_,
                   [this](QListWidgetItem* item) { box_.SelectedByUser(list_->row(item)); });
  Attach(frame);
}

void ComboBoxPeer::ShowText() {
  const QString text = ToQt(box_.Text());
  // Setting equal text again would move the cursor to the end while the user is typing in the
  // middle.
  if (entry_->text() != text) entry_->setText(text);
}

void ComboBoxPeer::ShowGeometry() {
  WidgetPeer::ShowGeometry();
  const QSize size = Widget()->size();
  // The field takes its preferred height and the list the rest: of 100 pixels with a hint of 24,
  // the list gets 76. A frame lower than the hint goes wholly to the field, leaving the list no
  // height.
  const int entryHeight = std::min(size.height(), entry_->sizeHint().height());
  entry_->setGeometry(0, 0, size.width(), entryHeight);
  list_->setGeometry(0, entryHeight, size.width(), size.height() - entryHeight);
}

void ComboBoxPeer::ShowKindState(Change change) {
  if (change == Change::Items) ShowItems();
  if (change == Change::Selection) ShowSelection();
}

void ComboBoxPeer::ShowItems() {
  QStringList items;
  for (const std::string& item : box_.Items()) items << ToQt(item);
  // Clearing and filling can change the current row, which would otherwise reach the box as a
  // user's pick.
  showing_ = true;
  list_->clear();
  list_->addItems(items);
  showing_ = false;
  // Clearing the list dropped its selection, so the box's is put back.
  ShowSelection();
}

void ComboBoxPeer::ShowSelection() {
  showing_ = true;
  const int selection = box_.Selection();
  list_->setCurrentRow(selection);
  if (selection < 0) list_->clearSelection();
  showing_ = false;
}

}  // namespace kit::qt
