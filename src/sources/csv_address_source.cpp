/*
 * Serves the rows of a CSV list as addresses, all through one shared reader that every pass moves.
 * The constructor reads the header; Count then walks the rest once, checking quotes, field counts
 * and UTF-8, and stamps the file. A run goes StartRun, BeginBlock, then FetchWords for the block's
 * rows in order, which notes where each row starts and ends. FetchText and FetchResultText go back
 * to those noted positions, so they work only for rows of the current block already fetched.
 */
#include "sources/csv_address_source.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/unicode_words.h"
#include "sources/char_classes.h"
#include "sources/csv_columns.h"
#include "sources/csv_utf8.h"
#include "sources/csv_words.h"

namespace {

using source_chars::CharClassesOf;
using source_chars::CharKind;
using source_chars::CharTable;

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
    // A doubled quote inside a quoted field flips the flag twice and so leaves it as it was.
    if (byte == '"') quoted = !quoted;
    line += static_cast<char>(byte);
  }
  return line;
}

// A field as display text: each line break (CR LF, CR or LF) one line feed, each non-text
// byte a blank (of a list read as UTF-8, its characters stay as written).
void AppendDisplayField(std::string_view field, const CharTable& classes, std::string& text) {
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

// With no reader, or no usable header, headerRead stays false, and the counting and fetching
// methods test it before they touch the reader.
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
  // The look for the delimiter has consumed the header line, so the row reader must begin again
  // behind the mark.
  if (!reader->Seek(start)) return;
  CsvRowReader rows(*reader, delimiter);
  CsvRow row;
  fields.Clear();
  while (rows.Next(row, &fields) && row.empty) {
  }
  if (row.fieldCount == 0 || row.unterminated || reader->Failed()) return;
  headerUtf8 = true;
  for (int k = 0; k < fields.Count(); ++k) {
    columnNames.emplace_back(fields.Field(k));
    headerUtf8 = headerUtf8 && unicode_words::IsValidUtf8(columnNames.back());
  }
  headerEnd = row.end;
  // Count starts a new row reader at headerEnd; this lets its line numbers go on from the header,
  // which may itself span several lines.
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
  // std::unique drops only neighbouring duplicates, so the sort must come first: of 3, 1, 3, 9
  // with four columns, 9 is dropped, then 1, 3, 3 becomes 1, 3.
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
  CsvUtf8Check utf8;
  for (CsvRow row; rows.NextInto(row, utf8);) {
    if (row.unterminated) {
      unterminatedLine = row.openQuoteLine;
      return false;
    }
    if (row.empty) continue;
    // The increment runs only for a row whose field count differs, and yields 0 just once, so the
    // line kept is the first such row's.
    if (row.fieldCount != headerFields && raggedRows++ == 0) firstRaggedLine = row.line;
    ++addressCount;
    if (progress) {
      progress->Counted();
      if (addressCount % kYieldEvery == 0) progress->Yield();
    }
  }
  // A read error can end the loop as the end of the list does; Failed() tells the two apart.
  if (reader->Failed() || !reader->Seek(headerEnd)) return false;
  fieldsUtf8 = headerUtf8 && utf8.Valid();
  stamped = reader->Stamp(countedStamp);
  return true;
}

bool CsvAddressSource::UseAlphabet(WordAlphabet alphabet) {
  // fieldsUtf8 is set by Count, so before a count this chooses the byte rule.
  readsUtf8 = alphabet == WordAlphabet::kUnicode && fieldsUtf8;
  return true;
}

bool CsvAddressSource::StillAsCounted() const {
  if (!stamped) return true;
  FileStamp now;
  // A stamp that can no longer be taken counts as a change.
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
  // `first` serves only to number the rows; the place comes from nextBlockPosition, so blocks must
  // be asked for in file order without gaps.
  blockFirst = first;
  rowStarts.clear();
  rowEnds.clear();
  // A negative count, cast to an unsigned size, would ask for an enormous reserve.
  rowStarts.reserve(static_cast<std::size_t>(std::max(count, 0)));
  rowEnds.reserve(static_cast<std::size_t>(std::max(count, 0)));
  return true;
}

template <class Sink>
bool CsvAddressSource::NextAddressRow(CsvRow& row, Sink& sink) {
  CsvRowReader rows(*reader, delimiter);
  while (rows.NextInto(row, sink)) {
    if (!row.empty) return true;
  }
  return false;
}

// The block is read in order: row `index` is the next one that is not empty.
bool CsvAddressSource::FetchWords(std::int32_t index, WordCollector& words, int& wordCount) {
  if (!headerRead || static_cast<std::size_t>(index) != rowStarts.size()) return false;
  // FetchText may have moved the reader since the last row, so the place is set anew each time.
  if (!reader->Seek(nextBlockPosition)) return false;
  CsvRow row;
  CsvWordSink rowWords(selectedColumns, readsUtf8, words, index);
  if (!NextAddressRow(row, rowWords)) return false;
  rowStarts.push_back(row.start);
  rowEnds.push_back(row.end);
  nextBlockPosition = row.end;
  wordCount = rowWords.Counted();
  return true;
}

bool CsvAddressSource::ReadRowAt(std::int32_t index, CsvFields& into) {
  if (!headerRead || index < 0 || static_cast<std::size_t>(index) >= rowStarts.size()) {
    return false;
  }
  CsvRow row;
  return reader->Seek(rowStarts[static_cast<std::size_t>(index)]) && NextAddressRow(row, into);
}

// Needs `fields` filled by ReadRowAt beforehand.
void CsvAddressSource::AppendSelectedText(std::string& text) const {
  const CharTable& classes = CharClassesOf(readsUtf8);
  for (const int column : selectedColumns) AppendDisplayField(fields.Field(column), classes, text);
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
  // Counts data rows that are not empty: with blockFirst 400, index 2 gives 403.
  return static_cast<long>(blockFirst + index + 1);
}
