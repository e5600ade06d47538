#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class AddressDirNodeDynaArray;
class AddressSource;

// The display texts a block's log entries show, each read from the source once: an address
// that several entries show (a partner many removed addresses were removed in favour of, a
// removed address that is also another's partner) stays in memory until its last entry, up to
// a bound on the bytes kept; one shown once is read into the caller's buffer.
class ShownTexts {
 public:
  // Counts, for every address of the block, the log entries that show it.
  void CountEntries(const AddressDirNodeDynaArray& directory, long count);
  // The display text of the block's address `index` for one of its entries: a view into the
  // kept copy or into `buffer`, valid until the next call with the same buffer. False when the
  // source cannot read it.
  bool Text(AddressSource& source, long index, std::string& buffer, std::string_view& text);
  // Forgets the block's texts.
  void Clear();

 private:
  static constexpr std::size_t kMostBytesKept = std::size_t{64} << 20;

  struct Address {
    std::uint32_t entriesLeft = 0;  // the entries still to show it
    std::int32_t slot = -1;         // where its text is kept, if it is
  };
  std::vector<Address> addresses;  // by index within the block
  std::deque<std::string> slots;   // a deque, so that a kept text stays where it is
  std::vector<std::int32_t> freeSlots;
  std::size_t bytesKept = 0;
};

// Whether the removed address `index`, removed in favour of `partner`, has a log entry when
// the log is written: a pair of which both went is logged once, from its lower index.
bool HasLogEntry(const AddressDirNodeDynaArray& directory, long index);
