#pragma once

// The rows of a CSV list as a small state machine over the bytes as stored: fields quoted with
// '"' may hold the delimiter, "" for a quote and line breaks; lines end in CR LF, LF or CR. Each
// row is read with its exact place in the file (from its first byte to behind its line end), so
// that a result file can hold it exactly as it stands, and its fields are given unquoted. A quote
// that is not the first byte of a field is an ordinary byte, and so is whatever follows the
// closing quote of a field up to the next delimiter, as spreadsheets read them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sources/text_reader.h"

// The delimiters a header is tried for, in the order a tie goes.
inline constexpr char kCsvDelimiters[] = {',', ';', '\t', '|'};

struct CsvRow {
  std::int64_t start = 0;  // the file position of its first byte
  std::int64_t end = 0;    // behind its line end, or the end of the file
  std::int64_t line = 0;   // the line of the file it starts on, from 1
  int fieldCount = 0;      // 0 for an empty row
  bool empty = false;      // nothing but its line end
  // The file ended inside a quoted field, which opened on this line.
  bool unterminated = false;
  std::int64_t openQuoteLine = 0;
};

// A row's fields, unquoted: their bytes one after the other and where each ends, kept from one
// row to the next so that reading a row allocates nothing once the longest has been read.
class CsvFields {
 public:
  void StartRow() { Clear(); }
  void Clear() {
    bytes.clear();
    ends.clear();
  }
  void Add(char byte) { bytes.push_back(byte); }
  void EndField() { ends.push_back(bytes.size()); }
  int Count() const { return static_cast<int>(ends.size()); }
  std::string_view Field(int index) const {
    if (index < 0 || index >= Count()) return {};
    const std::size_t from = index == 0 ? 0 : ends[static_cast<std::size_t>(index) - 1];
    return std::string_view(bytes).substr(from, ends[static_cast<std::size_t>(index)] - from);
  }

 private:
  std::string bytes;
  std::vector<std::size_t> ends;
};

// What a row's fields are given to when they are only looked at, not kept: each one's bytes,
// unquoted, as the reader meets them (CsvFields is one). The row reader is a template over it,
// so that a field's bytes can go straight into what reads them.
struct CsvNoFields {
  void StartRow() {}
  void Add(char) {}
  void EndField() {}
};

class CsvRowReader {
 public:
  // The reader outlives this one. Lines are counted from `line` on at the reader's position.
  CsvRowReader(TextReader& reader, char delimiter, std::int64_t line = 1)
      : reader(reader), delimiter(delimiter), line(line) {}

  // Reads the row that starts where the reader stands, its fields into `fields` where given,
  // and leaves the reader at the start of the next. False when no byte is left.
  bool Next(CsvRow& row, CsvFields* fields);
  // The same, the fields given to `sink` (see CsvNoFields) as they are read.
  template <class Sink>
  bool NextInto(CsvRow& row, Sink& sink);
  // The line the next row starts on.
  std::int64_t Line() const { return line; }
  void SetLine(std::int64_t next) { line = next; }

 private:
  // Counts a line end, a CR LF once.
  void CountLineEnd(int byte);

  TextReader& reader;
  char delimiter;
  std::int64_t line;
};

// The delimiter of a header line: the one of kCsvDelimiters that stands most often outside
// quotes, the earlier on a tie; a comma when none does (a list of one column).
char DetectCsvDelimiter(std::string_view headerLine);

// Skips a UTF-8 byte-order mark at the reader's position; true when there was one.
bool SkipByteOrderMark(TextReader& reader);

template <class Sink>
bool CsvRowReader::NextInto(CsvRow& row, Sink& sink) {
  enum class State { kFieldStart, kPlain, kQuoted, kAfterQuote };
  row = CsvRow{};
  row.start = reader.Tell();
  row.line = line;
  sink.StartRow();
  State state = State::kFieldStart;
  const auto endField = [&row, &sink] {
    ++row.fieldCount;
    sink.EndField();
  };
  for (bool first = true;; first = false) {
    const int byte = reader.NextRawByte();
    if (byte == TextReader::kEnd) {
      if (first) return false;
      row.unterminated = state == State::kQuoted;
      endField();
      break;
    }
    if (state == State::kQuoted) {
      if (byte == '"') {
        state = State::kAfterQuote;
        continue;
      }
      if (byte == '\n' || byte == '\r') CountLineEnd(byte);
      sink.Add(static_cast<char>(byte));
      continue;
    }
    if (state == State::kAfterQuote && byte == '"') {
      sink.Add('"');
      state = State::kQuoted;
      continue;
    }
    if (byte == delimiter) {
      endField();
      state = State::kFieldStart;
      continue;
    }
    if (byte == '\n' || byte == '\r') {
      ++line;
      if (byte == '\r' && reader.PeekRawByte() == '\n') reader.NextRawByte();
      row.empty = first;
      if (!first) endField();
      break;
    }
    if (byte == '"' && state == State::kFieldStart) {
      state = State::kQuoted;
      row.openQuoteLine = line;
      continue;
    }
    sink.Add(static_cast<char>(byte));
    state = State::kPlain;
  }
  row.end = reader.Tell();
  return true;
}
