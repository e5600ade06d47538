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

// The pairs a search found without removing anything, in the order the scan met them: the rows
// ascending, each row's earlier partners ascending. Each pair is the row's and the partner's
// place in the list (0-based, over all blocks), its percentage and whether the partner has the
// lower (or the same) record number, in nine bytes.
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
  // The memory the pairs take.
  std::size_t Bytes() const {
    return rows.capacity() * sizeof(std::int32_t) * 2 + marks.capacity();
  }

 private:
  static constexpr std::uint8_t kPartnerFirst = 0x80;  // percentages take 0 to 100
  std::vector<std::int32_t> rows, partners;
  std::vector<std::uint8_t> marks;
};
