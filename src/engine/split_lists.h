#pragma once

#include <cstdint>
#include <vector>

// Lists of records under keys 0, 1, 2, ..., each list in two parts, its own records and the
// rest, and the rest kept in two by a count the user gives with each record: below kManyFrom
// and from it on, so that a reader with no use for the low counts leaves them unread. A record
// is a run of 32-bit words whose layout is its user's; a list grows as records are added, in
// the order they are to be read, so that only records entered take room.
class SplitLists {
 public:
  static constexpr std::uint32_t kManyFrom = 2;

  void Enter(std::uint32_t key, bool own, std::uint32_t count,
             const std::vector<std::uint32_t>& record) {
    if (key >= lists.size()) lists.resize(static_cast<std::size_t>(key) + 1);
    List& list = lists[key];
    std::vector<std::uint32_t>& part = own ? list.own : count < kManyFrom ? list.few : list.many;
    part.insert(part.end(), record.begin(), record.end());
  }

  // Asks for the key's list to be brought near, so that the lists of a row load together.
  void Prefetch(std::uint32_t key) const {
    if (key < lists.size()) __builtin_prefetch(&lists[key]);
  }

  // Hands the key's own part, and when `withRest` those of its rest whose count may be
  // `leastCount` or more, to `take` as (first, end) of their words, each part in the order
  // entered; empty parts are left out.
  template <typename Take>
  void Parts(std::uint32_t key, bool withRest, std::uint32_t leastCount, Take&& take) const {
    if (key >= lists.size()) return;
    const List& list = lists[key];
    TakePart(list.own, take);
    if (!withRest) return;
    if (leastCount < kManyFrom) TakePart(list.few, take);
    TakePart(list.many, take);
  }

 private:
  struct List {
    std::vector<std::uint32_t> own;
    std::vector<std::uint32_t> few;   // of the rest: records of a count below kManyFrom
    std::vector<std::uint32_t> many;  // the rest's other records
  };
  template <typename Take>
  static void TakePart(const std::vector<std::uint32_t>& part, Take& take) {
    if (!part.empty()) take(part.data(), part.data() + part.size());
  }
  std::vector<List> lists;
};
