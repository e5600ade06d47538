#pragma once

#include <string>

#include "engine/rb_tree_node.h"

class ExclusionList;

// The word index of one block as the address sources fill it: every word that is not excluded
// is entered under the number of the address it belongs to. The tree itself is the red-black
// tree of rb_tree_node.h; this owner frees it, at the latest when it goes.
class BlockWordIndex {
 public:
  // `excluded` may be null: then no word is excluded.
  explicit BlockWordIndex(const ExclusionList* excluded) : excluded(excluded) {}
  ~BlockWordIndex() { Free(); }
  BlockWordIndex(const BlockWordIndex&) = delete;
  BlockWordIndex& operator=(const BlockWordIndex&) = delete;

  // Enters the word for the address. 1 when it counts towards the address's word count (not
  // excluded, and new for this address), else 0.
  int Add(const std::string& word, int address);
  bool IsExcluded(const std::string& word) const;

  RbTreeNode* Root() const { return root; }
  void Free();

 private:
  const ExclusionList* excluded;
  RbTreeNode* root = nullptr;
};
