#include "engine/xr_long_list.h"

#include <new>
#include <utility>

namespace {

// Storage for nodes, taken from the system a slab at a time: freed nodes wait in a chain for
// reuse, so that making or freeing one is a pointer swap. Up to kSlabsKept slabs (1 MB, many
// times what a block's index needs) stay for the next block; when the last node in use is freed
// and the store holds more, every slab goes back to the system. The first slot of every slab
// links the slabs. Each thread has a store of its own (finders on several threads each build
// and free their own block's index), so no lock is taken; what a thread keeps goes back to the
// system when the thread ends.
union NodeSlot {
  NodeSlot* nextFree;  // in a free slot; in a slab's first slot, the slab taken before it
  alignas(XrLongNode) unsigned char bytes[sizeof(XrLongNode)];
};

constexpr std::size_t kSlotsPerSlab = 4096;
constexpr std::size_t kSlabsKept = 16;

void ReleaseSlabs();

struct NodeStore {
  NodeSlot* freeSlots = nullptr;
  NodeSlot* slabs = nullptr;
  std::size_t slabCount = 0;
  std::size_t nodesInUse = 0;
  ~NodeStore() { ReleaseSlabs(); }
};
thread_local NodeStore store;

void ChainFree(NodeSlot* slot) {
  slot->nextFree = store.freeSlots;
  store.freeSlots = slot;
}

// Adds a slab of free slots, or of a single one when a full slab cannot be had; false when not
// even that can be had.
bool AddFreeSlots() {
  for (const std::size_t slots : {kSlotsPerSlab, std::size_t{2}}) {
    void* memory = ::operator new(slots * sizeof(NodeSlot), std::nothrow);
    if (!memory) continue;
    NodeSlot* slab = static_cast<NodeSlot*>(memory);
    slab[0].nextFree = store.slabs;
    store.slabs = slab;
    ++store.slabCount;
    // Chained from the back, so that the slots are handed out in address order.
    for (std::size_t i = slots - 1; i > 0; --i) ChainFree(&slab[i]);
    return true;
  }
  return false;
}

void ReleaseSlabs() {
  while (store.slabs) {
    NodeSlot* slab = store.slabs;
    store.slabs = slab->nextFree;
    ::operator delete(slab);
  }
  store.slabCount = 0;
  store.freeSlots = nullptr;
}

}  // namespace

void* XrLongNode::operator new(std::size_t, const std::nothrow_t&) noexcept {
  if (!store.freeSlots && !AddFreeSlots()) return nullptr;
  NodeSlot* slot = store.freeSlots;
  store.freeSlots = slot->nextFree;
  ++store.nodesInUse;
  return slot;
}

void XrLongNode::operator delete(void* node) noexcept {
  if (!node) return;
  ChainFree(static_cast<NodeSlot*>(node));
  if (--store.nodesInUse == 0 && store.slabCount > kSlabsKept) ReleaseSlabs();
}

XrLongList::~XrLongList() { Clear(); }

int XrLongList::Append(std::int32_t value) {
  if (!tail) {
    head.value = value;
    tail = &head;
    return 1;
  }
  XrLongNode* node = new (std::nothrow) XrLongNode;
  if (!node) return 0;
  node->value = value;
  if (value < tail->value) ascending = false;
  tail->next.reset(node);
  tail = node;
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
  for (const XrLongNode* node = GetLongList(); node; node = node->next.get()) {
    if (node->value == value) return true;
  }
  return false;
}

// Unlinks one node at a time: letting a node's destructor free the chain behind it would
// recurse once per node.
void XrLongList::Clear() {
  while (head.next) head.next = std::move(head.next->next);
  tail = nullptr;
  ascending = true;
  cursor = nullptr;
}

int XrLongList::GetFirst(std::int32_t& value) {
  cursor = GetLongList();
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
