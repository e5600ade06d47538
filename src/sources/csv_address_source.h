#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/address_source.h"
#include "sources/csv_rows.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"

// A CSV list as the finder's source. Its first row is the header, which names the columns;
// every other row that is not empty is one address, numbered from 1. A UTF-8 byte-order mark
// in front of the header is skipped, and the delimiter is the header's (DetectCsvDelimiter)
// unless one is given.
//
// An address is made of the selected columns' fields, unquoted, in file order, each followed by
// a line feed: their words are compared, and they are what the review dialog and the log show
// (line breaks inside a field as line feeds, non-text bytes as blanks). A row with fewer fields
// than the header has empty ones; the fields beyond the header's are never compared. The result
// text of an address is its row exactly as it stands, from its first byte to behind its line
// end, and the result files start with the header row as it stands (HeaderBytes), the mark in
// front of it included, so that they are CSV lists of the same columns.
class CsvAddressSource : public AddressSource {
 public:
  // Reads the header; Failed() when the file has none (it is empty) or its header cannot be
  // read whole. `delimiter` 0: the header's.
  CsvAddressSource(std::unique_ptr<TextReader> reader, char delimiter);
  ~CsvAddressSource() override;

  bool HeaderRead() const { return headerRead; }
  char Delimiter() const { return delimiter; }
  const std::vector<std::string>& ColumnNames() const { return columnNames; }
  // The bytes in front of the first data row: the mark, the header row and its line end.
  bool HeaderBytes(std::string& bytes);

  // The columns compared, as indexes from 0; they are taken in file order, each once, and an
  // index that names no column is dropped. DefaultColumns until set.
  void SetSelectedColumns(std::vector<int> columns);
  const std::vector<int>& SelectedColumns() const { return selectedColumns; }

  // The counting pass: every row that is not empty. False when the file cannot be read whole or
  // ends inside a quoted field (UnterminatedQuoteLine names the line its quote opened on).
  bool Count(CountProgress* progress);
  std::int64_t UnterminatedQuoteLine() const { return unterminatedLine; }
  // Rows with another number of fields than the header, and the line the first starts on.
  std::int64_t RaggedRows() const { return raggedRows; }
  std::int64_t FirstRaggedLine() const { return firstRaggedLine; }

  // Under WordAlphabet::kUnicode a list whose fields (header and rows) the count found to be
  // UTF-8 is read as UTF-8: words of any script, folded, and characters shown as written. Any
  // other list, and any list under the byte rule, keeps the byte rule.
  bool UseAlphabet(WordAlphabet alphabet) override;
  bool ReadsUtf8() const override { return readsUtf8; }
  bool FieldsAreUtf8() const { return fieldsUtf8; }

  std::int32_t AddressCount() const override { return addressCount; }
  bool StartRun() override;
  bool BeginBlock(std::int64_t first, std::int32_t count) override;
  bool FetchWords(std::int32_t index, WordCollector& words, int& wordCount) override;
  bool FetchText(std::int32_t index, DbfFetchMode mode, std::string& text) override;
  bool FetchResultText(std::int32_t index, std::string& text) override;
  long RecordNumber(std::int32_t index) const override;
  bool InputChanged() const override { return changed; }

  // Whether the file is still the one that was counted (true when it never was).
  bool StillAsCounted() const;
  const std::string& Path() const { return path; }

 private:
  void ReadHeader(char given);
  // Reads the next row that is not empty from where the reader stands; false at the end.
  // The row's fields go to `sink` (CsvNoFields).
  template <class Sink>
  bool NextAddressRow(CsvRow& row, Sink& sink);
  bool ReadRowAt(std::int32_t index, CsvFields& fields);
  void AppendSelectedText(std::string& text) const;

  std::unique_ptr<TextReader> reader;
  std::string path;
  char delimiter = ',';
  bool headerRead = false;
  bool headerUtf8 = false;
  bool fieldsUtf8 = false;  // as the count found
  bool readsUtf8 = false;
  std::vector<std::string> columnNames;
  std::vector<int> selectedColumns;
  std::int64_t headerEnd = 0;
  std::int64_t firstDataLine = 2;
  std::int32_t addressCount = 0;
  std::int64_t raggedRows = 0;
  std::int64_t firstRaggedLine = 0;
  std::int64_t unterminatedLine = 0;
  std::int64_t blockFirst = 0;
  std::int64_t nextBlockPosition = 0;
  // The current block's rows read so far: where each starts and ends.
  std::vector<std::int64_t> rowStarts;
  std::vector<std::int64_t> rowEnds;
  CsvFields fields;
  FileStamp countedStamp;
  bool stamped = false;
  bool changed = false;
};
