/*
 * Packs keyed lists into one array in two passes: Count every entry, Make the offsets, then Enter
 * the same entries.
 */
#include "engine/split_lists.h"

void SplitLists::Count(std::uint32_t key, bool own) {
  if (key >= lists.size()) lists.resize(static_cast<std::size_t>(key) + 1);
  ++(own ? lists[key].ownRoom : lists[key].restUsed);
}

void SplitLists::Make(bool withEntries) {
  std::uint32_t next = 0;
  for (List& list : lists) {
    list.start = next;
    // restUsed still holds the tally from Count here, so it is added before being reset.
    next += list.ownRoom + list.restUsed;
    list.ownUsed = 0;
    list.restUsed = 0;
  }
  entries.assign(withEntries ? next : 0, 0);
}

void SplitLists::Enter(std::uint32_t key, bool own, std::uint64_t entry) {
  if (entries.empty()) return;
  List& list = lists[key];
  if (own) {
    entries[list.start + list.ownUsed++] = entry;
  } else {
    entries[list.start + list.ownRoom + list.restUsed++] = entry;
  }
}
