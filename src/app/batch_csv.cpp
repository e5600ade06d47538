/*
 * Reports an opened CSV list's messages, then settles which columns are compared. A --fields name
 * the list lacks ends in a usage error, while stored fields that cannot be selected leave the
 * default columns.
 */
#include "app/batch_csv.h"

#include "sources/csv_address_source.h"
#include "sources/opened_input.h"

namespace {

std::string ColumnList(const CsvAddressSource& list) {
  std::string names;
  // The comma goes in only once there is text before it: City and Zip give "City, Zip".
  for (const std::string& name : list.ColumnNames()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

}  // namespace

TableOpening SetUpBatchCsv(const BatchOptions& options,
                           const std::vector<std::string>& storedFields, OpenedInput& list,
                           std::FILE* err) {
  TellInputMessages(list, err);
  if (!list.Opened()) return TableOpening::kFailed;
  if (const std::string unknown = list.UnknownField(options.fields); !unknown.empty()) {
    std::fprintf(err,
                 "kormidex-batch: --fields names %s, which is not a column of %s; its columns "
                 "are %s\n",
                 unknown.c_str(), options.input.c_str(), ColumnList(*list.Csv()).c_str());
    return TableOpening::kUsageError;
  }
  // Without either list the default columns stay.
  if (!list.SelectFields(options.fields)) list.SelectFields(storedFields);
  return TableOpening::kOpened;
}
