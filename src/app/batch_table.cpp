#include "app/batch_table.h"

#include <algorithm>
#include <cstdio>

#include "app/batch_messages.h"
#include "app/batch_signals.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/sort_picks.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/lookup_index.h"
#include "sources/sort_messages.h"
#include "sources/table_opening.h"
#include "sources/table_sort.h"

namespace {

// A table holds at most this many fields that the field dialog can offer.
constexpr int kMostFields = 64;

void Tell(std::FILE* err, const std::string& text) {
  std::fprintf(err, "%s\n", MessageLine(res::String(res::kStrCaptionError), text).c_str());
}

std::string FieldList(const DbFile& file) {
  std::string list;
  for (int k = 0; k < file.GetNumFields(); ++k) list += (k ? ", " : "") + file.GetFieldName(k);
  return list;
}

// The fields named, as indexes; false when a name is not a field of the table.
bool IndexesOf(const DbFile& file, const std::vector<std::string>& names, std::vector<int>& indexes,
               std::string* unknown) {
  for (const std::string& name : names) {
    const int index = file.GetFieldNum(name);
    if (index < 0) {
      if (unknown) *unknown = name;
      return false;
    }
    indexes.push_back(index);
  }
  return true;
}

void UnknownField(std::FILE* err, const char* option, const std::string& name,
                  const std::string& input, const DbFile& file) {
  std::fprintf(err, "kormidex-batch: %s names %s, which is not a field of %s; its fields are %s\n",
               option, name.c_str(), input.c_str(), FieldList(file).c_str());
}

void TellSort(std::FILE* err, const SortMessage& message) {
  std::fprintf(err, "%s\n", MessageLine(message.caption, message.text).c_str());
}

// The sort's failures go to standard error; it has nothing to show on the way. SIGINT or
// SIGTERM interrupts it at its next step, so that its index folder is removed on the way out.
class ErrorStreamSortObserver : public SortObserver {
 public:
  explicit ErrorStreamSortObserver(std::FILE* err) : err(err) {}
  void Progress(float) override {}
  void Drain() override { interrupted = InterruptSignal() != 0 ? 1 : 0; }
  void Failed(SortFailure failure, const std::string& path) override {
    TellSort(err, SortFailureMessage(failure, path));
  }
  const int* Interrupted() const { return &interrupted; }

 private:
  std::FILE* err;
  int interrupted = 0;
};

// The options file's picks, read as the window reads them (its entries the other way round),
// that are fields of the table, in rank order.
std::vector<std::string> StoredSortFields(const DbFile& file,
                                          const std::vector<std::string>& storedSorts) {
  std::vector<std::string> names;
  for (const std::string& name : SortPicksByRank({storedSorts.rbegin(), storedSorts.rend()})) {
    if (!name.empty() && file.GetFieldNum(name) >= 0) names.push_back(name);
  }
  return names;
}

// A table too big to sort, or a sort that fails, is searched in file order.
void SortTable(BatchTable& table, const std::vector<std::string>& names, std::FILE* err) {
  if (table.file->GetNumRecs() >= kSortRecordLimit) {
    TellSort(err, SortLimitMessage());
    return;
  }
  ErrorStreamSortObserver observer(err);
  TableSort(*table.file, *table.sortIndex, observer, observer.Interrupted()).DoSort(names);
}

}  // namespace

BatchTable::BatchTable() = default;
BatchTable::~BatchTable() = default;

bool LooksLikeATable(const std::string& path) {
  return TableKindOfFile(path) != DbTableKind::kNotATable;
}

TableOpening OpenBatchTable(const BatchOptions& options,
                            const std::vector<std::string>& storedFields,
                            const std::vector<std::string>& storedSorts, BatchTable& table,
                            std::FILE* err) {
  table.file = std::make_unique<DbFile>(options.input);
  DbFile& file = *table.file;
  if (const std::string refusal = TableRefusal(file, options.input); !refusal.empty()) {
    Tell(err, refusal);
    return TableOpening::kFailed;
  }
  if (file.MissingRecords() > 0) {
    char line[200];
    std::snprintf(line, sizeof line, res::String(res::kStrTableRecordsMissing).c_str(),
                  static_cast<long long>(file.HeaderRecordCount()),
                  static_cast<long long>(file.GetNumRecs()),
                  static_cast<long long>(file.MissingRecords()));
    std::fprintf(err, "%s\n", MessageLine(res::String(res::kStrCaptionWarning), line).c_str());
  }
  std::vector<int> fields;
  std::string unknown;
  if (!options.fields.empty() && !IndexesOf(file, options.fields, fields, &unknown)) {
    UnknownField(err, "--fields", unknown, options.input, file);
    return TableOpening::kUsageError;
  }
  std::vector<int> sortIndexes;
  if (!IndexesOf(file, options.sortFields, sortIndexes, &unknown)) {
    UnknownField(err, "--sort", unknown, options.input, file);
    return TableOpening::kUsageError;
  }
  // The options file's list counts only where every name is a field of this table.
  if (fields.empty() && !storedFields.empty() && !IndexesOf(file, storedFields, fields, nullptr)) {
    fields.clear();
  }
  if (fields.empty()) {
    for (int k = 0; k < std::min(file.GetNumFields(), kMostFields); ++k) fields.push_back(k);
  }
  table.source = std::make_unique<DbfAddressSource>(file);
  table.source->SetSelectedFields(fields);
  table.source->SetDeletionOptions({options.allowDeleted, false, options.deleteDuplicates});
  table.source->DbfCountAdrs();
  table.sortIndex = std::make_unique<LookupIndex>();
  table.source->SetSortIndex(table.sortIndex.get());
  const std::vector<std::string> sortNames = !options.sortFields.empty() ? options.sortFields
                                             : options.noSort ? std::vector<std::string>{}
                                                              : StoredSortFields(file, storedSorts);
  if (!sortNames.empty()) SortTable(table, sortNames, err);
  return TableOpening::kOpened;
}
