#include "sources/dbf_address_source.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/unicode_words.h"
#include "engine/word_collector.h"
#include "engine/words.h"
#include "sources/char_classes.h"
#include "sources/db_file.h"
#include "sources/db_file_layout.h"
#include "sources/lookup_index.h"

using source_chars::CharClass;
using source_chars::CharClassesOf;
using source_chars::CharKind;

DbfAddressSource::DbfAddressSource(DbFile& table) : table(table) {
  for (int field = 0; field < table.GetNumFields(); ++field) allFields.push_back(field);
  selectedFields = allFields;
  DbfCountAdrs();
}

void DbfAddressSource::SetSelectedFields(std::vector<int> indexes) {
  const int fieldCount = table.GetNumFields();
  std::erase_if(indexes, [fieldCount](int field) { return field < 0 || field >= fieldCount; });
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  selectedFields = std::move(indexes);
}

const std::vector<int>& DbfAddressSource::FieldsOf(DbfFetchMode mode) const {
  return mode == DbfFetchMode::DF_WHOLE_RECORD ? allFields : selectedFields;
}

int DbfAddressSource::DbfCountAdrs() {
  const std::int64_t records = table.IsOpen() ? table.GetNumRecs() : 0;
  addressCount = static_cast<std::int32_t>(
      std::min<std::int64_t>(records, std::numeric_limits<std::int32_t>::max()));
  return 1;
}

namespace {

// The length of the bytes without the blanks that end them, eight bytes tested at a time: a
// field is mostly padding.
std::size_t WithoutEndingBlanks(const char* bytes, std::size_t length) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ull;
  for (std::uint64_t eight; length >= 8; length -= 8) {
    std::memcpy(&eight, bytes + length - 8, sizeof eight);
    if (eight != kEightBlanks) break;
  }
  while (length > 0 && bytes[length - 1] == ' ') --length;
  return length;
}

}  // namespace

// The deletion flag is read from the same bytes as the fields, so that a field that cannot be
// read never leaves the flag of another record behind.
int DbfAddressSource::DbfGetAdr(std::string& buffer, std::int32_t index, DbfFetchMode mode,
                                bool trimBlanks) {
  if (!table.IsOpen() || !table.GetRawRec(RecordNumber(index), record)) return 0;
  const bool deleted = static_cast<unsigned char>(record[0]) == db_layout::kDeletedFlag;
  if (deleted && !deletionOptions.allowDeleted) return 1;
  const std::vector<DbField>& fields = table.Fields();
  for (int field : FieldsOf(mode)) {
    const DbField& described = fields[static_cast<std::size_t>(field)];
    const char* bytes = record.data() + 1 + described.offset;
    const std::size_t length =
        trimBlanks ? WithoutEndingBlanks(bytes, described.length) : described.length;
    buffer.append(bytes, length);
    buffer += '\n';
  }
  return 1;
}

// The whole address is one run of bytes: every field ends in a line feed, so every word is
// ended and counted, and there are no lines or blank lines to look for.
int DbfAddressSource::DbfFetchAddr(WordCollector* words, std::int32_t index, int* wordCount,
                                   std::string* text, int rawLineEnds, DbfFetchMode mode) {
  if (text) text->clear();
  if (wordCount) *wordCount = 0;
  assembly.clear();
  if (!DbfGetAdr(assembly, index, mode, !text)) return 0;
  const auto& classes = CharClassesOf(readsUtf8);
  if (text) AppendDisplayText(*text, rawLineEnds);
  WordBuffer word;
  std::string folded;
  int counted = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(assembly.data());
  const unsigned char* end = bytes + assembly.size();
  for (const unsigned char* at = bytes; at != end; ++at) {
    // Fields are padded with blanks: a blank only ends a word.
    if (*at == ' ' && word.Empty()) continue;
    const CharClass& seen = classes[*at];
    if (seen.kind == CharKind::kWord) {
      word.Push(seen.upper);
      continue;
    }
    if (seen.kind == CharKind::kMultiByte) {
      const unicode_words::CharAt character = unicode_words::CharAtOf(at, end);
      if (character.sort == unicode_words::CharSort::kWord) {
        word.PushCharacter(at, character.length);
        at += character.length - 1;
        continue;
      }
      at += character.length - 1;
    }
    if (word.Empty()) continue;
    const std::string_view compared = word.Compared(folded);
    if (words && !compared.empty()) counted += words->Add(compared, index);
    word.Clear();
  }
  if (wordCount) *wordCount = counted;
  return 1;
}

