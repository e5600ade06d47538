/*
 * Tests the red-black word index from single rotations up to trees of thousands of words. The
 * tests insert words with address numbers, then compare colours, heights, word order and textual
 * snapshots of the tree. Since an insertion can lift another node to the top, the root pointer is
 * renewed after each one, by IndexWord or by climbing with TopOf. The block index is driven beside
 * the plain insertions and has to give the same tree. A shared fixture compares the count of live
 * nodes before and after each test.
 */
#include "engine/rb_tree_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/block_word_index.h"
#include "rb_tree_checker.h"

namespace {

// Holds one index and frees it after the test; every node made during a test must be gone then.
class WordIndexTest : public ::testing::Test {
 protected:
  // Only the tree under root is freed here. A test that builds an index of its own has to free it
  // before it ends, or the count below is off.
  void TearDown() override {
    DelTree(root);
    EXPECT_EQ(RbTreeNode::LiveCount(), nodesBefore) << "nodes left alive after the test";
  }

  // IndexWord starts a tree when root is null and moves root when a rotation puts another node on
  // top, so tests can read root straight after the call.
  int Index(const std::string& word, int address) { return IndexWord(root, word, address); }

  RbTreeNode* root = nullptr;
  // Taken while the fixture is constructed, before the test makes a node, so the tests compare
  // differences and do not need the count to start at zero.
  long nodesBefore = RbTreeNode::LiveCount();
};

// Zero-padded so that byte order is number order.
std::string NumberedWord(int n) {
  // W00009 sorts before W00010, while unpadded W9 would sort after W10. The order holds for
  // numbers from 0 to 99999.
  char text[16];
  std::snprintf(text, sizeof text, "W%05d", n);
  return text;
}

// In the usual red-black insertion the letters end with A and D below B, C and F below D, and E
// and G below F. The longest path is B, D, F, G, which gives the height of 4.
TEST_F(WordIndexTest, LettersAToGInOrderGiveRootBAndHeightFour) {
  root = new RbTreeNode("A", 0, nullptr);
  for (const char* word : {"B", "C", "D", "E", "F", "G"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(root->Insert(word, 0), 1);
    // Insert may have rotated the old root downwards; the check would then fail because the node
    // it starts from has a parent.
    root = TopOf(root);
    ASSERT_TRUE(IsValidWordIndex(root));
  }
  EXPECT_EQ(NumNodes(root), 7);
  EXPECT_EQ(root->Word(), "B");
  EXPECT_EQ(TreeHeight(root), 4);
  EXPECT_EQ(InOrderWords(root), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
}

TEST_F(WordIndexTest, OneNodeIndexHasARedRootThatTheNextNodeTurnsBlack) {
  EXPECT_EQ(Index("SMITH", 0), 1);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Color(), RbColor::Red);
  EXPECT_TRUE(IsValidWordIndex(root));
  EXPECT_EQ(Index("JONES", 0), 1);
  EXPECT_EQ(root->Color(), RbColor::Black);
  EXPECT_TRUE(IsValidWordIndex(root));
}

TEST_F(WordIndexTest, RepeatedWordForTheSameAddressReturnsZeroAndChangesNothing) {
  for (const char* word : {"MAIN", "STREET", "12", "APT", "B", "SPRINGFIELD"}) Index(word, 0);
  Index("MAIN", 1);
  const std::string before = TreeSnapshot(root);
  // The snapshot holds no node addresses, so the pointer is compared as well: a different node on
  // top with the same contents would otherwise go unnoticed.
  const RbTreeNode* rootBefore = root;

  struct Case {
    const char* word;
    int address;
  };
  for (const Case& repeat : {Case{"MAIN", 0}, Case{"MAIN", 1}, Case{"B", 0}, Case{"12", 0}}) {
    SCOPED_TRACE(std::string(repeat.word) + " for " + std::to_string(repeat.address));
    EXPECT_EQ(root->Insert(repeat.word, repeat.address), 0);
    EXPECT_EQ(TopOf(root), rootBefore);
    EXPECT_EQ(TreeSnapshot(root), before);
  }
}

TEST_F(WordIndexTest, OneWordForThreeAddressesIsOneNodeListingThemInOrder) {
  for (int address : {0, 1, 2}) EXPECT_EQ(Index("SMITH", address), 1);
  EXPECT_EQ(NumNodes(root), 1);
  EXPECT_EQ(ListValues(root->GetAdrList()), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST_F(WordIndexTest, WordsAreOrderedByteWise) {
  for (const char* word : {"B", "10", "9", "A", "AB", "A1", "100"}) Index(word, 0);
  // Digits come before capital letters, and a word comes before any longer word it begins: 10
  // before 100, both before 9, and A1 before AB.
  EXPECT_EQ(InOrderWords(root), (std::vector<std::string>{"10", "100", "9", "A", "A1", "AB", "B"}));
  EXPECT_TRUE(IsValidWordIndex(root));
}

// The limit for 10000 nodes is 2 * log2(10001), about 26.6, and a perfectly filled tree would need
// 14 levels. The exact 24 pins down how sorted input is balanced, which a mere limit would not.
TEST_F(WordIndexTest, TenThousandSortedWordsGiveHeightTwentyFour) {
  constexpr int count = 10000;
  for (int n = 0; n < count; ++n) ASSERT_EQ(Index(NumberedWord(n), 0), 1) << n;
  EXPECT_EQ(NumNodes(root), count);
  EXPECT_EQ(TreeHeight(root), 24);
  EXPECT_TRUE(IsValidWordIndex(root));
}

TEST_F(WordIndexTest, EveryInsertionOrderKeepsTheRedBlackProperties) {
  struct Case {
    const char* order;
    std::vector<int> numbers;
  };
  std::vector<int> ascending(2000);
  for (int n = 0; n < 2000; ++n) ascending[n] = n;
  std::vector<int> descending(ascending.rbegin(), ascending.rend());
  std::vector<int> shuffled = ascending;
  std::mt19937 generator(20240611);
  // Shuffled by hand because the standard fixes the numbers mt19937 gives for a seed but not how
  // std::shuffle uses them; this way the order is the same with every library.
  for (std::size_t i = shuffled.size() - 1; i > 0; --i) {
    std::swap(shuffled[i], shuffled[generator() % (i + 1)]);
  }
  std::vector<int> zigzag;
  // Gives 0, 1999, 1, 1998 and so on: each number falls between the two before it, so new nodes
  // keep arriving on the inner side, where one rotation is not enough.
  for (int n = 0; n < 1000; ++n) {
    zigzag.push_back(n);
    zigzag.push_back(1999 - n);
  }

  for (const Case& row : {Case{"ascending", ascending}, Case{"descending", descending},
                          Case{"shuffled", shuffled}, Case{"zigzag", zigzag}}) {
    SCOPED_TRACE(row.order);
    RbTreeNode* index = nullptr;
    for (std::size_t i = 0; i < row.numbers.size(); ++i) {
      ASSERT_EQ(IndexWord(index, NumberedWord(row.numbers[i]), 0), 1);
      // The check walks the whole tree, so it runs after the first word and then every 97 words,
      // 21 times for 2000 words, and once more at the end.
      if (i % 97 == 0) {
        ASSERT_TRUE(IsValidWordIndex(index)) << "after " << i + 1 << " words";
      }
    }
    EXPECT_TRUE(IsValidWordIndex(index));
    EXPECT_EQ(NumNodes(index), 2000);
    // A red-black tree of n nodes is at most 2 * log2(n + 1) high; for 2000 nodes that is about
    // 21.9, so 21 levels pass and 22 fail.
    EXPECT_LE(TreeHeight(index), 2 * std::log2(2001.0));
    std::vector<std::string> expected;
    for (int n = 0; n < 2000; ++n) expected.push_back(NumberedWord(n));
    EXPECT_EQ(InOrderWords(index), expected);
    DelTree(index);
  }
}

TEST_F(WordIndexTest, AddressListsStayAscendingAcrossABlock) {
  const std::vector<std::vector<std::string>> addresses = {
      {"SMITH", "MAIN", "12"}, {"JONES", "MAIN"}, {"SMITH", "ELM", "12"}, {"MAIN", "SMITH"}};
  // Addresses are indexed in rising order, so a word's list grows at its end: MAIN stands in
  // addresses 0, 1 and 3 and gets just these numbers.
  for (std::size_t a = 0; a < addresses.size(); ++a) {
    for (const std::string& word : addresses[a]) Index(word, static_cast<int>(a));
  }
  ASSERT_TRUE(IsValidWordIndex(root));
  struct Expected {
    const char* word;
    std::vector<std::int32_t> addresses;
  };
  for (const Expected& row : {Expected{"12", {0, 2}}, Expected{"ELM", {2}}, Expected{"JONES", {1}},
                              Expected{"MAIN", {0, 1, 3}}, Expected{"SMITH", {0, 2, 3}}}) {
    SCOPED_TRACE(row.word);
    const RbTreeNode* node = root;
    while (node && node->Word() != row.word) {
      // One side is a std::string, so this compares the characters and not the pointers, in the
      // same byte order the tree is built by.
      node = row.word < node->Word() ? node->GetLeft() : node->GetRight();
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(ListValues(node->GetAdrList()), row.addresses);
  }
}

TEST_F(WordIndexTest, TrInsertFindsOrHangsTheWordWithoutRebalancing) {
  root = new RbTreeNode("M", 0, nullptr);
  struct Case {
    const char* word;
    int address;
    int result;
    const char* newNodeParent;  // nullptr: no new node
  };
  // The rows work on one tree and depend on their order: C for 0 first makes a node, then returns
  // 0 as a repeat, and C for 3 returns 1 although it adds just an address. The result thus tells
  // that something was added, and newNode whether it was a node.
  for (const Case& row : {Case{"M", 0, 0, nullptr}, Case{"M", 1, 1, nullptr}, Case{"C", 0, 1, "M"},
                          Case{"A", 0, 1, "C"}, Case{"T", 2, 1, "M"}, Case{"C", 0, 0, nullptr},
                          Case{"C", 3, 1, nullptr}}) {
    SCOPED_TRACE(std::string(row.word) + " for " + std::to_string(row.address));
    RbTreeNode* newNode = nullptr;
    EXPECT_EQ(root->TrInsert(row.word, row.address, &newNode), row.result);
    if (!row.newNodeParent) {
      EXPECT_EQ(newNode, nullptr);
      continue;
    }
    ASSERT_NE(newNode, nullptr);
    EXPECT_EQ(newNode->Word(), row.word);
    EXPECT_EQ(newNode->Color(), RbColor::Red);
    ASSERT_NE(newNode->GetParent(), nullptr);
    EXPECT_EQ(newNode->GetParent()->Word(), row.newNodeParent);
  }
  // No rebalancing: A hangs below C below M although that path is all red.
  EXPECT_EQ(TreeSnapshot(root), "(M R 0 1 (C R 0 3 (A R 0 . .) .) (T R 2 . .))");
}

// B with children A and D, D with children C and E, built without rebalancing.
class RotationTest : public WordIndexTest {
 protected:
  void SetUp() override {
    root = new RbTreeNode("B", 0, nullptr);
    RbTreeNode* unused = nullptr;
    // Without rebalancing the order alone makes the shape: D has to come before C and E, which
    // then hang on its two sides. The nodes are all red, so these tests compare snapshots and
    // links, not the red-black properties.
    for (const char* word : {"A", "D", "C", "E"}) root->TrInsert(word, 0, &unused);
    original = TreeSnapshot(root);
  }

  // Starts from the root member, so root must be the top of the tree at the time of the call.
  // Returns null for a word that is not there.
  RbTreeNode* Find(const char* word) {
    RbTreeNode* node = root;
    while (node && node->Word() != word) {
      node = std::string(word) < node->Word() ? node->GetLeft() : node->GetRight();
    }
    return node;
  }

  std::string original;
};

TEST_F(RotationTest, RotateLeftAtTheRootLiftsTheRightChild) {
  RbTreeNode* b = root;
  b->RotateLeft();
  // After the rotation root still points at B, now a child of D. Without this step TearDown would
  // start freeing from the middle of the tree.
  root = TopOf(b);
  EXPECT_EQ(root->Word(), "D");
  EXPECT_EQ(root->GetParent(), nullptr);
  EXPECT_EQ(root->GetLeft(), b);
  EXPECT_EQ(b->GetParent(), root);
  ASSERT_NE(b->GetRight(), nullptr);
  EXPECT_EQ(b->GetRight()->Word(), "C");
  EXPECT_EQ(b->GetRight()->GetParent(), b);
  EXPECT_EQ(InOrderWords(root), (std::vector<std::string>{"A", "B", "C", "D", "E"}));

  root->RotateRight();
  root = TopOf(root);
  EXPECT_EQ(TreeSnapshot(root), original);
}

// C rises into D's place as B's right child and D, whose left side is now empty, goes to C's
// right. The top does not change, so root needs no renewal; rotating left at C then undoes it.
TEST_F(RotationTest, RotatingBelowTheRootRelinksTheParent) {
  RbTreeNode* d = Find("D");
  d->RotateRight();
  EXPECT_EQ(root->Word(), "B");
  ASSERT_NE(root->GetRight(), nullptr);
  EXPECT_EQ(root->GetRight()->Word(), "C");
  EXPECT_EQ(root->GetRight()->GetParent(), root);
  EXPECT_EQ(root->GetRight()->GetRight(), d);
  EXPECT_EQ(d->GetLeft(), nullptr);
  EXPECT_EQ(InOrderWords(root), (std::vector<std::string>{"A", "B", "C", "D", "E"}));

  root->GetRight()->RotateLeft();
  EXPECT_EQ(TreeSnapshot(root), original);
}

TEST_F(RotationTest, RotatingWithoutTheRisingChildChangesNothing) {
  struct Case {
    const char* word;
    bool left;
  };
  // A left rotation lifts the right child and a right rotation the left one; A, C and E are leaves
  // and have neither.
  for (const Case& row : {Case{"A", true}, Case{"A", false}, Case{"C", true}, Case{"E", false}}) {
    SCOPED_TRACE(std::string(row.word) + (row.left ? " left" : " right"));
    RbTreeNode* leaf = Find(row.word);
    ASSERT_NE(leaf, nullptr);
    row.left ? leaf->RotateLeft() : leaf->RotateRight();
    EXPECT_EQ(TreeSnapshot(root), original);
  }
}

// Words around the length of the fixed key, sharing its prefix or differing in their last byte.
TEST_F(WordIndexTest, WordsLongerThanTheKeyAreOrderedAndFoundByteWise) {
  const std::string prefix = "ABCDEFGHIJKLMNOP";  // as long as the key's prefix
  const std::vector<std::string> words = {prefix + "Q",
                                          prefix,
                                          prefix + "QR",
                                          "ABCDEFGHIJKLMNO",
                                          prefix + "A" + std::string(40, 'Z'),
                                          prefix + "Q" + std::string(100, '9'),
                                          "ABCDEFGHIJKLMNOQ",
                                          prefix + "Q"};
  for (std::size_t i = 0; i < words.size(); ++i) Index(words[i], static_cast<int>(i));
  ASSERT_TRUE(IsValidWordIndex(root));
  // The last word repeats the first, so it is dropped here: the tree holds it in one node that
  // lists addresses 0 and 7.
  std::vector<std::string> expected(words.begin(), words.end() - 1);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(InOrderWords(root), expected);
  EXPECT_EQ(Index(prefix + "Q", 7), 0) << "the repeated long word is found, not added again";
}

// The block's index takes its nodes from an arena and finds known words through a hash table;
// the tree must still be the one the plain insertions make, node for node.
TEST_F(WordIndexTest, BlockIndexBuildsTheSameTreeAsPlainInsertion) {
  std::mt19937 generator(7);
  BlockWordIndex block(nullptr);
  for (int address = 0; address < 3000; ++address) {
    for (int k = 0; k < 9; ++k) {
      const unsigned pick = generator() % 4000;
      std::string word = NumberedWord(static_cast<int>(pick));
      // The suffix length depends on pick alone, so the same pick gives the same word again. Six
      // bytes plus 12 to 16 make 18 to 22, longer than the 16 bytes of the key's prefix.
      if (pick % 7 == 0) word += std::string(12 + pick % 5, 'X');  // past the fixed key
      // 27000 picks from 4000 words give many repeats, some within one address, so both results of
      // an insertion, 1 and 0, are compared.
      ASSERT_EQ(block.Add(word, address), Index(word, address)) << word;
    }
  }
  EXPECT_EQ(TreeSnapshot(block.Root()), TreeSnapshot(root));
  EXPECT_TRUE(IsValidWordIndex(block.Root()));
  block.Free();
  EXPECT_EQ(block.Root(), nullptr);
  EXPECT_EQ(RbTreeNode::LiveCount() - nodesBefore, NumNodes(root)) << "the arena's nodes are gone";
  EXPECT_EQ(block.Add("SMITH", 0), 1);
  EXPECT_EQ(block.Add("SMITH", 0), 0) << "a freed index starts afresh";
}

// An index that holds a few words at a time clears only the slots they took; none may be left
// pointing at a freed node.
TEST_F(WordIndexTest, AnIndexOfFewWordsStartsAfreshAfterEachFree) {
  BlockWordIndex block(nullptr);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    // The two numbers lie in 0 to 12 and 100 to 104, so the three words of a round always differ.
    // They return in later rounds, W00000 in round 13 for instance, where a leftover slot would
    // make Add return 0.
    const std::vector<std::string> words = {NumberedWord(round % 13), NumberedWord(100 + round % 5),
                                            "SMITH"};
    for (const std::string& word : words) EXPECT_EQ(block.Add(word, 0), 1) << word;
    for (const std::string& word : words) EXPECT_EQ(block.Add(word, 0), 0) << word;
    EXPECT_EQ(NumNodes(block.Root()), 3);
    block.Free();
    EXPECT_EQ(block.Root(), nullptr);
  }
}

TEST_F(WordIndexTest, NumNodesAndDelTreeOfNoneDoNothing) {
  EXPECT_EQ(NumNodes(nullptr), 0);
  DelTree(nullptr);
  EXPECT_EQ(RbTreeNode::LiveCount(), nodesBefore);
  EXPECT_EQ(TopOf(nullptr), nullptr);
}

TEST_F(WordIndexTest, DelTreeFreesEveryNode) {
  for (int count : {1, 2, 7, 500}) {
    SCOPED_TRACE(count);
    RbTreeNode* index = nullptr;
    // 7919 shares no factor with 1000, so the numbers for n below 1000 are all different but out
    // of order: 0, 919, 838 and so on. Each insertion therefore makes a node.
    for (int n = 0; n < count; ++n) IndexWord(index, NumberedWord(n * 7919 % 1000), n);
    EXPECT_EQ(RbTreeNode::LiveCount() - nodesBefore, NumNodes(index));
    DelTree(index);
    EXPECT_EQ(RbTreeNode::LiveCount(), nodesBefore);
  }
}

}  // namespace
