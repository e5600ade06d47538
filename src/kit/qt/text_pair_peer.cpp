#include "kit/qt/text_pair_peer.h"

#include <QHBoxLayout>

#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

QString Escaped(const std::string& text) {
  QString shown = ToQt(text).toHtmlEscaped();
  shown.remove(QLatin1Char('\r'));
  shown.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return shown;
}

QLabel* SideLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::RichText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFrameShape(QFrame::StyledPanel);
  label->setAutoFillBackground(true);
  label->setBackgroundRole(QPalette::Base);
  label->setMargin(3);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

QString MarkedTextHtml(const MarkedText& side) {
  QString html = side.title.empty() ? QString() : "<b>" + Escaped(side.title) + "</b><br>";
  std::size_t at = 0;
  for (const MarkedRange& range : side.marked) {
    if (range.begin < at || range.begin + range.length > side.text.size()) continue;
    html += Escaped(side.text.substr(at, range.begin - at));
    html += "<span style=\"background-color:#ffd84a\">" +
            Escaped(side.text.substr(range.begin, range.length)) + "</span>";
    at = range.begin + range.length;
  }
  return html + Escaped(side.text.substr(std::min(at, side.text.size())));
}

TextPairPeer::TextPairPeer(TextPair& pair, QWidget* parent) : WidgetPeer(pair), pair_(pair) {
  auto* box = new QWidget(parent);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  left_ = SideLabel(box);
  right_ = SideLabel(box);
  layout->addWidget(left_, 1);
  layout->addWidget(right_, 1);
  Attach(box);
}

void TextPairPeer::ShowKindState(Change change) {
  if (change != Change::Items) return;
  left_->setText(MarkedTextHtml(pair_.Left()));
  right_->setText(MarkedTextHtml(pair_.Right()));
}

}  // namespace kit::qt
