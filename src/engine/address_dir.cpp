/*
 * Grows the address directory by copying it into a larger array.
 */
#include "engine/address_dir.h"

#include <algorithm>
#include <limits>
#include <new>

AddressDirNode& AddressDirNodeDynaArray::GrownTo(std::size_t i) {
  Grow(i);
  // A failed Grow leaves count unchanged, so i is still out of reach.
  if (i >= count) return unreachable;
  return elements[i];
}

int AddressDirNodeDynaArray::Grow(std::size_t i) {
  constexpr std::size_t maxEntries =
      static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(AddressDirNode);
  if (i >= maxEntries) return 0;
  // With 4 entries, index 4 gives 5 and index 9 gives 10.
  const std::size_t newCount = std::max(count + growBy, i + 1);
  // Every new slot starts as a default entry.
  std::unique_ptr<AddressDirNode[]> grown(new (std::nothrow) AddressDirNode[newCount]);
  if (!grown) return 0;
  std::copy(elements.get(), elements.get() + count, grown.get());
  elements = std::move(grown);
  count = newCount;
  return 1;
}
