/*
 * Shows a modal message box and translates between the kit's enums and Qt's in both directions.
 * The button set is needed twice: to build the box, and afterwards to choose an answer if no
 * button was clicked.
 */
#include "kit/qt/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

QMessageBox::Icon IconOf(Icon icon) {
  switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::None: break;
  }
  // Icon::None arrives here, as would a value outside the enum.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// The answer has to be one that the box offered: a Yes/No box gives No, because its caller has no
// case for Cancel to expect.
Answer AnswerWithoutButton(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: break;
  }
  return Answer::Cancel;
}

Answer AnswerOf(QMessageBox::StandardButton button, Buttons buttons) {
  switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // NoButton lands here, so the button set decides the answer.
    default: return AnswerWithoutButton(buttons);
  }
}

}  // namespace

Answer AskWithMessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
  QMessageBox box(IconOf(icon), ToQt(caption), ToQt(text), ButtonsOf(buttons));
  box.setWindowModality(Qt::ApplicationModal);
  // Shows characters such as '<' as they are; by default Qt guesses whether a text is HTML.
  box.setTextFormat(Qt::PlainText);
  box.exec();
  // Null when the box ended without a button. Where Qt finds a button that stands for Escape, such
  // as Cancel, closing the frame counts as a click on it.
  QAbstractButton* clicked = box.clickedButton();
  return AnswerOf(clicked ? box.standardButton(clicked) : QMessageBox::NoButton, buttons);
}

}  // namespace kit::qt
