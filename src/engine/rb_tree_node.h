#pragma once

#include <cstdint>
#include <string>

#include "engine/xr_long_list.h"

enum class RbColor : std::int16_t { Red = 0, Black = 1 };

// One node of a block's word index: a red-black tree keyed by word in byte-wise order, each node
// listing the numbers of the addresses that contain its word, each once, in the order they were
// added. A node owns its word and its list but not its children: a whole index is freed with
// DelTree. Insertion may rotate another node to the top; Insert does not say which, so the
// holder of the root climbs to it with TopOf (IndexWord does both).
// A node that cannot be allocated is silently not stored; callers see fewer shared words.
class RbTreeNode {
 public:
  // A red node holding word and the single address, hung below parent (none for a root).
  RbTreeNode(const std::string& word, int address, RbTreeNode* parent);
  ~RbTreeNode();
  RbTreeNode(const RbTreeNode&) = delete;
  RbTreeNode& operator=(const RbTreeNode&) = delete;

  // Called on the root: records that address contains word, rebalancing when a node was added.
  // 1 when the address was added (to the word's node, or in a new node, also when the new node
  // could not be allocated); 0 when the word's node already lists the address.
  int Insert(const std::string& word, int address);

  // The search-tree step of Insert: finds or creates the word's node below this one. A created
  // node is stored in *newNode, which is left alone otherwise. Result as Insert.
  int TrInsert(const std::string& word, int address, RbTreeNode** newNode);

  int AddToList(int address) { return addresses.AppendUniq(address); }

  // Rotations at this node; nothing happens without the child that would move up.
  void RotateLeft();
  void RotateRight();

  RbTreeNode* GetLeft() const { return left; }
  RbTreeNode* GetRight() const { return right; }
  RbTreeNode* GetParent() const { return parent; }
  const XrLongList& GetAdrList() const { return addresses; }
  const std::string& Word() const { return word; }
  RbColor Color() const { return color; }

  // Nodes alive on this thread, so that a caller can check that an index was freed.
  static long LiveCount() { return liveCount; }

 private:
  using Side = RbTreeNode* RbTreeNode::*;

  bool IsRed() const { return color == RbColor::Red; }
  int OrderOfSameKey(const std::string& newWord) const;
  void RebalanceFrom(RbTreeNode* added);
  void Rotate(Side rising, Side sinking);

  static thread_local long liveCount;

  // What a search reads of a node comes first, to share a cache line: the word's first bytes
  // as a number (see PrefixKey), which decides most comparisons alone, and the links.
  std::uint64_t key;
  RbTreeNode* left = nullptr;
  RbTreeNode* right = nullptr;
  RbTreeNode* parent;
  RbColor color = RbColor::Red;
  std::string word;
  XrLongList addresses;
};

// Frees the subtree at node: its left subtree, its right subtree, then the node itself.
void DelTree(RbTreeNode* node);

// The number of nodes of the subtree at node; 0 for none.
int NumNodes(const RbTreeNode* node);

// The topmost node above node (node itself when it has no parent); none for none.
RbTreeNode* TopOf(RbTreeNode* node);

// Enters word for address into the index at root, as the address readers do: the first word
// becomes the root, every further one is inserted, and root is moved to the top afterwards.
// 1 when the address was added for the word, 0 when the index already had it.
int IndexWord(RbTreeNode*& root, const std::string& word, int address);
