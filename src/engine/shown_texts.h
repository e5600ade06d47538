#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class AddressDirNodeDynaArray;
class WorkerPool;

// The display texts a block's log entries show, each read from the source once: an address
// that several entries show (a partner many removed addresses were removed in favour of, a
// removed address that is also another's partner) stays in memory until its last entry, up to
// a bound on the bytes kept. The entries are taken a stretch at a time: the stretch's entries
// say which texts they show (Want), in block order; the texts no earlier stretch kept are read,
// each once, on whatever threads (ToRead, Slot); the entries then see them until the next
// stretch, when what is shown again is kept and the rest goes (EndStretch).
class ShownTexts {
 public:
  // A text of the stretch, as it was read.
  struct Slot {
    std::string text;
    bool readable = false;
  };

  // Counts, for every address of the block, the log entries that show it, and notes the
  // addresses that have one (HasLogEntry), on the pool's workers where there is one.
  void CountEntries(const AddressDirNodeDynaArray& directory, long count, WorkerPool* pool);
  // Whether the block's address `index` has a log entry, as counted.
  bool HasEntry(long index) const {
    return static_cast<std::size_t>(index) < addresses.size() &&
           addresses[static_cast<std::size_t>(index)].hasEntry;
  }
  // The display text of the block's address `index` for one entry of the stretch: the slot it
  // is or will be read into.
  std::int32_t Want(long index);
  // The addresses whose texts the stretch reads, and the slot of each (AddressToRead(k) into
  // SlotToRead(k)); different slots can be filled on different threads at once.
  std::size_t ToRead() const { return reading.size(); }
  long AddressToRead(std::size_t k) const { return reading[k]; }
  Slot& SlotToRead(std::size_t k);
  const Slot& Text(std::int32_t slot) const { return slots[static_cast<std::size_t>(slot)]; }
  // The stretch's entries are written: a text to be shown again is kept, within the bound.
  void EndStretch();
  // Forgets the block's texts.
  void Clear();

 private:
  static constexpr std::size_t kMostBytesKept = std::size_t{64} << 20;

  struct Address {
    std::uint32_t entriesLeft = 0;  // the entries still to show it
    std::int32_t slot = -1;         // where its text is, if it is
    bool kept = false;              // its text stays for later stretches
    bool hasEntry = false;          // it is logged itself
  };
  std::int32_t NewSlot();
  void Release(Address& address);

  std::vector<Address> addresses;  // by index within the block
  std::deque<Slot> slots;          // a deque, so that a text stays where it is
  std::vector<std::int32_t> freeSlots;
  std::vector<long> reading;  // the addresses the stretch reads
  std::vector<long> ending;   // the addresses whose last entry is in the stretch
  std::size_t bytesKept = 0;
};

// Whether the removed address `index`, removed in favour of `partner`, has a log entry when
// the log is written: a pair of which both went is logged once, from its lower index.
bool HasLogEntry(const AddressDirNodeDynaArray& directory, long index);
