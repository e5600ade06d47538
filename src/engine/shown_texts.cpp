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
  entriesLeft.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0);
  for (long i = 0; i < count; ++i) {
    if (!HasLogEntry(directory, i)) continue;
    ++entriesLeft[static_cast<std::size_t>(i)];
    ++entriesLeft[static_cast<std::size_t>(directory[static_cast<std::size_t>(i)].duplicateOf)];
  }
}

bool ShownTexts::Text(AddressSource& source, long index, std::string& buffer,
                      std::string_view& text) {
  const auto at = static_cast<std::size_t>(index);
  const std::uint32_t left = at < entriesLeft.size() ? entriesLeft[at] : 0;
  if (left > 0) --entriesLeft[at];
  const auto found = kept.find(index);
  if (found != kept.end()) {
    if (left > 1) {
      text = found->second;
      return true;
    }
    // Its last entry: the copy goes, its text with the caller's buffer.
    bytesKept -= found->second.size();
    buffer = std::move(found->second);
    kept.erase(found);
    text = buffer;
    return true;
  }
  if (!source.FetchText(static_cast<std::int32_t>(index), DF_WHOLE_RECORD, buffer)) return false;
  if (left > 1 && bytesKept + buffer.size() <= kMostBytesKept) {
    bytesKept += buffer.size();
    text = kept.emplace(index, buffer).first->second;
    return true;
  }
  text = buffer;
  return true;
}

void ShownTexts::Clear() {
  entriesLeft = std::vector<std::uint32_t>();
  kept.clear();
  bytesKept = 0;
}
