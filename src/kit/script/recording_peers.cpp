#include "kit/script/recording_peers.h"

namespace kit {
namespace {

TextPairRecord::Side Drawn(const MarkedText& side) {
  TextPairRecord::Side drawn{side.title, side.text, {}};
  for (const MarkedRange& range : side.marked) {
    drawn.marked.push_back(side.text.substr(range.begin, range.length));
  }
  return drawn;
}

}  // namespace

ChartRecord::ChartRecord(const BarChart& chart) : chart_(chart) { Take(); }

void ChartRecord::Update(Change change) {
  if (change == Change::Items || change == Change::Selection || change == Change::Repaint) Take();
}

void ChartRecord::Take() {
  bars_ = chart_.Bars();
  line_ = chart_.Line();
  ++draws_;
}

TextPairRecord::TextPairRecord(const TextPair& pair) : pair_(pair) { Take(); }

void TextPairRecord::Update(Change change) {
  if (change == Change::Items || change == Change::Repaint) Take();
}

void TextPairRecord::Take() {
  left_ = Drawn(pair_.Left());
  right_ = Drawn(pair_.Right());
}

SliderRecord::SliderRecord(Slider& slider) : slider_(slider) { Take(); }

void SliderRecord::Update(Change change) {
  if (change == Change::Items || change == Change::Selection || change == Change::Repaint) Take();
}

void SliderRecord::Take() {
  lowest_ = slider_.Lowest();
  highest_ = slider_.Highest();
  value_ = slider_.Value();
}

std::unique_ptr<Peer> MakeRecordingPeer(Window& window) {
  switch (window.Kind()) {
    case WindowKind::Dialog: return std::make_unique<StandInPeer>();
    case WindowKind::BarChart:
      if (auto* chart = dynamic_cast<BarChart*>(&window))
        return std::make_unique<ChartRecord>(*chart);
      return nullptr;
    case WindowKind::TextPair:
      if (auto* pair = dynamic_cast<TextPair*>(&window))
        return std::make_unique<TextPairRecord>(*pair);
      return nullptr;
    case WindowKind::Slider:
      if (auto* slider = dynamic_cast<Slider*>(&window))
        return std::make_unique<SliderRecord>(*slider);
      return nullptr;
    default: return nullptr;
  }
}

}  // namespace kit
