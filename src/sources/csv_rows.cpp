/*
 * Finds out how a CSV file is written, its byte-order mark and its delimiter, and counts lines for
 * the row reader.
 */
#include "sources/csv_rows.h"

#include <array>
#include <string_view>

#include "sources/text_reader.h"

void CsvRowReader::CountLineEnd(int byte) {
  // The CR of a CR LF is not counted, as its LF will be; a lone CR is.
  if (byte == '\n' || reader.PeekRawByte() != '\n') ++line;
}

bool CsvRowReader::Next(CsvRow& row, CsvFields* fields) {
  if (fields) return NextInto(row, *fields);
  CsvNoFields none;
  return NextInto(row, none);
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
    // Only a strictly higher count wins, so a tie, or a header with no delimiter at all, keeps the
    // earliest candidate.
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
