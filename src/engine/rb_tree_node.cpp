#include "engine/rb_tree_node.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

thread_local long RbTreeNode::liveCount = 0;

namespace {

// a when first, else b, without a branch: which way a search goes is a coin toss to the
// processor, and a mispredicted branch costs more than the masking.
RbTreeNode* Pick(bool first, RbTreeNode* a, RbTreeNode* b) {
  const std::uintptr_t mask = ~std::uintptr_t{0} * first;
  return reinterpret_cast<RbTreeNode*>((reinterpret_cast<std::uintptr_t>(a) & mask) |
                                       (reinterpret_cast<std::uintptr_t>(b) & ~mask));
}

std::string_view TailOf(std::string_view word) {
  return word.size() > WordKey::kPrefixBytes ? word.substr(WordKey::kPrefixBytes)
                                             : std::string_view();
}

}  // namespace

RbTreeNode::RbTreeNode(std::string_view word, int address, RbTreeNode* parent)
    : key(WordKey::Of(word)), parent(parent) {
  const std::string_view rest = TailOf(word);
  if (!rest.empty()) {
    tail.reset(new (std::nothrow) char[rest.size()]);
    if (tail) std::memcpy(tail.get(), rest.data(), rest.size());
  }
  addresses.Append(address);
  ++liveCount;
}

RbTreeNode::~RbTreeNode() { --liveCount; }

std::string RbTreeNode::Word() const {
  char prefix[kPrefix];
  for (std::size_t i = 0; i < 8; ++i) {
    prefix[i] = static_cast<char>(key.high >> (56 - 8 * i));
    prefix[8 + i] = static_cast<char>(key.low >> (56 - 8 * i));
  }
  std::string word(prefix, key.length < kPrefix ? key.length : kPrefix);
  word += Tail();
  return word;
}

RbTreeNode* RbTreeNode::Make(std::string_view word, int address, RbTreeNode* parent,
                             WordNodeArena* arena) {
  if (arena) return arena->Make(word, address, parent);
  RbTreeNode* node = new (std::nothrow) RbTreeNode(word, address, parent);
  if (node && word.size() > kPrefix && !node->tail) {
    delete node;
    return nullptr;
  }
  return node;
}

int RbTreeNode::TrInsert(std::string_view newWord, int address, RbTreeNode** newNode,
                         WordNodeArena* arena) {
  const WordKey newKey = WordKey::Of(newWord);
  const std::string_view newTail = TailOf(newWord);
  RbTreeNode* node = this;
  for (;;) {
    bool goLeft;
    if (newKey.high != node->key.high) {
      goLeft = newKey.high < node->key.high;
    } else {
      const int order = CompareWords(newKey, newTail, node->key, node->Tail());
      if (order == 0) return node->AddToList(address);
      goLeft = order < 0;
    }
    RbTreeNode* const child = Pick(goLeft, node->left, node->right);
    if (child) {
      node = child;
      continue;
    }
    RbTreeNode* const added = Make(newWord, address, node, arena);
    (goLeft ? node->left : node->right) = added;
    if (added) *newNode = added;
    return 1;
  }
}

int RbTreeNode::Insert(std::string_view newWord, int address, WordNodeArena* arena,
                       RbTreeNode** madeNode) {
  RbTreeNode* added = nullptr;
  const int result = TrInsert(newWord, address, &added, arena);
  if (madeNode) *madeNode = added;
  if (result == 0 || !added) return result;
  RebalanceFrom(added);
  return result;
}

