#include "settings/stored_options.h"

#include <memory>

#include "results/file_replacement.h"
#include "settings/options_file.h"

namespace {

// One fixed number of the file: where it is read from and stored to.
struct Number {
  int (*get)(const StoredOptions&);
  void (*set)(StoredOptions&, int);
};

// In file order.
const Number kNumbers[kStoredNumbers] = {
    {[](const StoredOptions& o) { return o.run.threshold; },
     [](StoredOptions& o, int v) { o.run.threshold = v; }},
    {[](const StoredOptions& o) -> int { return o.run.layout; },
     [](StoredOptions& o, int v) { o.run.layout = static_cast<SizeStatusType>(v); }},
    {[](const StoredOptions& o) { return o.run.linesPerAddress; },
     [](StoredOptions& o, int v) { o.run.linesPerAddress = v; }},
    {[](const StoredOptions& o) -> int { return o.run.removalMode; },
     [](StoredOptions& o, int v) { o.run.removalMode = static_cast<DupPrefMode>(v); }},
    {[](const StoredOptions& o) { return o.wantsDel; },
     [](StoredOptions& o, int v) { o.wantsDel = v; }},
    {[](const StoredOptions& o) { return o.allowDel; },
     [](StoredOptions& o, int v) { o.allowDel = v; }},
    {[](const StoredOptions& o) { return o.allowUndel; },
     [](StoredOptions& o, int v) { o.allowUndel = v; }},
    {[](const StoredOptions& o) { return o.saveOnExit; },
     [](StoredOptions& o, int v) { o.saveOnExit = v; }},
};

}  // namespace

std::optional<int> ReadStoredOptions(const std::string& path, StoredOptions& options) {
  std::unique_ptr<OptionsFileReader> file = OptionsFileReader::Open(path);
  if (!file) return std::nullopt;
  int held = 0;
  for (; held < kStoredNumbers; ++held) {
    const std::optional<int> value = file->ReadNumber();
    if (!value) break;
    kNumbers[held].set(options, *value);
  }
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
    if (selectedFields) file->WritePart(*selectedFields);
    if (sortFields) file->WritePart(*sortFields);
    return file->Close();
  });
}
