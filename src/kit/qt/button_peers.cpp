#include "kit/qt/button_peers.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "kit/dialog_frame.h"
#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

// The kit's click for a button widget. The click may destroy the control, its peer and the
// widget; `afterwards` runs only when the widget is still there.
template <class Afterwards>
void ConnectClick(QAbstractButton* widget, Window& control, Afterwards afterwards) {
  QObject::connect(widget, &QAbstractButton::clicked, widget, [widget, &control, afterwards] {
    QPointer<QAbstractButton> alive(widget);
    if (DialogFrame* dialog = control.OwningDialog()) dialog->Click(control.Id());
    if (alive) afterwards();
  });
}

QAbstractButton* MakeToggleWidget(const ToggleButton& button, QWidget* parent) {
  if (button.Kind() == WindowKind::CheckBox) return new QCheckBox(parent);
  auto* radio = new QRadioButton(parent);
  radio->setAutoExclusive(false);
  return radio;
}

}  // namespace

PushButtonPeer::PushButtonPeer(PushButton& button, QWidget* parent)
    : WidgetPeer(button), button_(button) {
  auto* widget = new QPushButton(parent);
  // The button Enter presses is the kit dialog's choice; Qt only draws it as the default.
  DialogFrame* dialog = button.OwningDialog();
  widget->setDefault(dialog ? dialog->DefaultButtonId() == button.Id() : button.IsDefault());
  ConnectClick(widget, button, [] {});
  Attach(widget);
}

void PushButtonPeer::ShowText() {
  static_cast<QPushButton*>(Widget())->setText(ToQt(button_.Text()));
}

ToggleButtonPeer::ToggleButtonPeer(ToggleButton& button, QWidget* parent)
    : WidgetPeer(button), button_(button), toggle_(MakeToggleWidget(button, parent)) {
  ConnectClick(toggle_, button, [this] { ShowChecked(); });
  Attach(toggle_);
}

void ToggleButtonPeer::ShowText() { toggle_->setText(ToQt(button_.Text())); }

void ToggleButtonPeer::ShowKindState(Change change) {
  if (change == Change::Checked) ShowChecked();
}

void ToggleButtonPeer::ShowChecked() {
  QSignalBlocker quiet(toggle_);
  toggle_->setChecked(button_.IsChecked());
}

GroupBoxPeer::GroupBoxPeer(Control& box, QWidget* parent)
    : WidgetPeer(box), frame_(new QGroupBox(parent)) {
  // The controls in the box are its siblings: the box lets their clicks through.
  frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
  Attach(frame_);
}

void GroupBoxPeer::ShowText() { frame_->setTitle(ToQt(KitWindow().Text())); }

}  // namespace kit::qt
