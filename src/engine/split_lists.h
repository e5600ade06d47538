#pragma once

#include <cstdint>
#include <vector>

// Lists of address numbers under keys 0, 1, 2, ..., each list in two parts, its own entries
// and the rest, all in one array. The room of every list is counted first (Count) and made
// once (Make), so that millions of short lists cost no allocation each; addresses are then
// entered in ascending order, and reading a list drops the entries its reader no longer wants.
class SplitLists {
 public:
  void Count(std::uint32_t key, bool own);
  // Makes the room counted; `withEntries` false leaves the lists without room (never entered).
  void Make(bool withEntries = true);
  void Enter(std::uint32_t key, bool own, std::int32_t address);

  // Hands every entry of the key's own part, and of its rest when `withRest`, to `take`, in
  // the order entered; an entry for which `take` returns false is dropped from the list.
  template <typename Take>
  void Read(std::uint32_t key, bool withRest, Take& take);

 private:
  template <typename Take>
  static std::uint32_t ReadPart(std::int32_t* entries, std::uint32_t used, Take& take);
  void Reach(std::uint32_t key);

  std::vector<std::uint32_t> start;  // one past the last key as well, once made
  std::vector<std::uint32_t> ownRoom;
  std::vector<std::uint32_t> ownUsed;
  std::vector<std::uint32_t> restUsed;  // counts the rest's room until Make
  std::vector<std::int32_t> entries;
};

template <typename Take>
std::uint32_t SplitLists::ReadPart(std::int32_t* list, std::uint32_t used, Take& take) {
  std::uint32_t kept = 0;
  for (std::uint32_t e = 0; e < used; ++e) {
    const std::int32_t address = list[e];
    if (take(address)) list[kept++] = address;
  }
  return kept;
}

template <typename Take>
void SplitLists::Read(std::uint32_t key, bool withRest, Take& take) {
  if (key >= ownUsed.size() || entries.empty()) return;
  std::int32_t* own = entries.data() + start[key];
  ownUsed[key] = ReadPart(own, ownUsed[key], take);
  if (withRest) restUsed[key] = ReadPart(own + ownRoom[key], restUsed[key], take);
}
