#include "sources/csv_address_source.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/word_collector.h"
#include "engine/words.h"
#include "sources/char_classes.h"
#include "sources/csv_columns.h"

namespace {

using source_chars::CharClass;
using source_chars::CharClasses;
using source_chars::CharKind;

// While the address count stands at a multiple of this, the count lets other programs run.
constexpr std::int32_t kYieldEvery = 200;
// The delimiter is looked for in this much of the header line at most.
constexpr std::size_t kLongestHeaderLook = 1 << 20;

// The header line as far as a line end outside quotes, whatever the delimiter.
std::string RawHeaderLine(TextReader& reader) {
  std::string line;
  bool quoted = false;
  while (line.size() < kLongestHeaderLook) {
    const int byte = reader.NextRawByte();
    if (byte == TextReader::kEnd || (!quoted && (byte == '\n' || byte == '\r'))) break;
    if (byte == '"') quoted = !quoted;
    line += static_cast<char>(byte);
  }
  return line;
}

// Enters the words of one field, as the dBase source does: a field ends a word.
int AddFieldWords(std::string_view field, WordCollector& words, int address) {
  const auto& classes = CharClasses();
  WordBuffer word;
  int counted = 0;
  for (const char stored : field) {
    const CharClass& seen = classes[static_cast<unsigned char>(stored)];
    if (seen.kind == CharKind::kWord) {
      word.Push(seen.upper);
      continue;
    }
    if (word.Empty()) continue;
    counted += words.Add(word.View(), address);
    word.Clear();
  }
  if (!word.Empty()) counted += words.Add(word.View(), address);
  return counted;
}

// A field as display text: each line break (CR LF, CR or LF) one line feed, each non-text
// byte a blank.
void AppendDisplayField(std::string_view field, std::string& text) {
  const auto& classes = CharClasses();
  for (std::size_t k = 0; k < field.size(); ++k) {
    const char stored = field[k];
    if (stored == '\r') {
      text += '\n';
      if (k + 1 < field.size() && field[k + 1] == '\n') ++k;
      continue;
    }
    const bool nonText = classes[static_cast<unsigned char>(stored)].kind == CharKind::kAskReader;
    text += nonText ? ' ' : stored;
  }
  text += '\n';
}

}  // namespace

CsvAddressSource::CsvAddressSource(std::unique_ptr<TextReader> source, char given)
    : reader(std::move(source)) {
  if (!reader) return;
  path = reader->Path();
  ReadHeader(given);
}

CsvAddressSource::~CsvAddressSource() = default;

void CsvAddressSource::ReadHeader(char given) {
  SkipByteOrderMark(*reader);
  const std::int64_t start = reader->Tell();
  delimiter = given ? given : DetectCsvDelimiter(RawHeaderLine(*reader));
  if (!reader->Seek(start)) return;
  CsvRowReader rows(*reader, delimiter);
  CsvRow row;
  fields.Clear();
  while (rows.Next(row, &fields) && row.empty) {
  }
  if (row.fieldCount == 0 || row.unterminated || reader->Failed()) return;
  for (int k = 0; k < fields.Count(); ++k) columnNames.emplace_back(fields.Field(k));
  headerEnd = row.end;
  firstDataLine = rows.Line();
  selectedColumns = DefaultColumns(columnNames);
  headerRead = true;
}

bool CsvAddressSource::HeaderBytes(std::string& bytes) {
  bytes.clear();
  return reader && reader->ReadSpan(0, headerEnd, bytes);
}

void CsvAddressSource::SetSelectedColumns(std::vector<int> columns) {
  const int columnCount = static_cast<int>(columnNames.size());
  std::erase_if(columns, [columnCount](int k) { return k < 0 || k >= columnCount; });
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  selectedColumns = std::move(columns);
}

