#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rb_tree_node.h"

// Checks on a whole word index, for the tree tests: search order, parent links, the red-black
// properties and ascending address lists.
::testing::AssertionResult IsValidWordIndex(const RbTreeNode* root);

// Nodes on the longest path from root down to a leaf; 0 for none.
int TreeHeight(const RbTreeNode* root);

// The words of the index in order.
std::vector<std::string> InOrderWords(const RbTreeNode* root);

// The numbers of a list in order.
std::vector<std::int32_t> ListValues(const XrLongList& list);

// A picture of the whole tree (words, colours, lists, shape) to compare before and after.
std::string TreeSnapshot(const RbTreeNode* root);
