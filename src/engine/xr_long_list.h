#pragma once

#include <cstdint>
#include <memory>

// One entry of an XrLongList. Walk a list with node = node->next.get().
struct XrLongNode {
  std::int32_t value = 0;
  std::unique_ptr<XrLongNode> next;
};

// A singly linked list of 32-bit numbers in the order they were appended, with an optional
// uniqueness test on append and a read cursor. It holds the addresses that contain a word and
// the record numbers waiting to be marked deleted. Every append reports a node that cannot be
// allocated as a failure instead of throwing; what a failure means is left to the caller.
class XrLongList {
 public:
  XrLongList() = default;
  ~XrLongList();
  XrLongList(const XrLongList&) = delete;
  XrLongList& operator=(const XrLongList&) = delete;

  // Appends value at the tail: 1, or 0 when the node cannot be allocated.
  int Append(std::int32_t value);
  // Appends value unless it is already listed: 1 when appended, 0 when listed or when the node
  // cannot be allocated; the list is unchanged on 0.
  int AppendUniq(std::int32_t value);
  bool Contains(std::int32_t value) const;

  // The first node, or none for an empty list.
  const XrLongNode* GetLongList() const { return head.get(); }
  bool IsEmpty() const { return head == nullptr; }

  // Frees every node; the list is empty afterwards.
  void Clear();

  // The cursor starts at no node. GetFirst moves it to the first node, GetNext one node on;
  // each gives 1 and the node's value, or 0 when the cursor has run off the list.
  int GetFirst(std::int32_t& value);
  int GetNext(std::int32_t& value);

 private:
  int ReadCursor(std::int32_t& value) const;

  std::unique_ptr<XrLongNode> head;
  XrLongNode* tail = nullptr;
  // Every value so far was appended in ascending order: then one above the last is new.
  bool ascending = true;
  const XrLongNode* cursor = nullptr;
};
