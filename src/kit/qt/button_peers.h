#pragma once

// Peers of the button kinds. A user's click on a push button, check box or radio button goes
// to the owning dialog's Click, which decides everything: an automatic box or button changes
// its check state there, any other waits for the dialog's Command. Qt's own toggling is taken
// back to the kit's state after each click, so a widget never shows a state the kit lacks.
// Group boxes only draw their frame and title; clicks go through them to the controls inside.

#include <QAbstractButton>
#include <QGroupBox>

#include "kit/push_button.h"
#include "kit/qt/widget_peer.h"
#include "kit/control.h"
#include "kit/toggle_button.h"

namespace kit::qt {

class PushButtonPeer : public WidgetPeer {
 public:
  PushButtonPeer(PushButton& button, QWidget* parent);

 protected:
  void ShowText() override;

 private:
  PushButton& button_;
};

// Check boxes and radio buttons.
class ToggleButtonPeer : public WidgetPeer {
 public:
  ToggleButtonPeer(ToggleButton& button, QWidget* parent);

 protected:
  void ShowText() override;
  void ShowKindState(Change change) override;

 private:
  void ShowChecked();

  ToggleButton& button_;
  QAbstractButton* toggle_;
};

class GroupBoxPeer : public WidgetPeer {
 public:
  GroupBoxPeer(Control& box, QWidget* parent);

 protected:
  void ShowText() override;

 private:
  QGroupBox* frame_;
};

}  // namespace kit::qt
