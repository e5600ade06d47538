#include "engine/shown_texts.h"

#include <utility>

#include "engine/address_dir.h"
#include "engine/address_source.h"

bool HasLogEntry(const AddressDirNodeDynaArray& directory, long index) {
  const AddressDirNode& entry = directory[static_cast<std::size_t>(index)];
  if (!entry.holdsAddress || entry.duplicateOf < 0) return false;
  const long partner = entry.duplicateOf;
  return directory[static_cast<std::size_t>(partner)].duplicateOf != index || index < partner;
}

void ShownTexts::CountEntries(const AddressDirNodeDynaArray& directory, long count) {
  Clear();
  addresses.assign(static_cast<std::size_t>(count > 0 ? count : 0), Address{});
  for (long i = 0; i < count; ++i) {
    if (!HasLogEntry(directory, i)) continue;
    ++addresses[static_cast<std::size_t>(i)].entriesLeft;
    ++addresses[static_cast<std::size_t>(directory[static_cast<std::size_t>(i)].duplicateOf)]
          .entriesLeft;
  }
}

bool ShownTexts::Text(AddressSource& source, long index, std::string& buffer,
                      std::string_view& text) {
  const auto at = static_cast<std::size_t>(index);
  Address none;
  Address& address = at < addresses.size() ? addresses[at] : none;
  const std::uint32_t left = address.entriesLeft;
  if (left > 0) --address.entriesLeft;
  if (address.slot >= 0) {
    std::string& keptText = slots[static_cast<std::size_t>(address.slot)];
    if (left > 1) {
      text = keptText;
      return true;
    }
    // Its last entry: the copy goes, its text with the caller's buffer.
    bytesKept -= keptText.size();
    buffer.swap(keptText);
    freeSlots.push_back(address.slot);
    address.slot = -1;
    text = buffer;
    return true;
  }
  if (!source.FetchText(static_cast<std::int32_t>(index), DbfFetchMode::DF_WHOLE_RECORD, buffer))
    return false;
  text = buffer;
  if (left <= 1 || bytesKept + buffer.size() > kMostBytesKept) return true;
  if (freeSlots.empty()) {
    freeSlots.push_back(static_cast<std::int32_t>(slots.size()));
    slots.emplace_back();
  }
  address.slot = freeSlots.back();
  freeSlots.pop_back();
  std::string& keptText = slots[static_cast<std::size_t>(address.slot)];
  keptText.assign(buffer);
  bytesKept += keptText.size();
  text = keptText;
  return true;
}

void ShownTexts::Clear() {
  addresses = std::vector<Address>();
  slots = std::deque<std::string>();
  freeSlots.clear();
  bytesKept = 0;
}
