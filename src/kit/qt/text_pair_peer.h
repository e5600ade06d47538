#pragma once

// The peer of a text pair: two labels side by side, each the side's title in bold over its
// text, the marked ranges on a yellow ground. The texts are escaped, never read as markup.

#include <QLabel>

#include "kit/qt/widget_peer.h"
#include "kit/text_pair.h"

namespace kit::qt {

class TextPairPeer : public WidgetPeer {
 public:
  TextPairPeer(TextPair& pair, QWidget* parent);

 protected:
  void ShowKindState(Change change) override;

 private:
  TextPair& pair_;
  QLabel* left_;
  QLabel* right_;
};

// A side as the rich text that shows it.
QString MarkedTextHtml(const MarkedText& side);

}  // namespace kit::qt
