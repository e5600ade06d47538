#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/option_kinds.h"

// What a threshold of `percent` would do to the list, from the pairs a search found at a lower
// one: the pairs at exactly this percentage, those at it or above, and the addresses automatic
// removal would remove.
struct ThresholdPreview {
  int percent = 0;
  long pairs = 0;
  long pairsAtOrAbove = 0;
  long removed = 0;
};

// The resolution of a run at every threshold from 100 percent down to `lowest` at once, the
// pairs handed over in scan order as a search that removes nothing finds them. A run at t meets
// exactly the pairs at t or above whose two addresses are both still kept, in this order, and
// removes one of each (Keep Lowest the higher record number, Keep Highest the lower): a removed
// address is never compared again and a row ends once its own address is removed. So each
// address keeps, for every threshold, whether a run at it has removed it, and a pair removes
// its address at every threshold up to its percentage where both are still kept.
class ThresholdReplay {
 public:
  ThresholdReplay(int lowest, DupPrefMode mode, std::int32_t addresses);

  void Add(std::int32_t row, std::int32_t partner, int percent, bool partnerFirst);
  // One entry for every percentage from 100 down to the lowest.
  std::vector<ThresholdPreview> Table() const;
  int Lowest() const { return lowest; }

 private:
  using Thresholds = std::bitset<101>;
  int lowest;
  bool keepLowest;
  Thresholds fromLowest[101];         // [p]: the thresholds from the lowest to p
  std::vector<Thresholds> removedAt;  // by place in the list
  std::vector<long> pairsAt;          // by percentage
};
