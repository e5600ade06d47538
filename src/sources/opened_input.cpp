/*
 * Opens a table, a CSV list or a text list and brings it to the point where its addresses can be
 * read through one AddressSource. The constructor builds the source for one form, and a failure
 * shows only as Opened() being false with a message queued. Fields are then chosen and a table
 * sorted, Count sets up the source and judges the number of addresses, and StillAsCounted is asked
 * at the end. The form methods branch on which of the source pointers is set, so one is held at a
 * time. Messages gather in one queue until TakeMessages empties it.
 */
#include "sources/opened_input.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "sources/csv_address_source.h"
#include "sources/csv_columns.h"
#include "sources/csv_messages.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/lookup_index.h"
#include "sources/sort_messages.h"
#include "sources/table_opening.h"
#include "sources/table_sort.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"

namespace {

std::string CaptionOf(InputMessageKind kind) {
  return res::String(kind == InputMessageKind::kWarning ? res::kStrCaptionWarning
                                                        : res::kStrCaptionError);
}

// The counts go through a variadic call, so the resource string must take three long long values
// in this order: header count, records present, records missing. A line beyond 199 characters is
// cut off.
std::string RecordsMissingText(const DbFile& table) {
  char line[200];
  std::snprintf(line, sizeof line, res::String(res::kStrTableRecordsMissing).c_str(),
                static_cast<long long>(table.HeaderRecordCount()),
                static_cast<long long>(table.GetNumRecs()),
                static_cast<long long>(table.MissingRecords()));
  return line;
}

// "\n\nNAME: the system's reason." for the error just met, or nothing when there is none.
std::string ReasonText(const std::string& path) {
  // Relies on the caller having cleared errno before the attempt that failed; otherwise an older
  // error would be given as the reason.
  if (errno == 0) return "";
  const std::string reason = std::strerror(errno);
  const std::string& format = res::String(res::kStrFileAndReason);
  // The format's length still includes its placeholders, so with the path and the reason inserted
  // once each the text fits, the terminating zero included.
  std::vector<char> text(format.size() + path.size() + reason.size() + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), path.c_str(), reason.c_str());
  return text.data();
}

std::string ExtensionOf(const std::string& path) {
  return std::filesystem::path(path).extension().string();
}

}  // namespace

// Only the last extension counts: "list.CSV" passes, "list.csv.txt" does not, nor does a file
// named just ".csv", which the filesystem library treats as having no extension.
bool OpenedInput::IsCsvName(const std::string& path) {
  std::string extension = ExtensionOf(path);
  // tolower is undefined for negative values, which a plain char above 127 can have, hence the
  // cast to unsigned char first.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".csv" || extension == ".tsv";
}

// Content goes before name: a dBase table named "list.csv" is opened as a table.
InputForm OpenedInput::FormOf(const std::string& path) {
  if (TableKindOfFile(path) != DbTableKind::kNotATable) return InputForm::kTable;
  return IsCsvName(path) ? InputForm::kCsv : InputForm::kText;
}

// With the CSV form, "A.TSV" gives ".TSV" and "list.txt" gives ".csv".
std::string OpenedInput::ResultExtension(const std::string& path, InputForm form) {
  if (form != InputForm::kCsv) return "";
  return IsCsvName(path) ? ExtensionOf(path) : ".csv";
}

OpenedInput::OpenedInput(const std::string& path, InputForm form, Options options) {
  if (form == InputForm::kTable) {
    OpenTable(path, options.tableAccess);
  } else if (form == InputForm::kCsv) {
    OpenCsv(path, options.csvDelimiter);
  } else {
    OpenText(path);
  }
}

// Defined here, where the types the header only declares are complete, as unique_ptr needs to
// delete them.
OpenedInput::~OpenedInput() = default;

void OpenedInput::OpenTable(const std::string& path, DbAccess access) {
  table = std::make_unique<DbFile>(path, access);
  if (const std::string refusal = TableRefusal(*table, path); !refusal.empty()) {
    Tell(InputMessageKind::kError, refusal);
    // Opened() looks at the source and not the table, but Table() would still hand out a refused
    // one if it were kept.
    table.reset();
    return;
  }
  if (table->MissingRecords() > 0) Tell(InputMessageKind::kWarning, RecordsMissingText(*table));
  tableSource = std::make_unique<DbfAddressSource>(*table);
  sortIndex = std::make_unique<LookupIndex>();
  tableSource->SetSortIndex(sortIndex.get());
}

void OpenedInput::OpenText(const std::string& path) {
  errno = 0;
  std::unique_ptr<TextReader> reader = TextReader::Open(path);
  if (!reader) {
    Tell(InputMessageKind::kError, res::String(res::kStrCannotOpenInput) + ReasonText(path));
    return;
  }
  text = std::make_unique<TextAddressSource>(std::move(reader));
}

void OpenedInput::OpenCsv(const std::string& path, char delimiter) {
  std::unique_ptr<TextReader> reader = TextReader::Open(path);
  if (!reader) {
    TellError(res::kStrCannotOpenInput);
    return;
  }
  csv = std::make_unique<CsvAddressSource>(std::move(reader), delimiter);
  // The header is known only once the source exists, so a refused list is dropped again below to
  // make Opened() false.
  if (csv->HeaderRead()) return;
  Tell(InputMessageKind::kError, CsvNoHeaderText());
  csv.reset();
}

