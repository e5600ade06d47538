#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rb_tree_node.h"
#include "engine/word_collector.h"

class ExclusionList;

// The word index of one block as the address sources fill it: every word that is not excluded
// is entered under the number of the address it belongs to. The tree itself is the red-black
// tree of rb_tree_node.h, its nodes made in an arena of this index and freed all at once.
// Beside the tree a hash table leads from a word to its node, so that a word met again (most
// words of a block are) costs one look-up instead of a descent through the tree; the tree, its
// shape and its lists are exactly what the insertions alone would make.
class BlockWordIndex final : public WordCollector {
 public:
  // `excluded` may be null: then no word is excluded.
  explicit BlockWordIndex(const ExclusionList* excluded) : excluded(excluded) {}
  ~BlockWordIndex() { Free(); }
  BlockWordIndex(const BlockWordIndex&) = delete;
  BlockWordIndex& operator=(const BlockWordIndex&) = delete;

  int Add(std::string_view word, int address) override;
  bool IsExcluded(std::string_view word) const;

  RbTreeNode* Root() const { return root; }
  // Frees the whole index at once; the memory stays for the next block.
  void Free();

 private:
  // The slot of the table where the word's node is or would go.
  RbTreeNode** SlotOf(const WordKey& key, std::string_view word);
  void Remember(RbTreeNode* node, const WordKey& key, std::string_view word);
  bool GrowTable();

  const ExclusionList* excluded;
  RbTreeNode* root = nullptr;
  WordNodeArena arena;
  std::vector<RbTreeNode*> table;  // open addressing; its size a power of two, or 0
  std::size_t tableUsed = 0;
  std::vector<std::size_t> usedSlots;  // where the table's nodes are
};
