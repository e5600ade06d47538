#pragma once

#include <cstdint>
#include <vector>

// Lists of records under keys 0, 1, 2, ..., each list in two parts, its own records and the
// rest. A record is a run of 32-bit words whose layout is its user's; a list grows as records
// are added, in the order they are to be read, so that only records entered take room.
class SplitLists {
 public:
  void Enter(std::uint32_t key, bool own, const std::vector<std::uint32_t>& record) {
    if (key >= lists.size()) lists.resize(static_cast<std::size_t>(key) + 1);
    std::vector<std::uint32_t>& part = own ? lists[key].own : lists[key].rest;
    part.insert(part.end(), record.begin(), record.end());
  }

  // Asks for the key's list to be brought near, so that the lists of a row load together.
  void Prefetch(std::uint32_t key) const {
    if (key < lists.size()) __builtin_prefetch(&lists[key]);
  }

  // Hands the key's own part, and its rest when `withRest`, to `take` as (first, end) of their
  // words, each part in the order entered; empty parts are left out.
  template <typename Take>
  void Parts(std::uint32_t key, bool withRest, Take&& take) const {
    if (key >= lists.size()) return;
    const List& list = lists[key];
    if (!list.own.empty()) take(list.own.data(), list.own.data() + list.own.size());
    if (withRest && !list.rest.empty()) {
      take(list.rest.data(), list.rest.data() + list.rest.size());
    }
  }

 private:
  struct List {
    std::vector<std::uint32_t> own;
    std::vector<std::uint32_t> rest;
  };
  std::vector<List> lists;
};
