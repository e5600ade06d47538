#include "app/batch_table.h"

#include <algorithm>
#include <cstdio>

#include "app/batch_messages.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/table_opening.h"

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

}  // namespace

BatchTable::BatchTable() = default;
BatchTable::~BatchTable() = default;

bool LooksLikeATable(const std::string& path) {
  return TableKindOfFile(path) != DbTableKind::kNotATable;
}

TableOpening OpenBatchTable(const BatchOptions& options,
                            const std::vector<std::string>& storedFields, BatchTable& table,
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
    std::fprintf(
        err, "kormidex-batch: --fields names %s, which is not a field of %s; its fields are %s\n",
        unknown.c_str(), options.input.c_str(), FieldList(file).c_str());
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
  return TableOpening::kOpened;
}
