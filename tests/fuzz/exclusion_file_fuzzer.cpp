// The exclusion words file, loaded into a list. Besides loading without a fault: every entry is
// one non-empty piece of a line, no longer than a piece may be and without a line end; the list
// stays in its order; and saving the list and loading the saved file gives the same list.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/exclusion_list.h"
#include "fuzz_support.h"
#include "settings/exclusion_file.h"

using fuzz_support::Check;

namespace {

ExclusionList Load(const std::string& path) {
  ExclusionList list;
  Check(LoadExclusionList(path, list) == ExclusionFileResult::Done, "the words file loads", path);
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::PathIn("KORMIDEX.EXW");
  fuzz_support::WriteWholeFile(path, {reinterpret_cast<const char*>(data), size});
  const ExclusionList loaded = Load(path);
  const auto& entries = loaded.Entries();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const std::string& entry = entries[k];
    Check(!entry.empty() && entry.size() <= kExclusionPieceLength, "an entry is one piece", entry);
    Check(entry.find_first_of("\r\n") == std::string::npos, "an entry holds no line end", entry);
    Check(k == 0 || CompareNoCase(entries[k - 1], entry) <= 0, "the entries stay in order", entry);
    Check(loaded.Contains(entry) || loaded.FirstWithPrefix(entry) < static_cast<int>(k),
          "an entry is found, or one like it before it", entry);
  }

  const std::string saved = fuzz_support::PathIn("saved.exw");
  Check(WriteExclusionFile(saved, entries) == ExclusionFileResult::Done, "the list is saved");
  Check(Load(saved).Entries() == entries, "the saved list loads as it was");
  return 0;
}
