#include "app/batch_table.h"

#include "app/batch_messages.h"
#include "app/batch_signals.h"
#include "settings/sort_picks.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/opened_input.h"
#include "sources/sort_messages.h"
#include "sources/table_sort.h"

namespace {

std::string FieldList(const DbFile& file) {
  std::string list;
  for (int k = 0; k < file.GetNumFields(); ++k) list += (k ? ", " : "") + file.GetFieldName(k);
  return list;
}

// False, with the usage error told, when one of the names is not a field of the table.
bool AllFields(const OpenedInput& table, const char* option, const std::vector<std::string>& names,
               const std::string& input, std::FILE* err) {
  const std::string unknown = table.UnknownField(names);
  if (unknown.empty()) return true;
  std::fprintf(err, "kormidex-batch: %s names %s, which is not a field of %s; its fields are %s\n",
               option, unknown.c_str(), input.c_str(), FieldList(*table.Table()).c_str());
  return false;
}

// The sort's failures go to standard error; it has nothing to show on the way. SIGINT or
// SIGTERM interrupts it at its next step, so that its index folder is removed on the way out.
class ErrorStreamSortObserver : public SortObserver {
 public:
  explicit ErrorStreamSortObserver(std::FILE* err) : err(err) {}
  void Progress(float) override {}
  void Drain() override { interrupted = InterruptSignal() != 0 ? 1 : 0; }
  void Failed(SortFailure failure, const std::string& path) override {
    const SortMessage message = SortFailureMessage(failure, path);
    std::fprintf(err, "%s\n", MessageLine(message.caption, message.text).c_str());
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

}  // namespace

void TellInputMessages(OpenedInput& input, std::FILE* err) {
  for (const InputMessage& message : input.TakeMessages()) {
    std::fprintf(err, "%s\n", MessageLine(message.caption, message.text).c_str());
  }
}

TableOpening SetUpBatchTable(const BatchOptions& options,
                             const std::vector<std::string>& storedFields,
                             const std::vector<std::string>& storedSorts, OpenedInput& table,
                             std::FILE* err) {
  TellInputMessages(table, err);
  if (!table.Opened()) return TableOpening::kFailed;
  if (!AllFields(table, "--fields", options.fields, options.input, err) ||
      !AllFields(table, "--sort", options.sortFields, options.input, err)) {
    return TableOpening::kUsageError;
  }
  // The options file's list counts only where every name is a field of this table.
  if (!table.SelectFields(options.fields.empty() ? storedFields : options.fields)) {
    table.SelectFirstFields();
  }
  table.TableSource()->SetDeletionOptions({options.allowDeleted, false, options.deleteDuplicates});
  const std::vector<std::string> sortNames = !options.sortFields.empty() ? options.sortFields
                                             : options.noSort
                                                 ? std::vector<std::string>{}
                                                 : StoredSortFields(*table.Table(), storedSorts);
  if (!sortNames.empty()) {
    // A table too big to sort, or a sort that fails, is searched in file order.
    ErrorStreamSortObserver observer(err);
    table.Sort(sortNames, observer, observer.Interrupted());
    TellInputMessages(table, err);
  }
  return TableOpening::kOpened;
}
