/*
 * Moves StoredOptions to and from the options file: the fixed numbers first, then the selected
 * fields and the sort fields as two parts. One table, kNumbers, gives the file order, the access
 * to each option, its range and its fallback, so reading and writing follow the same layout.
 * Reading stores the numbers as it goes and gathers the ones it had to replace, which
 * OutOfRangeWarning then turns into one text for the user.
 */
#include "settings/stored_options.h"

#include <memory>
#include <string>
#include <vector>

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "results/file_replacement.h"
#include "settings/options_file.h"

namespace {

// One fixed number of the file: where it is read from and stored to, the values it may take,
// the option's value without a file and its name in a warning.
struct Number {
  int (*get)(const StoredOptions&);
  // Does not check its value, and two of the setters cast it straight to an enum, so the range
  // test must come first.
  void (*set)(StoredOptions&, int);
  int lowest, highest, fallback;
  const char* name;
};

// The writer keeps only the low 16 bits: 40000 lines would be read back as -25536.
constexpr int kMostLines = 32767;
// the largest a stored number can hold

// In file order.
const Number kNumbers[kStoredNumbers] = {
    {[](const StoredOptions& o) { return o.run.threshold; },
     [](StoredOptions& o, int v) { o.run.threshold = v; }, 0, 100, 50, "threshold"},
    {[](const StoredOptions& o) -> int { return NumberOf(o.run.layout); },
     [](StoredOptions& o, int v) { o.run.layout = static_cast<SizeStatusType>(v); },
     NumberOf(SizeStatusType::ST_DYNA), NumberOf(SizeStatusType::ST_DBF),
     NumberOf(SizeStatusType::ST_DBF), "kind of input"},
    {[](const StoredOptions& o) { return o.run.linesPerAddress; },
     [](StoredOptions& o, int v) { o.run.linesPerAddress = v; }, 0, kMostLines, 0,
     "lines per address"},
    {[](const StoredOptions& o) -> int { return NumberOf(o.run.removalMode); },
     [](StoredOptions& o, int v) { o.run.removalMode = static_cast<DupPrefMode>(v); },
     NumberOf(DupPrefMode::DP_MANUAL), NumberOf(DupPrefMode::DP_KEEP_LOWEST),
     NumberOf(DupPrefMode::DP_MANUAL), "removal mode"},
    {[](const StoredOptions& o) { return o.wantsDel; },
     [](StoredOptions& o, int v) { o.wantsDel = v; }, 0, 1, 0,
     "delete duplicates from the dBase file"},
    {[](const StoredOptions& o) { return o.allowDel; },
     [](StoredOptions& o, int v) { o.allowDel = v; }, 0, 1, 0, "allow the use of deleted records"},
    {[](const StoredOptions& o) { return o.allowUndel; },
     [](StoredOptions& o, int v) { o.allowUndel = v; }, 0, 1, 0, "undelete kept records"},
    {[](const StoredOptions& o) { return o.saveOnExit; },
     [](StoredOptions& o, int v) { o.saveOnExit = v; }, 0, 1, 1, "save options on exit"},
};

// The text with each "%s" in turn replaced by the next of `parts`.
std::string Filled(std::string text, const std::vector<std::string>& parts) {
  std::size_t from = 0;
  for (const std::string& part : parts) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, part);
    // The search goes on behind the inserted part, so a "%s" inside a path is not taken for the
    // next placeholder: "%s: %s" with "a%s" and "b" gives "a%s: b".
    from = at + part.size();
  }
  return text;
}

}  // namespace

std::optional<int> ReadStoredOptions(const std::string& path, StoredOptions& options,
                                     std::vector<OutOfRangeNumber>* outOfRange) {
  std::unique_ptr<OptionsFileReader> file = OptionsFileReader::Open(path);
  if (!file) return std::nullopt;
  int held = 0;
  for (; held < kStoredNumbers; ++held) {
    const std::optional<int> value = file->ReadNumber();
    // In a file that ends early, the remaining options keep what the caller put in them; the
    // fallback is only for a number that is present but out of range.
    if (!value) break;
    const Number& number = kNumbers[held];
    const bool inRange = *value >= number.lowest && *value <= number.highest;
    number.set(options, inRange ? *value : number.fallback);
    // The cast needs the StoredNumber values to follow the row order of kNumbers. A stored
    // threshold of 150 is set to 50 and reported here as 150.
    if (!inRange && outOfRange) outOfRange->push_back({static_cast<StoredNumber>(held), *value});
  }
  // The parts have no names in the file, so they must be read in the order they are written. After
  // a short file both come back empty and replace the caller's lists.
  options.selectedFields = file->ReadPart();
  options.sortFields = file->ReadPart();
  return held;
}

// The new file takes the old one's place only once it is written whole.
bool WriteStoredOptions(const std::string& path, const StoredOptions& options,
                        const std::vector<std::string>* selectedFields,
                        const std::vector<std::string>* sortFields) {
  return ReplaceFile(path, [&](const std::string& name) {
    std::unique_ptr<OptionsFileWriter> file = OptionsFileWriter::Create(name);
    if (!file) return false;
    for (const Number& number : kNumbers) file->WriteNumber(number.get(options));
    // A null list leaves its part out altogether, without a zero count. Sort fields written
    // without selected fields would therefore be read back as the selected fields.
    if (selectedFields) file->WritePart(*selectedFields);
    if (sortFields) file->WritePart(*sortFields);
    // WriteNumber and WritePart return nothing, so a failure in them shows only in this result.
    return file->Close();
  });
}

std::string OutOfRangeWarning(const std::string& path,
                              const std::vector<OutOfRangeNumber>& outOfRange) {
  std::string options;
  for (const OutOfRangeNumber& number : outOfRange) {
    if (!options.empty()) options += ", ";
    options += std::string(kNumbers[static_cast<int>(number.which)].name) + " (" +
               std::to_string(number.stored) + ")";
  }
  return Filled(res::String(res::kStrOptionsOutOfRange), {path, options});
}
