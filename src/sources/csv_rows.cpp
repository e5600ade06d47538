#include "sources/csv_rows.h"

#include <array>
#include <string_view>

#include "sources/text_reader.h"

namespace {

enum class State { kFieldStart, kPlain, kQuoted, kAfterQuote };

}  // namespace

void CsvRowReader::CountLineEnd(int byte) {
  if (byte == '\n' || reader.PeekRawByte() != '\n') ++line;
}

bool CsvRowReader::Next(CsvRow& row, CsvFields* fields) {
  row = CsvRow{};
  row.start = reader.Tell();
  row.line = line;
  if (fields) fields->Clear();
  State state = State::kFieldStart;
  const auto endField = [&row, fields] {
    ++row.fieldCount;
    if (fields) fields->EndField();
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
      if (fields) fields->Add(static_cast<char>(byte));
      continue;
    }
    if (state == State::kAfterQuote && byte == '"') {
      if (fields) fields->Add('"');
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
    if (fields) fields->Add(static_cast<char>(byte));
    state = State::kPlain;
  }
  row.end = reader.Tell();
  return true;
}

char DetectCsvDelimiter(std::string_view headerLine) {
  std::array<int, sizeof kCsvDelimiters> counts{};
  bool quoted = false;
  for (const char byte : headerLine) {
    if (byte == '"') quoted = !quoted;
    if (quoted) continue;
    for (std::size_t k = 0; k < counts.size(); ++k) counts[k] += byte == kCsvDelimiters[k];
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < counts.size(); ++k) {
    if (counts[k] > counts[best]) best = k;
  }
  return kCsvDelimiters[best];
}

bool SkipByteOrderMark(TextReader& reader) {
  static constexpr unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
  const std::int64_t start = reader.Tell();
  for (const unsigned char expected : kMark) {
    if (reader.NextRawByte() != expected) {
      reader.Seek(start);
      return false;
    }
  }
  return true;
}
