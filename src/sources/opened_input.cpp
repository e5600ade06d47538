#include "sources/opened_input.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "resources/string_ids.h"
#include "resources/strings.h"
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

std::string RecordsMissingText(const DbFile& table) {
  char line[200];
  std::snprintf(line, sizeof line, res::String(res::kStrTableRecordsMissing).c_str(),
                static_cast<long long>(table.HeaderRecordCount()),
                static_cast<long long>(table.GetNumRecs()),
                static_cast<long long>(table.MissingRecords()));
  return line;
}

}  // namespace

InputForm OpenedInput::FormOf(const std::string& path) {
  return TableKindOfFile(path) == DbTableKind::kNotATable ? InputForm::kText : InputForm::kTable;
}

OpenedInput::OpenedInput(const std::string& path, InputForm form) {
  if (form == InputForm::kTable) {
    OpenTable(path);
  } else {
    OpenText(path);
  }
}

OpenedInput::~OpenedInput() = default;

void OpenedInput::OpenTable(const std::string& path) {
  table = std::make_unique<DbFile>(path);
  if (const std::string refusal = TableRefusal(*table, path); !refusal.empty()) {
    Tell(InputMessageKind::kError, refusal);
    table.reset();
    return;
  }
  if (table->MissingRecords() > 0) Tell(InputMessageKind::kWarning, RecordsMissingText(*table));
  tableSource = std::make_unique<DbfAddressSource>(*table);
  sortIndex = std::make_unique<LookupIndex>();
  tableSource->SetSortIndex(sortIndex.get());
}

void OpenedInput::OpenText(const std::string& path) {
  std::unique_ptr<TextReader> reader = TextReader::Open(path);
  if (!reader) {
    TellError(res::kStrCannotOpenInput);
    return;
  }
  text = std::make_unique<TextAddressSource>(std::move(reader));
}

std::string OpenedInput::UnknownField(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    if (table->GetFieldNum(name) < 0) return name;
  }
  return "";
}

bool OpenedInput::SelectFields(const std::vector<std::string>& names) {
  if (names.empty() || !UnknownField(names).empty()) return false;
  std::vector<int> indexes;
  for (const std::string& name : names) indexes.push_back(table->GetFieldNum(name));
  tableSource->SetSelectedFields(std::move(indexes));
  return true;
}

void OpenedInput::SelectFirstFields() {
  std::vector<int> indexes;
  for (int k = 0; k < std::min(table->GetNumFields(), kMostFields); ++k) indexes.push_back(k);
  tableSource->SetSelectedFields(std::move(indexes));
}

bool OpenedInput::Sortable() {
  if (table->GetNumRecs() < kSortRecordLimit) return true;
  const SortMessage limit = SortLimitMessage();
  messages.push_back({InputMessageKind::kNotice, limit.caption, limit.text});
  return false;
}

void OpenedInput::Sort(const std::vector<std::string>& names, SortObserver& observer,
                       const int* interrupted) {
  if (!Sortable()) return;
  TableSort(*table, *sortIndex, observer, interrupted).DoSort(names);
  if (interrupted && *interrupted) sortIndex->NegateSort();
}

CountOutcome OpenedInput::Count(SizeStatusType layout, int linesPerAddress,
                                CountProgress* progress) {
  if (tableSource) {
    tableSource->DbfCountAdrs();
    tableSource->UseAlphabet(wordAlphabet);
  } else {
    text->SetLayout(layout, linesPerAddress);
    text->SetWordAlphabet(wordAlphabet);
    if (!text->Count(progress)) {
      TellError(res::kStrCannotOpenInput);
      return CountOutcome::kUnreadable;
    }
    if (text->GarbageCount() > kNonTextWarningLimit) {
      Tell(InputMessageKind::kWarning,
           res::String(res::kStrNonTextInput) + res::String(res::kStrNonTextMayContinue));
    }
  }
  if (Source().AddressCount() < 2) {
    TellError(res::kStrTooFewAddresses);
    return CountOutcome::kTooFew;
  }
  return CountOutcome::kCounted;
}

std::vector<InputMessage> OpenedInput::TakeMessages() { return std::exchange(messages, {}); }

AddressSource& OpenedInput::Source() {
  if (tableSource) return *tableSource;
  return *text;
}

void OpenedInput::Tell(InputMessageKind kind, std::string line) {
  messages.push_back({kind, CaptionOf(kind), std::move(line)});
}

void OpenedInput::TellError(int textId) { Tell(InputMessageKind::kError, res::String(textId)); }
