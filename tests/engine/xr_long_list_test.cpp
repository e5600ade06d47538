/*
 * Checks a list of 32-bit numbers that keeps the order of appending, with a cursor of its own for
 * walking it. GetFirst sets the cursor to the first node and GetNext moves it on; both return 0
 * without a value when there is no node to give. The tests also cover appending only missing
 * values, reuse after Clear, and freeing a very long list.
 */
#include "engine/xr_long_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rb_tree_checker.h"

namespace {

using Values = std::vector<std::int32_t>;

std::string Describe(const Values& values) {
  std::string text;
  for (std::int32_t v : values) text += std::to_string(v) + " ";
  return text;
}

// A failed ASSERT leaves only this function, not the test that called it; the macro also requires
// the void return type.
void Fill(XrLongList& list, const Values& values) {
  for (std::int32_t v : values) ASSERT_EQ(list.Append(v), 1);
}

TEST(XrLongList, AppendUniqAddsOnlyMissingValuesAtTheTail) {
  struct Case {
    Values before;
    std::int32_t value;
    int result;
    Values after;
  };
  // The row {5, 3} plus 4 shows that the new value goes to the tail and not into sorted place.
  for (const Case& row :
       {Case{{3, 5}, 5, 0, {3, 5}}, Case{{3}, 5, 1, {3, 5}}, Case{{3, 5}, 3, 0, {3, 5}},
        Case{{}, 7, 1, {7}}, Case{{5, 3}, 4, 1, {5, 3, 4}}, Case{{-1}, 1, 1, {-1, 1}}}) {
    SCOPED_TRACE(Describe(row.before) + "+ " + std::to_string(row.value));
    XrLongList list;
    Fill(list, row.before);
    EXPECT_EQ(list.AppendUniq(row.value), row.result);
    EXPECT_EQ(ListValues(list), row.after);
  }
}

TEST(XrLongList, AppendKeepsRepeatsInOrder) {
  XrLongList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetLongList(), nullptr);
  Fill(list, {4, 10, 4, 2});
  EXPECT_FALSE(list.IsEmpty());
  EXPECT_EQ(ListValues(list), (Values{4, 10, 4, 2}));
  EXPECT_TRUE(list.Contains(10));
  EXPECT_FALSE(list.Contains(3));
}

TEST(XrLongList, CursorWalksFromTheFirstNodeToTheEnd) {
  XrLongList list;
  // A marker that no list here holds: calls that return 0 must leave the variable untouched.
  std::int32_t value = -99;
  EXPECT_EQ(list.GetNext(value), 0) << "the cursor starts at no node";
  EXPECT_EQ(list.GetFirst(value), 0) << "an empty list has no first node";
  EXPECT_EQ(value, -99);

  Fill(list, {8, 6, 7});
  EXPECT_EQ(list.GetNext(value), 0) << "appending does not move the cursor";
  Values walked;
  for (int more = list.GetFirst(value); more; more = list.GetNext(value)) walked.push_back(value);
  EXPECT_EQ(walked, (Values{8, 6, 7}));
  EXPECT_EQ(list.GetNext(value), 0) << "the cursor stays off the end";
  EXPECT_EQ(list.GetFirst(value), 1);
  EXPECT_EQ(value, 8);
}

TEST(XrLongList, ClearEmptiesTheListForReuse) {
  XrLongList list;
  Fill(list, {1, 2, 3});
  std::int32_t value = 0;
  // Puts the cursor on a node that Clear is about to free. Clear has to reset the cursor as well,
  // or the GetNext below would follow a freed node.
  list.GetFirst(value);
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetNext(value), 0);
  Fill(list, {9, 1});
  EXPECT_EQ(list.AppendUniq(9), 0);
  EXPECT_EQ(ListValues(list), (Values{9, 1}));
}

// Each node owns the next one, so destroying the chain by default would nest one destructor call
// per node, a million deep here, and could exhaust the stack. The list must be taken apart in a
// loop.
TEST(XrLongList, LongListIsFreedWithoutDeepRecursion) {
  auto list = std::make_unique<XrLongList>();
  constexpr std::int32_t count = 1000000;
  for (std::int32_t v = 0; v < count; ++v) ASSERT_EQ(list->Append(v), 1);
  std::int32_t last = -1;
  for (const XrLongNode* node = list->GetLongList(); node; node = node->next.get()) {
    last = node->value;
  }
  EXPECT_EQ(last, count - 1);
  // Frees the list inside the test, after the walk has shown that all the nodes were reachable up
  // to the last value.
  list.reset();
}

}  // namespace
