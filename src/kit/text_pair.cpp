#include "kit/text_pair.h"

#include <utility>

namespace kit {

TextPair::TextPair(Window* parent, const ControlTemplate& entry)
    : Control(parent, WindowKind::TextPair, entry) {}

void TextPair::SetTexts(MarkedText left, MarkedText right) {
  left_ = std::move(left);
  right_ = std::move(right);
  Notify(Change::Items);
}

}  // namespace kit
