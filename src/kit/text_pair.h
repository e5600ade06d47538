#pragma once

// Two texts side by side, each under a title, with stretches of each marked (the words two
// addresses share, for instance). The kit holds the texts and the marked byte ranges, which the
// program finds; a back end shows the texts as they are, the marked ranges set off, and never
// reads markup into them.

#include <cstddef>
#include <string>
#include <vector>

#include "kit/control.h"

namespace kit {

struct MarkedRange {
  std::size_t begin = 0;
  std::size_t length = 0;
  bool operator==(const MarkedRange&) const = default;
};

// One side: its title, its text (lines ending in a line feed) and the ranges marked in it, in
// ascending order, none overlapping another.
struct MarkedText {
  std::string title;
  std::string text;
  std::vector<MarkedRange> marked;
  bool operator==(const MarkedText&) const = default;
};

class TextPair : public Control {
 public:
  TextPair(Window* parent, const ControlTemplate& entry);

  const MarkedText& Left() const { return left_; }
  const MarkedText& Right() const { return right_; }
  void SetTexts(MarkedText left, MarkedText right);
  void Clear() { SetTexts({}, {}); }

 private:
  MarkedText left_, right_;
};

}  // namespace kit
