#include "engine/split_lists.h"

void SplitLists::Reach(std::uint32_t key) {
  if (key < ownRoom.size()) return;
  ownRoom.resize(static_cast<std::size_t>(key) + 1, 0);
  restUsed.resize(static_cast<std::size_t>(key) + 1, 0);
}

void SplitLists::Count(std::uint32_t key, bool own) {
  Reach(key);
  ++(own ? ownRoom : restUsed)[key];
}

void SplitLists::Make(bool withEntries) {
  const std::size_t keys = ownRoom.size();
  start.assign(keys + 1, 0);
  for (std::size_t key = 0; key < keys; ++key) {
    start[key + 1] = start[key] + ownRoom[key] + restUsed[key];
  }
  entries.assign(withEntries ? start[keys] : 0, 0);
  ownUsed.assign(keys, 0);
  restUsed.assign(keys, 0);
}

void SplitLists::Enter(std::uint32_t key, bool own, std::int32_t address) {
  if (entries.empty()) return;
  const std::uint32_t first = start[key] + (own ? 0 : ownRoom[key]);
  entries[first + (own ? ownUsed : restUsed)[key]++] = address;
}
