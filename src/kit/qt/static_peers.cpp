#include "kit/qt/static_peers.h"

#include <QPalette>

#include "kit/qt/control_colours.h"
#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

Qt::Alignment AlignmentOf(const Control& label) {
  if (label.HasStyle(kAlignRight)) return Qt::AlignRight | Qt::AlignTop;
  if (label.HasStyle(kAlignCenter)) return Qt::AlignHCenter | Qt::AlignTop;
  return Qt::AlignLeft | Qt::AlignTop;
}

const QColor kGrayFrameColour(128, 128, 128);

}  // namespace

LabelPeer::LabelPeer(Control& label, QWidget* parent)
    : WidgetPeer(label), label_(label), text_(new QLabel(parent)) {
  text_->setTextFormat(Qt::PlainText);
  text_->setAlignment(AlignmentOf(label));
  text_->setWordWrap(true);
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  Attach(text_);
}

void LabelPeer::ShowText() { text_->setText(WithoutMnemonics(ToQt(label_.Text()))); }

void LabelPeer::ShowColours() { ShowDialogColours(label_, *text_, kLabelRoles); }

FramePeer::FramePeer(Control& frame, QWidget* parent) : WidgetPeer(frame) {
  auto* box = new QFrame(parent);
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  box->setLineWidth(1);
  QPalette palette = box->palette();
  palette.setColor(QPalette::WindowText, frame.HasStyle(kGrayFrame) ? kGrayFrameColour : QColor(Qt::black));
  box->setPalette(palette);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->lower();
  Attach(box);
}

}  // namespace kit::qt
