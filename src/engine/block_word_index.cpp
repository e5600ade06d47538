#include "engine/block_word_index.h"

#include <algorithm>
#include <new>

#include "engine/exclusion_list.h"

namespace {

constexpr std::size_t kFirstTableSize = 4096;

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
  *SlotOf(key, word) = node;
  ++tableUsed;
}

bool BlockWordIndex::GrowTable() {
  std::vector<RbTreeNode*> old;
  try {
    old.assign(std::max(kFirstTableSize, table.size() * 2), nullptr);
  } catch (const std::bad_alloc&) {
    // Without room for every word the table could fill up: the tree alone takes over.
    table.clear();
    tableUsed = 0;
    return false;
  }
  old.swap(table);
  for (RbTreeNode* node : old) {
    if (!node) continue;
    const std::size_t mask = table.size() - 1;
    std::size_t at = node->Key().Hash() & mask;
    while (table[at]) at = (at + 1) & mask;
    table[at] = node;
  }
  return true;
}

void BlockWordIndex::Free() {
  if (tableUsed > 0) std::fill(table.begin(), table.end(), nullptr);
  tableUsed = 0;
  root = nullptr;
  arena.Clear();
}
