#pragma once

// The script back end's peers. Most windows need none: their kit objects hold all there is to
// check. A dialog gets a stand-in, so that its controls can have peers; a bar chart, a text
// pair and a slider get a record of what a screen would have been asked to draw, taken each
// time the control told its peer of a change, so that a test sees what the user would see, and
// when. A slider's record also moves the knob as a user would, through the back end's entry.

#include <memory>
#include <string>
#include <vector>

#include "kit/bar_chart.h"
#include "kit/peer.h"
#include "kit/slider.h"
#include "kit/text_pair.h"

namespace kit {

class StandInPeer : public Peer {
 public:
  void Update(Change) override {}
};

class ChartRecord : public Peer {
 public:
  explicit ChartRecord(const BarChart& chart);
  void Update(Change change) override;

  const std::vector<ChartBar>& DrawnBars() const { return bars_; }
  int DrawnLine() const { return line_; }
  int Draws() const { return draws_; }

 private:
  void Take();

  const BarChart& chart_;
  std::vector<ChartBar> bars_;
  int line_ = 0;
  int draws_ = 0;
};

class TextPairRecord : public Peer {
 public:
  struct Side {
    std::string title;
    std::string text;
    std::vector<std::string> marked;  // the marked stretches of the text, in order
  };

  explicit TextPairRecord(const TextPair& pair);
  void Update(Change change) override;

  const Side& DrawnLeft() const { return left_; }
  const Side& DrawnRight() const { return right_; }

 private:
  void Take();

  const TextPair& pair_;
  Side left_, right_;
};

class SliderRecord : public Peer {
 public:
  explicit SliderRecord(Slider& slider);
  void Update(Change change) override;

  int DrawnLowest() const { return lowest_; }
  int DrawnHighest() const { return highest_; }
  int DrawnValue() const { return value_; }

  // The user drags the knob to `value` (or reaches it with the keys).
  void MoveTo(int value) { slider_.MovedByUser(value); }

 private:
  void Take();

  Slider& slider_;
  int lowest_ = 0;
  int highest_ = 0;
  int value_ = 0;
};

// The peer the script back end gives `window`, or null for none.
std::unique_ptr<Peer> MakeRecordingPeer(Window& window);

}  // namespace kit
