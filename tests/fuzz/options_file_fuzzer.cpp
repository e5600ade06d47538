// The options file KORMIDEX.CFG, read over the defaults. Besides reading without a fault: a
// field list's entries are whole non-blank tokens, and writing what was read and reading the
// written file gives the same values.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "settings/stored_options.h"

using fuzz_support::Check;

namespace {

// Two lists are equal only with the same entries in the same order. A stored value not compared
// here could be lost in writing and reading back without this harness noticing, so a new option
// needs its own comparison.
bool SameValues(const StoredOptions& a, const StoredOptions& b) {
  return a.run.threshold == b.run.threshold && a.run.layout == b.run.layout &&
         a.run.linesPerAddress == b.run.linesPerAddress && a.run.removalMode == b.run.removalMode &&
         a.wantsDel == b.wantsDel && a.allowDel == b.allowDel && a.allowUndel == b.allowUndel &&
         a.saveOnExit == b.saveOnExit && a.selectedFields == b.selectedFields &&
         a.sortFields == b.sortFields;
}

// An empty list passes. An entry such as "A B" stops the run, since the search finds the blank at
// position 1.
void CheckEntries(const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    Check(!entry.empty(), "a field entry is not empty");
    Check(entry.find_first_of(" \t\n\v\f\r") == std::string::npos, "a field entry holds no blank",
          entry);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::PathIn("KORMIDEX.CFG");
  // No option bytes are taken off the front, so an input that crashes is itself a complete options
  // file.
  fuzz_support::WriteWholeFile(path, {reinterpret_cast<const char*>(data), size});
  StoredOptions read;
  const std::optional<int> held = ReadStoredOptions(path, read);
  // Even an empty input must give a count. Later lines dereference `held` relying on this check,
  // which aborts when there is none.
  Check(held.has_value() && *held >= 0 && *held <= kStoredNumbers, "the file is read");
  Check(*held == kStoredNumbers || (read.selectedFields.empty() && read.sortFields.empty()),
        "a file that ends inside the numbers holds no field list");
  CheckEntries(read.selectedFields);
  CheckEntries(read.sortFields);

  const std::string written = fuzz_support::PathIn("written.cfg");
  Check(WriteStoredOptions(written, read, &read.selectedFields, &read.sortFields),
        "the values are written");
  // A fresh object, so that a value missing from the written file cannot be hidden by one left
  // from the first read.
  StoredOptions again;
  // An empty optional equals no number, so a failed read stops here too.
  Check(ReadStoredOptions(written, again) == kStoredNumbers, "every number is read back");
  // Values are compared, not bytes, because an input cut short within the numbers is written back
  // with all of them.
  Check(SameValues(read, again), "the written file reads as what was written");
  return 0;
}
