#include "engine/xr_long_list.h"

#include <new>
#include <utility>

XrLongList::~XrLongList() { Clear(); }

int XrLongList::Append(std::int32_t value) {
  std::unique_ptr<XrLongNode> node(new (std::nothrow) XrLongNode);
  if (!node) return 0;
  node->value = value;
  XrLongNode* added = node.get();
  if (tail && value < tail->value) ascending = false;
  if (tail) {
    tail->next = std::move(node);
  } else {
    head = std::move(node);
  }
  tail = added;
  return 1;
}

int XrLongList::AppendUniq(std::int32_t value) {
  // The word index appends its addresses in ascending order, so the last entry usually decides
  // without walking the list.
  if (ascending && tail && value > tail->value) return Append(value);
  if (Contains(value)) return 0;
  return Append(value);
}

bool XrLongList::Contains(std::int32_t value) const {
  for (const XrLongNode* node = head.get(); node; node = node->next.get()) {
    if (node->value == value) return true;
  }
  return false;
}

// Unlinks one node at a time: letting the head's destructor free the chain would recurse once
// per node.
void XrLongList::Clear() {
  while (head) head = std::move(head->next);
  tail = nullptr;
  ascending = true;
  cursor = nullptr;
}

int XrLongList::GetFirst(std::int32_t& value) {
  cursor = head.get();
  return ReadCursor(value);
}

int XrLongList::GetNext(std::int32_t& value) {
  if (cursor) cursor = cursor->next.get();
  return ReadCursor(value);
}

int XrLongList::ReadCursor(std::int32_t& value) const {
  if (!cursor) return 0;
  value = cursor->value;
  return 1;
}
