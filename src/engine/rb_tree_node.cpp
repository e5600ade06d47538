#include "engine/rb_tree_node.h"

#include <algorithm>
#include <cstddef>
#include <new>

thread_local long RbTreeNode::liveCount = 0;

namespace {

// The first eight bytes of a word as one number that orders as they do byte by byte, a shorter
// word padded with zero bytes. Two words whose keys differ are in the order of their keys.
std::uint64_t PrefixKey(const std::string& word) {
  const std::size_t length = std::min<std::size_t>(word.size(), 8);
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < length; ++i) {
    key |= std::uint64_t{static_cast<unsigned char>(word[i])} << (56 - 8 * i);
  }
  return key;
}

// a when first, else b, without a branch: which way a search goes is a coin toss to the
// processor, and a mispredicted branch costs more than the masking.
RbTreeNode* Pick(bool first, RbTreeNode* a, RbTreeNode* b) {
  const std::uintptr_t mask = ~std::uintptr_t{0} * first;
  return reinterpret_cast<RbTreeNode*>((reinterpret_cast<std::uintptr_t>(a) & mask) |
                                       (reinterpret_cast<std::uintptr_t>(b) & ~mask));
}

}  // namespace

RbTreeNode::RbTreeNode(const std::string& word, int address, RbTreeNode* parent)
    : key(PrefixKey(word)), parent(parent), word(word) {
  addresses.Append(address);
  ++liveCount;
}

RbTreeNode::~RbTreeNode() { --liveCount; }

// Byte-wise order of newWord, whose key is newKey, against this node's word, for keys that are
// equal: words of up to eight bytes are then equal when their lengths are.
int RbTreeNode::OrderOfSameKey(const std::string& newWord) const {
  if (newWord.size() == word.size() && word.size() <= 8) return 0;
  return newWord.compare(word);
}

int RbTreeNode::TrInsert(const std::string& newWord, int address, RbTreeNode** newNode) {
  const std::uint64_t newKey = PrefixKey(newWord);
  RbTreeNode* node = this;
  for (;;) {
    bool goLeft = newKey < node->key;
    if (newKey == node->key) {
      const int order = node->OrderOfSameKey(newWord);
      if (order == 0) return node->AddToList(address);
      goLeft = order < 0;
    }
    RbTreeNode* const child = Pick(goLeft, node->left, node->right);
    if (child) {
      node = child;
      continue;
    }
    RbTreeNode* const added = new (std::nothrow) RbTreeNode(newWord, address, node);
    (goLeft ? node->left : node->right) = added;
    if (added) *newNode = added;
    return 1;
  }
}

int RbTreeNode::Insert(const std::string& newWord, int address) {
  RbTreeNode* added = nullptr;
  const int result = TrInsert(newWord, address, &added);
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

int IndexWord(RbTreeNode*& root, const std::string& word, int address) {
  if (!root) {
    root = new (std::nothrow) RbTreeNode(word, address, nullptr);
    return 1;
  }
  const int result = root->Insert(word, address);
  root = TopOf(root);
  return result;
}
