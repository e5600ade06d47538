#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/word_key.h"
#include "engine/xr_long_list.h"

class WordNodeArena;

enum class RbColor : std::int16_t { Red = 0, Black = 1 };

// One node of a block's word index: a red-black tree keyed by word in byte-wise order, each node
// listing the numbers of the addresses that contain its word, each once, in the order they were
// added. A node owns its word and its list but not its children. Insertion may rotate another
// node to the top; Insert does not say which, so the holder of the root climbs to it with TopOf
// (IndexWord does both).
// Nodes are made one by one on the heap (and a whole index freed with DelTree), or, when an
// insertion is given a WordNodeArena, in that arena, which frees them all at once.
// A node that cannot be allocated is silently not stored; callers see fewer shared words.
class RbTreeNode {
 public:
  // A red node holding word and the single address, hung below parent (none for a root).
  RbTreeNode(std::string_view word, int address, RbTreeNode* parent);
  ~RbTreeNode();
  RbTreeNode(const RbTreeNode&) = delete;
  RbTreeNode& operator=(const RbTreeNode&) = delete;

  // Called on the root: records that address contains word, rebalancing when a node was added.
  // 1 when the address was added (to the word's node, or in a new node, also when the new node
  // could not be allocated); 0 when the word's node already lists the address.
  // New nodes come from `arena` when one is given, else from the heap; the node made, if any,
  // is stored in *added when that is given.
  int Insert(std::string_view word, int address, WordNodeArena* arena = nullptr,
             RbTreeNode** added = nullptr);

  // The search-tree step of Insert: finds or creates the word's node below this one. A created
  // node is stored in *newNode, which is left alone otherwise. Result as Insert.
  int TrInsert(std::string_view word, int address, RbTreeNode** newNode,
               WordNodeArena* arena = nullptr);

  int AddToList(int address) { return addresses.AppendUniq(address); }

  // Rotations at this node; nothing happens without the child that would move up.
  void RotateLeft();
  void RotateRight();

  RbTreeNode* GetLeft() const { return left; }
  RbTreeNode* GetRight() const { return right; }
  RbTreeNode* GetParent() const { return parent; }
  const XrLongList& GetAdrList() const { return addresses; }
  std::string Word() const;
  // Whether this node's word is the one with this key and these bytes.
  bool HoldsWord(const WordKey& otherKey, std::string_view otherWord) const {
    return key.SamePrefix(otherKey) && (!key.HasTail() || Tail() == otherWord.substr(kPrefix));
  }
  const WordKey& Key() const { return key; }

  // A node for the word, from the arena or (without one) the heap; none when it cannot be had
  // whole.
  static RbTreeNode* Make(std::string_view word, int address, RbTreeNode* parent,
                          WordNodeArena* arena);
  RbColor Color() const { return color; }

  // Nodes alive on this thread, so that a caller can check that an index was freed.
  static long LiveCount() { return liveCount; }

 private:
  using Side = RbTreeNode* RbTreeNode::*;

  static constexpr std::size_t kPrefix = WordKey::kPrefixBytes;

  bool IsRed() const { return color == RbColor::Red; }
  std::string_view Tail() const {
    return tail ? std::string_view(tail.get(), key.length - kPrefix) : std::string_view();
  }

  void RebalanceFrom(RbTreeNode* added);
  void Rotate(Side rising, Side sinking);

  static thread_local long liveCount;

  // What a search reads of a node comes first, to share a cache line: the word's key, which
  // decides almost every comparison alone, and the links.
  WordKey key;
  RbColor color = RbColor::Red;
  RbTreeNode* left = nullptr;
  RbTreeNode* right = nullptr;
  RbTreeNode* parent;
  std::unique_ptr<char[]> tail;  // the bytes behind the key's prefix, for a longer word
  XrLongList addresses;

  friend class WordNodeArena;
};

// The nodes of one block's index, made in slabs and destroyed all at once by Clear. The slabs go
// back to the heap then, where the block's results take the memory over, as they took that of
// nodes made one by one. Nodes made here are never given to DelTree.
class WordNodeArena {
 public:
  WordNodeArena();
  ~WordNodeArena();
  WordNodeArena(const WordNodeArena&) = delete;
  WordNodeArena& operator=(const WordNodeArena&) = delete;

  // A new node as the constructor would make it; none when no room can be had.
  RbTreeNode* Make(std::string_view word, int address, RbTreeNode* parent);
  // Destroys every node made since the last Clear.
  void Clear();
  std::size_t NodeCount() const { return made; }

 private:
  static constexpr std::size_t kNodesPerSlab = 256;
  struct Slab;
  std::vector<std::unique_ptr<Slab>> slabs;
  std::size_t made = 0;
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
int IndexWord(RbTreeNode*& root, std::string_view word, int address);