// The assembled fields as address text: every non-text byte a space, every line feed CR LF
// unless `rawLineEnds`. A carriage return inside a field is text and stays.
void DbfAddressSource::AppendDisplayText(std::string& text, int rawLineEnds) const {
  const auto& classes = CharClassesOf(readsUtf8);
  const std::size_t start = text.size();
  text.append(assembly);
  for (std::size_t i = start; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (classes[byte].kind == CharKind::kAskReader && byte != '\r') text[i] = ' ';
  }
  if (rawLineEnds) return;
  std::string lines;
  lines.reserve(text.size() + assembly.size() / 8 + 16);
  for (std::size_t from = start;;) {
    const std::size_t end = text.find('\n', from);
    if (end == std::string::npos) {
      lines.append(text, from, std::string::npos);
      break;
    }
    lines.append(text, from, end - from);
    lines += "\r\n";
    from = end + 1;
  }
  text.replace(start, std::string::npos, lines);
}

void DbfAddressSource::GetColInfo(int* count, std::vector<std::string>* names) const {
  const int fieldCount = table.IsOpen() ? table.GetNumFields() : 0;
  if (count) *count = fieldCount;
  if (!names) return;
  for (int field = 0; field < fieldCount; ++field) names->push_back(table.GetFieldName(field));
}

bool DbfAddressSource::StartRun() {
  blockFirst = 0;
  undeleted = 0;
  return table.IsOpen();
}

// A block of a sorted table reads its own slice of the index; one it cannot have stops the run.
bool DbfAddressSource::BeginBlock(std::int64_t first, std::int32_t count) {
  blockFirst = first;
  changed = table.IsOpen() && !table.StillAsOpened();
  if (changed) return false;
  if (sortIndex && !sortIndex->SetLookupBlock(first, count)) return false;
  return table.IsOpen();
}

bool DbfAddressSource::InputChanged() const {
  return changed || (table.IsOpen() && !table.StillAsOpened());
}

bool DbfAddressSource::FetchWords(std::int32_t index, WordCollector& words, int& wordCount) {
  return DbfFetchAddr(&words, index, &wordCount, nullptr, 0, DbfFetchMode::DF_SELECTED_FIELDS) != 0;
}

bool DbfAddressSource::FetchText(std::int32_t index, DbfFetchMode mode, std::string& text) {
  return DbfFetchAddr(nullptr, index, nullptr, &text, 1, mode) != 0;
}

bool DbfAddressSource::FetchResultText(std::int32_t index, std::string& text) {
  text.clear();
  return table.IsOpen() && table.GetRec(RecordNumber(index), text, "\n");
}

long DbfAddressSource::RecordNumber(std::int32_t index) const {
  if (sortIndex && sortIndex->HasSlice()) return static_cast<long>(sortIndex->GetLookup(index));
  const std::int64_t position = blockFirst + index + 1;
  return static_cast<long>(recordLookup ? recordLookup(position) : position);
}

bool DbfAddressSource::UseAlphabet(WordAlphabet alphabet) {
  readsUtf8 = alphabet == WordAlphabet::kUnicode && IsUtf8Table();
  return true;
}

// Every record the table holds, its deletion flag aside.
bool DbfAddressSource::IsUtf8Table() {
  if (tableIsUtf8 >= 0) return tableIsUtf8 == 1;
  tableIsUtf8 = 1;
  const std::int64_t records = table.IsOpen() ? table.GetNumRecs() : 0;
  for (std::int64_t number = 1; number <= records; ++number) {
    if (!table.GetRawRec(number, record)) continue;
    if (!unicode_words::IsValidUtf8(std::string_view(record).substr(1))) {
      tableIsUtf8 = 0;
      break;
    }
  }
  return tableIsUtf8 == 1;
}

bool DbfAddressSource::IsDeleted(std::int32_t index) {
  return table.SetCurRec(RecordNumber(index)) && table.IsDeleted();
}

// Only a mark that is there is cleared, so that undeleting never rewrites a live record's flag.
void DbfAddressSource::Undelete(std::int32_t index) {
  if (!deletionOptions.allowUndelete || !IsDeleted(index)) return;
  if (table.SetUndelete(RecordNumber(index))) ++undeleted;
}
