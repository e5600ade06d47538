/*
 * Shows labels and frames as Qt widgets that let mouse events through. A label fixes its alignment
 * and wrapping when it is built, while its text and rectangle are set again on each update; a
 * frame is styled once in its constructor and keeps no reference to its control.
 */
#include "kit/qt/static_peers.h"

#include <QPalette>

#include <algorithm>

#include "kit/qt/control_colours.h"
#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

// Right alignment wins when both style bits are set.
Qt::Alignment AlignmentOf(const Control& label) {
  if (label.HasStyle(kAlignRight)) return Qt::AlignRight | Qt::AlignTop;
  if (label.HasStyle(kAlignCenter)) return Qt::AlignHCenter | Qt::AlignTop;
  return Qt::AlignLeft | Qt::AlignTop;
}

const QColor kGrayFrameColour(128, 128, 128);

// A label of one line shows as much of its text as fits; wrapping would push the rest out of
// sight below. Labels of several lines wrap at word boundaries.
constexpr int kTwoLinesUnits = 16;

}  // namespace

LabelPeer::LabelPeer(Control& label, QWidget* parent)
    : WidgetPeer(label), label_(label), text_(new QLabel(parent)) {
  text_->setTextFormat(Qt::PlainText);
  text_->setAlignment(AlignmentOf(label));
  // Decided from the template height: a label 8 units high stays on one line, one of 16 wraps.
  text_->setWordWrap(label.Rectangle().Height() >= kTwoLinesUnits);
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  Attach(text_);
}

void LabelPeer::ShowText() {
  text_->setText(WithoutMnemonics(ToQt(label_.Text())));
  // The rectangle depends on the width of the text just set.
  ShowGeometry();
}

void LabelPeer::ShowGeometry() {
  QRect place = Place();
  const int missing = text_->fontMetrics().horizontalAdvance(text_->text()) - place.width();
  if (!text_->wordWrap() && missing > 0) {
    if (label_.HasStyle(kAlignRight)) {
      // Only the left edge moves, no further than the parent's edge: left 30, width 40 and a text
      // 60 wide give left 10.
      place.setLeft(std::max(0, place.left() - missing));
    } else if (label_.HasStyle(kAlignCenter)) {
      // An odd excess puts the spare pixel on the right: 7 missing become 3 left and 4 right.
      place.adjust(-std::min(place.left(), missing / 2), 0, missing - missing / 2, 0);
    } else {
      place.setWidth(place.width() + missing);
    }
  }
  text_->setGeometry(place);
}

void LabelPeer::ShowColours() { ShowDialogColours(label_, *text_, kLabelRoles); }

FramePeer::FramePeer(Control& frame, QWidget* parent) : WidgetPeer(frame) {
  auto* box = new QFrame(parent);
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  box->setLineWidth(1);
  QPalette palette = box->palette();
  // A plain QFrame draws its line in the WindowText colour.
  palette.setColor(QPalette::WindowText,
                   frame.HasStyle(kGrayFrame) ? kGrayFrameColour : QColor(Qt::black));
  box->setPalette(palette);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  Attach(box);
}

}  // namespace kit::qt