// Restores the red-black properties after a red node x was hung into the tree. The two mirror
// cases are one: `parentSide` is the side of the grandparent on which x's parent hangs, `uncleSide`
// the other. A red parent without a grandparent can only be a one-node index's red root: colouring
// the top black at the end is all it needs.
void RbTreeNode::RebalanceFrom(RbTreeNode* x) {
  while (x->parent && x->parent->IsRed() && x->parent->parent) {
    RbTreeNode* grandparent = x->parent->parent;
    const bool parentIsLeft = x->parent == grandparent->left;
    const Side parentSide = parentIsLeft ? &RbTreeNode::left : &RbTreeNode::right;
    const Side uncleSide = parentIsLeft ? &RbTreeNode::right : &RbTreeNode::left;
    RbTreeNode* uncle = grandparent->*uncleSide;
    if (uncle && uncle->IsRed()) {
      x->parent->color = RbColor::Black;
      uncle->color = RbColor::Black;
      grandparent->color = RbColor::Red;
      x = grandparent;
      continue;
    }
    if (x == x->parent->*uncleSide) {
      x = x->parent;
      x->Rotate(uncleSide, parentSide);
    }
    x->parent->color = RbColor::Black;
    x->parent->parent->color = RbColor::Red;
    x->parent->parent->Rotate(parentSide, uncleSide);
  }
  TopOf(x)->color = RbColor::Black;
}

void RbTreeNode::RotateLeft() { Rotate(&RbTreeNode::right, &RbTreeNode::left); }

void RbTreeNode::RotateRight() { Rotate(&RbTreeNode::left, &RbTreeNode::right); }

// The child y on side `rising` takes this node's place under its parent; this node becomes y's
// child on side `sinking`, and y's former child on that side becomes this node's `rising` child.
void RbTreeNode::Rotate(Side rising, Side sinking) {
  RbTreeNode* y = this->*rising;
  if (!y) return;
  this->*rising = y->*sinking;
  if (y->*sinking) (y->*sinking)->parent = this;
  y->parent = parent;
  if (parent) {
    (this == parent->left ? parent->left : parent->right) = y;
  }
  y->*sinking = this;
  parent = y;
}

void DelTree(RbTreeNode* node) {
  if (!node) return;
  DelTree(node->GetLeft());
  DelTree(node->GetRight());
  delete node;
}

int NumNodes(const RbTreeNode* node) {
  if (!node) return 0;
  return NumNodes(node->GetLeft()) + NumNodes(node->GetRight()) + 1;
}

RbTreeNode* TopOf(RbTreeNode* node) {
  if (!node) return nullptr;
  while (node->GetParent()) node = node->GetParent();
  return node;
}

int IndexWord(RbTreeNode*& root, std::string_view word, int address) {
  if (!root) {
    root = RbTreeNode::Make(word, address, nullptr, nullptr);
    return 1;
  }
  const int result = root->Insert(word, address);
  root = TopOf(root);
  return result;
}

struct WordNodeArena::Slab {
  alignas(RbTreeNode) unsigned char bytes[kNodesPerSlab * sizeof(RbTreeNode)];
  RbTreeNode* Slot(std::size_t i) { return reinterpret_cast<RbTreeNode*>(bytes) + i; }
};

WordNodeArena::WordNodeArena() = default;

WordNodeArena::~WordNodeArena() { Clear(); }

RbTreeNode* WordNodeArena::Make(std::string_view word, int address, RbTreeNode* parent) {
  const std::size_t slab = made / kNodesPerSlab;
  if (slab == slabs.size()) {
    Slab* added = new (std::nothrow) Slab;
    if (!added) return nullptr;
    try {
      slabs.emplace_back(added);
    } catch (const std::bad_alloc&) {
      delete added;
      return nullptr;
    }
  }
  RbTreeNode* node =
      new (slabs[slab]->Slot(made % kNodesPerSlab)) RbTreeNode(word, address, parent);
  if (word.size() > RbTreeNode::kPrefix && !node->tail) {
    node->~RbTreeNode();
    return nullptr;
  }
  ++made;
  return node;
}

void WordNodeArena::Clear() {
  for (std::size_t i = 0; i < made; ++i)
    slabs[i / kNodesPerSlab]->Slot(i % kNodesPerSlab)->~RbTreeNode();
  made = 0;
  slabs.clear();
}
