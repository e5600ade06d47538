#include "engine/shown_texts.h"

#include <atomic>

#include "engine/address_dir.h"
#include "engine/worker_pool.h"

bool HasLogEntry(const AddressDirNodeDynaArray& directory, long index) {
  const AddressDirNode& entry = directory[static_cast<std::size_t>(index)];
  if (!entry.holdsAddress || entry.duplicateOf < 0) return false;
  const long partner = entry.duplicateOf;
  return directory[static_cast<std::size_t>(partner)].duplicateOf != index || index < partner;
}

// Each worker counts the entries of its share of the addresses; an address and its partner
// may lie in different shares.
void ShownTexts::CountEntries(const AddressDirNodeDynaArray& directory, long count,
                              WorkerPool* pool) {
  Clear();
  addresses.assign(static_cast<std::size_t>(count > 0 ? count : 0), Address{});
  const auto countOne = [this](std::size_t at) {
    std::atomic_ref<std::uint32_t>(addresses[at].entriesLeft)
        .fetch_add(1, std::memory_order_relaxed);
  };
  const auto countShare = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (!HasLogEntry(directory, static_cast<long>(i))) continue;
      addresses[i].hasEntry = true;
      countOne(i);
      countOne(static_cast<std::size_t>(directory[i].duplicateOf));
    }
  };
  if (!pool) {
    countShare(0, addresses.size());
    return;
  }
  pool->RunOnShares(addresses.size(),
                    [&](int, std::size_t from, std::size_t to) { countShare(from, to); });
}

// An address shown more often than it was counted for still has its text read, once for the
// stretch.
std::int32_t ShownTexts::Want(long index) {
  const auto at = static_cast<std::size_t>(index);
  if (at >= addresses.size()) addresses.resize(at + 1);
  Address& address = addresses[at];
  if (address.slot < 0) {
    address.slot = NewSlot();
    reading.push_back(index);
  }
  if (address.entriesLeft > 0) --address.entriesLeft;
  if (address.entriesLeft == 0) ending.push_back(index);
  return address.slot;
}

ShownTexts::Slot& ShownTexts::SlotToRead(std::size_t k) {
  return slots[static_cast<std::size_t>(addresses[static_cast<std::size_t>(reading[k])].slot)];
}

std::int32_t ShownTexts::NewSlot() {
  if (freeSlots.empty()) {
    freeSlots.push_back(static_cast<std::int32_t>(slots.size()));
    slots.emplace_back();
  }
  const std::int32_t slot = freeSlots.back();
  freeSlots.pop_back();
  return slot;
}

void ShownTexts::Release(Address& address) {
  if (address.slot < 0) return;
  if (address.kept) bytesKept -= slots[static_cast<std::size_t>(address.slot)].text.size();
  freeSlots.push_back(address.slot);
  address.slot = -1;
  address.kept = false;
}

// A text read for this stretch and shown again later is kept while the bound allows; one that
// cannot be kept is read again when next shown.
void ShownTexts::EndStretch() {
  for (const long index : ending) {
    Address& address = addresses[static_cast<std::size_t>(index)];
    if (address.entriesLeft == 0) Release(address);
  }
  for (const long index : reading) {
    Address& address = addresses[static_cast<std::size_t>(index)];
    if (address.slot < 0) continue;
    const Slot& slot = slots[static_cast<std::size_t>(address.slot)];
    if (slot.readable && bytesKept + slot.text.size() <= kMostBytesKept) {
      address.kept = true;
      bytesKept += slot.text.size();
    } else {
      Release(address);
    }
  }
  reading.clear();
  ending.clear();
}

void ShownTexts::Clear() {
  addresses = std::vector<Address>();
  slots = std::deque<Slot>();
  freeSlots.clear();
  reading.clear();
  ending.clear();
  bytesKept = 0;
}
