#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// One address of the current block: how many distinct words that are not excluded it has, and
// whether it was removed (the number within the block of the address it was removed in favour
// of) or kept (-1). Where the address stands in its input is the address source's to know.
struct AddressDirNode {
  std::int32_t wordCount = 0;
  std::int32_t duplicateOf = -1;
  // False for an entry of a block that the input ran out before (it shrank after counting).
  bool holdsAddress = true;
};

// Whether the entry is an address of the block that is still kept.
inline bool IsKept(const AddressDirNode& entry) {
  return entry.holdsAddress && entry.duplicateOf < 0;
}

// The address directory: a growable array of AddressDirNode, indexed by the address's number
// within the block. Reading or writing an entry beyond the end grows the array to reach it;
// when the memory for that cannot be had, the access lands on one spare entry that belongs to
// no address, so that a failed growth is harmless but never reported. Filling the entries is
// left to the block's phases.
class AddressDirNodeDynaArray {
 public:
  AddressDirNodeDynaArray() = default;
  AddressDirNodeDynaArray(const AddressDirNodeDynaArray&) = delete;
  AddressDirNodeDynaArray& operator=(const AddressDirNodeDynaArray&) = delete;

  AddressDirNode& operator[](std::size_t i) { return i < count ? elements[i] : GrownTo(i); }
  // Reading an entry beyond the end grows nothing: it reads the spare entry.
  const AddressDirNode& operator[](std::size_t i) const {
    return i < count ? elements[i] : unreachable;
  }

  // Makes room for index i: the new size is the larger of Count() + 1 and i + 1, new entries
  // are default ones. 1, or 0 when the memory cannot be had (nothing changes then). Growing
  // once up front for a whole block spares the copies of growing one entry at a time.
  int Grow(std::size_t i);

  std::size_t Count() const { return count; }

 private:
  AddressDirNode& GrownTo(std::size_t i);

  static constexpr std::size_t growBy = 1;

  std::size_t count = 0;
  std::unique_ptr<AddressDirNode[]> elements;
  // Handed out for an index that cannot be reached. Kept apart from the default entry that new
  // slots are made from, so that writes through an unreachable index cannot reach new slots.
  AddressDirNode unreachable;
};
