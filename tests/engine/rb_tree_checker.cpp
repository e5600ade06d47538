/*
 * Reports what is wrong with a word index in words a failing test can print, and turns trees and
 * lists into plain values to compare. One recursive walk passes search bounds down and black
 * heights up, leaving its first fault in a string that the root check turns into a gtest result.
 * The tree is read through const pointers.
 */
#include "rb_tree_checker.h"

#include <algorithm>
#include <sstream>

namespace {

// A missing child counts as black, so callers can pass a child pointer without testing it.
bool IsRed(const RbTreeNode* node) { return node && node->Color() == RbColor::Red; }

// Walks the subtree, appending the first fault found to `fault`; returns the black height of
// the subtree (black nodes on every path down to a missing child, the missing child not
// counted), or -1 on a fault.
int CheckSubtree(const RbTreeNode* node, const std::string* lower, const std::string* upper,
                 std::string& fault) {
  if (!node) return 0;
  const std::string& word = node->Word();
  // Both bounds are exclusive and a null one is open, so a repeated word fails too: a second B
  // left of B has the upper bound B.
  if ((lower && word.compare(*lower) <= 0) || (upper && word.compare(*upper) >= 0)) {
    fault = "word " + word + " is out of search order";
    return -1;
  }
  for (const RbTreeNode* child : {node->GetLeft(), node->GetRight()}) {
    if (child && child->GetParent() != node) {
      fault = "child " + child->Word() + " does not point back to " + word;
      return -1;
    }
    if (IsRed(node) && IsRed(child)) {
      fault = "red node " + word + " has the red child " + child->Word();
      return -1;
    }
  }
  const std::vector<std::int32_t> addresses = ListValues(node->GetAdrList());
  if (addresses.empty()) {
    fault = "word " + word + " lists no address";
    return -1;
  }
  for (std::size_t i = 1; i < addresses.size(); ++i) {
    if (addresses[i - 1] >= addresses[i]) {
      fault = "addresses of " + word + " are not strictly ascending";
      return -1;
    }
  }
  const int leftHeight = CheckSubtree(node->GetLeft(), lower, &word, fault);
  // Leaving at once keeps the deeper fault from being overwritten by a height comparison with -1.
  if (leftHeight < 0) return -1;
  const int rightHeight = CheckSubtree(node->GetRight(), &word, upper, fault);
  if (rightHeight < 0) return -1;
  if (leftHeight != rightHeight) {
    fault = "black heights differ below " + word;
    return -1;
  }
  // A black node over two red leaves gets 0 from each and returns 1; with one of the leaves black
  // it would get 0 and 1, a fault.
  return leftHeight + (IsRed(node) ? 0 : 1);
}

void CollectWords(const RbTreeNode* node, std::vector<std::string>& words) {
  if (!node) return;
  CollectWords(node->GetLeft(), words);
  words.push_back(node->Word());
  CollectWords(node->GetRight(), words);
}

void Describe(const RbTreeNode* node, std::ostringstream& out) {
  // The dot shows on which side a child is missing, so a lone left child and a lone right child
  // give different snapshots.
  if (!node) {
    out << '.';
    return;
  }
  out << '(' << node->Word() << (IsRed(node) ? " R" : " B");
  for (std::int32_t address : ListValues(node->GetAdrList())) out << ' ' << address;
  out << ' ';
  Describe(node->GetLeft(), out);
  out << ' ';
  Describe(node->GetRight(), out);
  out << ')';
}

}  // namespace

::testing::AssertionResult IsValidWordIndex(const RbTreeNode* root) {
  if (!root) return ::testing::AssertionSuccess();
  if (root->GetParent()) return ::testing::AssertionFailure() << "the root has a parent";
  // A tree of one node may keep the red a new node starts with; from the second node on the root
  // has to be black.
  const bool singleNode = !root->GetLeft() && !root->GetRight();
  if (!singleNode && IsRed(root)) return ::testing::AssertionFailure() << "the root is red";
  std::string fault;
  if (CheckSubtree(root, nullptr, nullptr, fault) < 0) {
    return ::testing::AssertionFailure() << fault;
  }
  return ::testing::AssertionSuccess();
}

int TreeHeight(const RbTreeNode* root) {
  if (!root) return 0;
  return 1 + std::max(TreeHeight(root->GetLeft()), TreeHeight(root->GetRight()));
}

std::vector<std::string> InOrderWords(const RbTreeNode* root) {
  std::vector<std::string> words;
  CollectWords(root, words);
  return words;
}

std::vector<std::int32_t> ListValues(const XrLongList& list) {
  std::vector<std::int32_t> values;
  for (const XrLongNode* node = list.GetLongList(); node; node = node->next.get()) {
    values.push_back(node->value);
  }
  return values;
}

std::string TreeSnapshot(const RbTreeNode* root) {
  std::ostringstream out;
  Describe(root, out);
  return out.str();
}
