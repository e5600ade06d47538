#include "kit/qt/edit_peers.h"

#include <QStyle>
#include <QValidator>

#include "kit/int_edit.h"
#include "kit/qt/control_colours.h"
#include "kit/qt/key_offer.h"
#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

// Accepts what the field's picture accepts; anything else is refused as it is typed.
class PictureValidator : public QValidator {
 public:
  // Holds a reference, so the IntEdit has to live as long as the validator, which goes with its
  // parent field.
  PictureValidator(const IntEdit& field, QObject* parent) : QValidator(parent), field_(field) {}
  State validate(QString& input, int&) const override {
    // There is no Intermediate state, so Accepts is asked about each stage of typing: entering 12
    // needs "1" to be accepted first.
    return field_.Accepts(FromQt(input)) ? Acceptable : Invalid;
  }

 private:
  const IntEdit& field_;
};

// Leaves a field whose edit box is not an IntEdit without a validator or a length limit.
void UsePicture(EditBox& edit, QLineEdit& field) {
  const auto* picture = dynamic_cast<const IntEdit*>(&edit);
  if (!picture) return;
  field.setMaxLength(picture->MaxLength());
  field.setValidator(new PictureValidator(*picture, &field));
}

}  // namespace

LineEditPeer::LineEditPeer(EditBox& edit, QWidget* parent)
    : WidgetPeer(edit), edit_(edit), field_(new QLineEdit(parent)) {
  field_->installEventFilter(new KeyOffer(edit, EditLines::Single, field_));
  UsePicture(edit, *field_);
  // textEdited reports the user's edits but not setText, so ShowText needs no guard here.
  QObject::connect(field_, &QLineEdit::textEdited, field_,
                   [&edit](const QString& text) { edit.TextEditedByUser(FromQt(text)); });
  Attach(field_);
}

// A text the program puts into the field shows from its first character: Qt leaves the cursor
// at the end, which scrolls the start of a long text out of sight.
void LineEditPeer::ShowText() {
  const QString text = ToQt(edit_.Text());
  const bool fits = field_->fontMetrics().horizontalAdvance(text) <= TextRoom();
  const bool readOnly = edit_.IsReadOnly();
  field_->setToolTip(readOnly && !fits ? text : QString());
  const QString shown = readOnly && !fits && edit_.HasStyle(kElideMiddle)
                            ? field_->fontMetrics().elidedText(text, Qt::ElideMiddle, TextRoom())
                            : text;
  if (field_->text() == shown) return;
  field_->setText(shown);
  field_->setCursorPosition(0);
}

// A field that grows or shrinks shows as much of its text as it now has room for.
void LineEditPeer::ShowGeometry() {
  WidgetPeer::ShowGeometry();
  ShowText();
}

// The width the text has inside the frame and the line edit's margins of 2 pixels a side.
int LineEditPeer::TextRoom() const {
  constexpr int kTextMargin = 2;
  const int frame =
      field_->hasFrame() ? field_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
  const QMargins margins = field_->textMargins();
  return field_->width() - 2 * (frame + kTextMargin) - margins.left() - margins.right();
}

void LineEditPeer::ShowKindState(Change change) {
  if (change != Change::ReadOnly) return;
  field_->setReadOnly(edit_.IsReadOnly());
  ShowText();
}

void LineEditPeer::ShowColours() { ShowDialogColours(edit_, *field_, kEditRoles); }

MultiLineEditPeer::MultiLineEditPeer(EditBox& edit, QWidget* parent)
    : WidgetPeer(edit), edit_(edit), field_(new QPlainTextEdit(parent)) {
  field_->installEventFilter(new KeyOffer(edit, EditLines::Multi, field_));
  // Tab leaves the field instead of inserting a tab character.
  field_->setTabChangesFocus(true);
  field_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  field_->setVerticalScrollBarPolicy(edit.HasStyle(kVerticalScroll) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
  // textChanged also fires for setPlainText; without the showing_ test the program's own text
  // would come back as typed by the user.
  QObject::connect(field_, &QPlainTextEdit::textChanged, field_, [this] {
    if (!showing_) edit_.TextEditedByUser(LinesFromQt(field_->toPlainText()));
  });
  Attach(field_);
}

void MultiLineEditPeer::ShowText() {
  const QString text = LinesToQt(edit_.Text());
  // Setting the text again would move the cursor to the start and drop the undo history.
  if (field_->toPlainText() == text) return;
  showing_ = true;
  field_->setPlainText(text);
  showing_ = false;
}

void MultiLineEditPeer::ShowKindState(Change change) {
  if (change == Change::ReadOnly) field_->setReadOnly(edit_.IsReadOnly());
}

void MultiLineEditPeer::ShowColours() { ShowDialogColours(edit_, *field_, kEditRoles); }

}  // namespace kit::qt
