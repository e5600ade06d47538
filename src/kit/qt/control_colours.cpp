/*
 * Asks the dialog for a control's colours through an Event that the dialog fills in during
 * Dispatch, then applies the answer. The widget is first put back to its defaults, so nothing of
 * an earlier answer lingers.
 */
#include "kit/qt/control_colours.h"

#include "kit/dialog_frame.h"
#include "kit/event.h"
#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

Event AskDialog(Window& control) {
  Event request;
  request.kind = EventKind::ColorRequest;
  request.control = &control;
  if (DialogFrame* dialog = control.OwningDialog()) dialog->Dispatch(request);
  return request;
}

}  // namespace

void ShowDialogColours(Window& control, QWidget& widget, ColourRoles roles) {
  const Event answer = AskDialog(control);
  // Only a widget with a palette of its own needs the reset.
  if (widget.testAttribute(Qt::WA_SetPalette)) widget.setPalette(QPalette());
  widget.setAutoFillBackground(false);
  if (!answer.answered) return;
  // setColor without a group sets every group: a disabled field keeps the dialog's colours.
  QPalette palette = widget.palette();
  palette.setColor(roles.text, ToQColor(answer.textColor));
  if (answer.background) palette.setColor(roles.background, ToQColor(*answer.background));
  widget.setPalette(palette);
  // An answer without a background changes the text colour alone and leaves the widget unfilled.
  widget.setAutoFillBackground(answer.background.has_value());
}

}  // namespace kit::qt