// Without a CSV list the table is used unchecked, so one of the two must be open.
int OpenedInput::FieldIndex(const std::string& name) const {
  return csv ? ColumnNamed(csv->ColumnNames(), name) : table->GetFieldNum(name);
}

int OpenedInput::FieldCount() const {
  return csv ? static_cast<int>(csv->ColumnNames().size()) : table->GetNumFields();
}

std::string OpenedInput::UnknownField(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    if (FieldIndex(name) < 0) return name;
  }
  return "";
}

bool OpenedInput::SelectFields(const std::vector<std::string>& names) {
  // All names are checked before any index is stored, so one unknown name leaves the earlier
  // choice untouched.
  if (names.empty() || !UnknownField(names).empty()) return false;
  std::vector<int> indexes;
  for (const std::string& name : names) indexes.push_back(FieldIndex(name));
  if (csv) {
    csv->SetSelectedColumns(std::move(indexes));
  } else {
    tableSource->SetSelectedFields(std::move(indexes));
  }
  return true;
}

void OpenedInput::SelectFirstFields() {
  std::vector<int> indexes;
  // A table of 100 fields gets 0 to 63, one of 10 gets 0 to 9.
  for (int k = 0; k < std::min(FieldCount(), kMostFields); ++k) indexes.push_back(k);
  if (csv) {
    csv->SetSelectedColumns(std::move(indexes));
  } else {
    tableSource->SetSelectedFields(std::move(indexes));
  }
}

bool OpenedInput::Sortable() {
  // A table of exactly kSortRecordLimit records is already refused.
  if (table->GetNumRecs() < kSortRecordLimit) return true;
  const SortMessage limit = SortLimitMessage();
  messages.push_back({InputMessageKind::kNotice, limit.caption, limit.text});
  return false;
}

void OpenedInput::Sort(const std::vector<std::string>& names, SortObserver& observer,
                       const int* interrupted) {
  if (!Sortable()) return;
  TableSort(*table, *sortIndex, observer, interrupted).DoSort(names);
  // The flag is looked at again after the sort returns, so a partly made order is not used; a null
  // pointer means the sort cannot be interrupted.
  if (interrupted && *interrupted) sortIndex->NegateSort();
}

CountOutcome OpenedInput::Count(SizeStatusType layout, int linesPerAddress,
                                CountProgress* progress) {
  if (tableSource) {
    tableSource->DbfCountAdrs();
    tableSource->UseAlphabet(wordAlphabet);
  } else if (csv) {
    if (!CountCsv(progress)) return CountOutcome::kUnreadable;
  } else {
    // The layout and the alphabet must be set before counting, since they decide how the text is
    // read.
    text->SetLayout(layout, linesPerAddress);
    text->SetWordAlphabet(wordAlphabet);
    if (!text->Count(progress)) {
      TellError(text->InputChanged() ? res::kStrInputChanged : res::kStrCannotOpenInput);
      return CountOutcome::kUnreadable;
    }
    // Only a warning: the count stands and the caller may go on.
    if (text->GarbageCount() > kNonTextWarningLimit) {
      Tell(InputMessageKind::kWarning,
           res::String(res::kStrNonTextInput) + res::String(res::kStrNonTextMayContinue));
    }
  }
  // Checked for all three forms, after any warnings, so those come first in the queue.
  if (Source().AddressCount() < 2) {
    TellError(res::kStrTooFewAddresses);
    return CountOutcome::kTooFew;
  }
  return CountOutcome::kCounted;
}

bool OpenedInput::CountCsv(CountProgress* progress) {
  if (!csv->Count(progress)) {
    // A line number above 0 tells an unclosed quote from any other failure to read.
    if (csv->UnterminatedQuoteLine() > 0) {
      Tell(InputMessageKind::kError, CsvUnterminatedQuoteText(csv->UnterminatedQuoteLine()));
    } else {
      TellError(res::kStrCannotOpenInput);
    }
    return false;
  }
  if (csv->RaggedRows() > 0) {
    Tell(InputMessageKind::kWarning, CsvRaggedRowsText(csv->RaggedRows(), csv->FirstRaggedLine()));
  }
  return true;
}

// The exchange leaves the queue empty, so each message is handed over once.
std::vector<InputMessage> OpenedInput::TakeMessages() { return std::exchange(messages, {}); }

// Falls through to the text list unchecked, so it may be called only while Opened() is true.
AddressSource& OpenedInput::Source() {
  if (tableSource) return *tableSource;
  if (csv) return *csv;
  return *text;
}

void OpenedInput::Tell(InputMessageKind kind, std::string line) {
  messages.push_back({kind, CaptionOf(kind), std::move(line)});
}

void OpenedInput::TellError(int textId) { Tell(InputMessageKind::kError, res::String(textId)); }

bool OpenedInput::StillAsCounted() const {
  if (text) return text->StillAsCounted();
  if (csv) return csv->StillAsCounted();
  return !Table() || Table()->StillAsOpened();
}
