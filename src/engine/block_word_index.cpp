#include "engine/block_word_index.h"

#include <algorithm>
#include <new>

#include "engine/exclusion_list.h"

namespace {

constexpr std::size_t kFirstTableSize = 4096;
// Below one used slot in this many, Free clears the used slots one by one.
constexpr std::size_t kClearOneByOne = 16;

}  // namespace

int BlockWordIndex::Add(std::string_view word, int address) {
  if (IsExcluded(word)) return 0;
  const WordKey key = WordKey::Of(word);
  RbTreeNode** slot = SlotOf(key, word);
  if (slot && *slot) return (*slot)->AddToList(address);
  if (!root) {
    root = arena.Make(word, address, nullptr);
    Remember(root, key, word);
    return 1;
  }
  RbTreeNode* added = nullptr;
  const int result = root->Insert(word, address, &arena, &added);
  root = TopOf(root);
  Remember(added, key, word);
  return result;
}

bool BlockWordIndex::IsExcluded(std::string_view word) const {
  return excluded && excluded->Contains(word);
}

// None when the table could not be had: the tree alone then finds the words.
RbTreeNode** BlockWordIndex::SlotOf(const WordKey& key, std::string_view word) {
  if (table.empty()) return nullptr;
  const std::size_t mask = table.size() - 1;
  for (std::size_t at = key.Hash() & mask;; at = (at + 1) & mask) {
    RbTreeNode*& slot = table[at];
    if (!slot || slot->HoldsWord(key, word)) return &slot;
  }
}

// Keeps the table at most half full, so that a search soon meets an empty slot.
void BlockWordIndex::Remember(RbTreeNode* node, const WordKey& key, std::string_view word) {
  if (!node) return;
  if ((tableUsed + 1) * 2 > table.size() && !GrowTable()) return;
  RbTreeNode** slot = SlotOf(key, word);
  *slot = node;
  usedSlots.push_back(static_cast<std::size_t>(slot - table.data()));
  ++tableUsed;
}

bool BlockWordIndex::GrowTable() {
  std::vector<RbTreeNode*> old;
  try {
    old.assign(std::max(kFirstTableSize, table.size() * 2), nullptr);
  } catch (const std::bad_alloc&) {
    // Without room for every word the table could fill up: the tree alone takes over.
    table.clear();
    usedSlots.clear();
    tableUsed = 0;
    return false;
  }
  old.swap(table);
  usedSlots.clear();
  for (RbTreeNode* node : old) {
    if (!node) continue;
    const std::size_t mask = table.size() - 1;
    std::size_t at = node->Key().Hash() & mask;
    while (table[at]) at = (at + 1) & mask;
    table[at] = node;
    usedSlots.push_back(at);
  }
  return true;
}

// An index that holds one address's words at a time (the whole-list search reads every address
// through one) uses a few slots of a table of thousands: those alone are cleared.
void BlockWordIndex::Free() {
  if (usedSlots.size() * kClearOneByOne < table.size()) {
    for (const std::size_t at : usedSlots) table[at] = nullptr;
  } else if (tableUsed > 0) {
    std::fill(table.begin(), table.end(), nullptr);
  }
  usedSlots.clear();
  tableUsed = 0;
  root = nullptr;
  arena.Clear();
}
