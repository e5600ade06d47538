#pragma once

#include <cstdint>
#include <vector>

// Lists of entries under keys 0, 1, 2, ..., each list in two parts, its own entries and the
// rest, all in one array. The room of every list is counted first (Count) and made once
// (Make), so that millions of short lists cost no allocation each; entries are then added in
// the order they are to be read. What an entry holds is its user's.
class SplitLists {
 public:
  void Count(std::uint32_t key, bool own);
  // Makes the room counted; `withEntries` false leaves the lists without room (never entered).
  void Make(bool withEntries = true);
  void Enter(std::uint32_t key, bool own, std::uint64_t entry);

  // Hands the key's own part, and its rest when `withRest`, to `take` as (first, end) of the
  // entries, each part in the order entered; empty parts are left out.
  template <typename Take>
  void Parts(std::uint32_t key, bool withRest, Take& take) const {
    if (key >= lists.size() || entries.empty()) return;
    const List& list = lists[key];
    const std::uint64_t* own = entries.data() + list.start;
    if (list.ownUsed > 0) take(own, own + list.ownUsed);
    if (!withRest || list.restUsed == 0) return;
    const std::uint64_t* rest = own + list.ownRoom;
    take(rest, rest + list.restUsed);
  }

 private:
  // What a reader needs of a list, side by side.
  struct List {
    std::uint32_t start = 0;
    std::uint32_t ownRoom = 0;
    std::uint32_t ownUsed = 0;
    std::uint32_t restUsed = 0;  // counts the rest's room until Make
  };

  std::vector<List> lists;
  std::vector<std::uint64_t> entries;
};
