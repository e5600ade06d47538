#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A pair's percentage as the review caption and the log give it: the single-precision ratio
// times 100, truncated; a ratio above 1 counts as 1. A pair reaches a threshold of t percent
// exactly when its percentage is t or more.
inline int PairPercent(float ratio) {
  if (ratio > 1) ratio = 1;
  return static_cast<int>(static_cast<double>(ratio) * 100);
}

// Where a run that removes nothing hands each pair that reaches its threshold, in the order
// the scan meets them: the rows ascending, each row's earlier partners ascending. `row` and
// `partner` are places in the list (0-based, over all blocks); `partnerFirst` says that the
// partner has the lower (or the same) record number.
class PairRecorder {
 public:
  virtual ~PairRecorder() = default;
  virtual void Found(std::int32_t row, std::int32_t partner, int percent, bool partnerFirst) = 0;
};

// Pairs as a PairRecorder is handed them, in nine bytes each: both places and a byte for the
// percentage and the order of the record numbers.
class FoundPairs {
 public:
  void Add(std::int32_t row, std::int32_t partner, int percent, bool partnerFirst) {
    rows.push_back(row);
    partners.push_back(partner);
    marks.push_back(static_cast<std::uint8_t>(percent | (partnerFirst ? kPartnerFirst : 0)));
  }
  void Clear() {
    rows.clear();
    partners.clear();
    marks.clear();
  }

  std::size_t Size() const { return rows.size(); }
  std::int32_t Row(std::size_t k) const { return rows[k]; }
  std::int32_t Partner(std::size_t k) const { return partners[k]; }
  int Percent(std::size_t k) const { return marks[k] & ~kPartnerFirst; }
  bool PartnerFirst(std::size_t k) const { return (marks[k] & kPartnerFirst) != 0; }

 private:
  static constexpr std::uint8_t kPartnerFirst = 0x80;  // percentages take 0 to 100
  std::vector<std::int32_t> rows, partners;
  std::vector<std::uint8_t> marks;
};
