#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

// One entry of an XrLongList. Walk a list with node = node->next.get().
// The word index makes and frees millions of nodes in a run, so nodes come from a store of their
// own that recycles freed ones and gives most of its memory back once no node is left
// (xr_long_list.cpp). Only new (std::nothrow) makes one; a node that cannot be had is a null
// pointer as with any other allocation.
struct XrLongNode final {
  std::int32_t value = 0;
  std::unique_ptr<XrLongNode> next;

  static void* operator new(std::size_t, const std::nothrow_t&) noexcept;
  static void operator delete(void* node) noexcept;
};

// A singly linked list of 32-bit numbers in the order they were appended, with an optional
// uniqueness test on append and a read cursor. It holds the addresses that contain a word and
// the record numbers waiting to be marked deleted. Every append reports a node that cannot be
// allocated as a failure instead of throwing; what a failure means is left to the caller.
// The first node is part of the list itself: most words of an index are in one address only,
// and their lists then need no allocation at all.
class XrLongList {
 public:
  XrLongList() = default;
  ~XrLongList();
  XrLongList(const XrLongList&) = delete;
  XrLongList& operator=(const XrLongList&) = delete;

  // Appends value at the tail: 1, or 0 when the node cannot be allocated (never for the first).
  int Append(std::int32_t value);
  // Appends value unless it is already listed: 1 when appended, 0 when listed or when the node
  // cannot be allocated; the list is unchanged on 0.
  int AppendUniq(std::int32_t value);
  bool Contains(std::int32_t value) const;

  // The first node, or none for an empty list.
  const XrLongNode* GetLongList() const { return tail ? &head : nullptr; }
  bool IsEmpty() const { return tail == nullptr; }

  // Frees every node; the list is empty afterwards.
  void Clear();

  // The cursor starts at no node. GetFirst moves it to the first node, GetNext one node on;
  // each gives 1 and the node's value, or 0 when the cursor has run off the list.
  int GetFirst(std::int32_t& value);
  int GetNext(std::int32_t& value);

 private:
  int ReadCursor(std::int32_t& value) const;

  XrLongNode head;             // holds the first value while tail is set; its next owns the others
  XrLongNode* tail = nullptr;  // none for an empty list
  // Every value so far was appended in ascending order: then one above the last is new.
  bool ascending = true;
  const XrLongNode* cursor = nullptr;
};