bool CsvAddressSource::Count(CountProgress* progress) {
  addressCount = 0;
  raggedRows = firstRaggedLine = unterminatedLine = 0;
  if (!headerRead || !reader->Seek(headerEnd)) return false;
  CsvRowReader rows(*reader, delimiter, firstDataLine);
  const auto headerFields = static_cast<int>(columnNames.size());
  for (CsvRow row; rows.Next(row, nullptr);) {
    if (row.unterminated) {
      unterminatedLine = row.openQuoteLine;
      return false;
    }
    if (row.empty) continue;
    if (row.fieldCount != headerFields && raggedRows++ == 0) firstRaggedLine = row.line;
    ++addressCount;
    if (progress) {
      progress->Counted();
      if (addressCount % kYieldEvery == 0) progress->Yield();
    }
  }
  if (reader->Failed() || !reader->Seek(headerEnd)) return false;
  stamped = reader->Stamp(countedStamp);
  return true;
}

bool CsvAddressSource::StillAsCounted() const {
  if (!stamped) return true;
  FileStamp now;
  return reader && reader->Stamp(now) && now == countedStamp;
}

bool CsvAddressSource::StartRun() {
  if (!headerRead || !reader->Seek(headerEnd)) return false;
  nextBlockPosition = headerEnd;
  blockFirst = 0;
  rowStarts.clear();
  rowEnds.clear();
  return true;
}

bool CsvAddressSource::BeginBlock(std::int64_t first, std::int32_t count) {
  if (!headerRead) return false;
  changed = !StillAsCounted();
  if (changed || !reader->Seek(nextBlockPosition)) return false;
  blockFirst = first;
  rowStarts.clear();
  rowEnds.clear();
  rowStarts.reserve(static_cast<std::size_t>(std::max(count, 0)));
  rowEnds.reserve(static_cast<std::size_t>(std::max(count, 0)));
  return true;
}

bool CsvAddressSource::NextAddressRow(CsvRow& row, CsvFields* into) {
  CsvRowReader rows(*reader, delimiter);
  while (rows.Next(row, into)) {
    if (!row.empty) return true;
  }
  return false;
}

// The block is read in order: row `index` is the next one that is not empty.
bool CsvAddressSource::FetchWords(std::int32_t index, WordCollector& words, int& wordCount) {
  if (!headerRead || static_cast<std::size_t>(index) != rowStarts.size()) return false;
  if (!reader->Seek(nextBlockPosition)) return false;
  CsvRow row;
  if (!NextAddressRow(row, &fields)) return false;
  rowStarts.push_back(row.start);
  rowEnds.push_back(row.end);
  nextBlockPosition = row.end;
  wordCount = 0;
  for (const int column : selectedColumns) {
    wordCount += AddFieldWords(fields.Field(column), words, index);
  }
  return true;
}

bool CsvAddressSource::ReadRowAt(std::int32_t index, CsvFields& into) {
  if (!headerRead || index < 0 || static_cast<std::size_t>(index) >= rowStarts.size()) {
    return false;
  }
  CsvRow row;
  return reader->Seek(rowStarts[static_cast<std::size_t>(index)]) && NextAddressRow(row, &into);
}

void CsvAddressSource::AppendSelectedText(std::string& text) const {
  for (const int column : selectedColumns) AppendDisplayField(fields.Field(column), text);
}

bool CsvAddressSource::FetchText(std::int32_t index, DbfFetchMode, std::string& text) {
  text.clear();
  if (!ReadRowAt(index, fields)) return false;
  AppendSelectedText(text);
  return true;
}

bool CsvAddressSource::FetchResultText(std::int32_t index, std::string& text) {
  text.clear();
  if (!headerRead || index < 0 || static_cast<std::size_t>(index) >= rowStarts.size()) {
    return false;
  }
  const auto at = static_cast<std::size_t>(index);
  return reader->ReadSpan(rowStarts[at], rowEnds[at], text);
}

long CsvAddressSource::RecordNumber(std::int32_t index) const {
  return static_cast<long>(blockFirst + index + 1);
}
