#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/address_source.h"

class DbFile;
class LookupIndex;

// What the user allows a table run to do with deletion marks, as the dBase options dialog
// holds them.
struct DbfDeletionOptions {
  bool allowDeleted = false;      // records marked deleted take part in the comparison
  bool allowUndelete = false;     // keeping a record marked deleted clears its mark
  bool deleteDuplicates = false;  // removed records are marked deleted (MarkingSink)
};

// A dBase table as the finder's source: every record is one address, made of all its fields
// (what is shown and written) or of the fields selected for comparison (whose words are
// indexed). Records are read afresh at every fetch through the table's buffer; nothing of an
// address is kept between fetches.
//
// An address's text is its fields' bytes, each followed by one line feed. In the display text a
// non-text byte, NUL included, is a space, so that padding never ends or garbles an address; the
// result text is every field exactly as stored, so that a text output of a table of F fields is
// a list of F lines per address. A record marked deleted takes no part unless deleted records
// are allowed: it has no words and no text, so it is never found as a duplicate. It is still
// counted and still has a record number, as every record the table holds whole does.
//
// The position of an address in the run (from 1: block start + index + 1) becomes its record
// number through a lookup, the identity unless one is given. A sorted table's order comes from
// its sort index instead: each block loads its slice of the index, and the block-relative index
// of an address is its entry in that slice.
class DbfAddressSource : public AddressSource {
 public:
  using RecordLookup = std::function<std::int64_t(std::int64_t position)>;

  // The table outlives the source. Every field is selected until SetSelectedFields.
  explicit DbfAddressSource(DbFile& table);

  void SetDeletionOptions(const DbfDeletionOptions& options) { deletionOptions = options; }
  const DbfDeletionOptions& DeletionOptions() const { return deletionOptions; }

  // The fields compared, as indexes of the table's fields (from 0). They are joined in the
  // table's field order whatever order they come in, each once; an index that names no field
  // is dropped.
  void SetSelectedFields(std::vector<int> indexes);
  const std::vector<int>& SelectedFields() const { return selectedFields; }

  // An empty lookup is the identity.
  void SetRecordLookup(RecordLookup lookup) { recordLookup = std::move(lookup); }
  // The table's sort index, which outlives the source; null for none. While it is sorted it
  // decides the record of every position.
  void SetSortIndex(LookupIndex* index) { sortIndex = index; }

  // The counting pass: every record the table holds whole, deleted or not; 1, also without an
  // open table (then 0 addresses).
  int DbfCountAdrs();
  // The address of the block's record `index`, as the text source's FetchAddr gives one: with
  // `words` its words are entered under `index` and `wordCount` is set to its distinct words
  // that are not excluded (else to 0); with `text` its display text is gathered, line feeds as
  // CR LF unless `rawLineEnds`. 0, with no words and no text, when the record cannot be read.
  int DbfFetchAddr(WordCollector* words, std::int32_t index, int* wordCount, std::string* text,
                   int rawLineEnds, DbfFetchMode mode);
  // Appends the record's fields of that mode, exactly as stored, each followed by a line feed;
  // nothing for a record marked deleted unless deleted records are allowed. 0 when the record
  // cannot be read. With `trimBlanks` the blanks that end a field are left out: they separate
  // no more words than the line feed behind them, so the words stay the same.
  int DbfGetAdr(std::string& buffer, std::int32_t index, DbfFetchMode mode,
                bool trimBlanks = false);
  // The number of fields (0 without an open table) and, when there are any, their names in
  // field order appended to `names`.
  void GetColInfo(int* count, std::vector<std::string>* names) const;

  std::int32_t AddressCount() const override { return addressCount; }
  bool StartRun() override;
  bool BeginBlock(std::int64_t first, std::int32_t count) override;
  bool FetchWords(std::int32_t index, WordCollector& words, int& wordCount) override;
  bool FetchText(std::int32_t index, DbfFetchMode mode, std::string& text) override;
  bool FetchResultText(std::int32_t index, std::string& text) override;
  long RecordNumber(std::int32_t index) const override;
  bool HasFields() const override { return true; }
  bool IsDeleted(std::int32_t index) override;
  // Asked when the input failed: the table was no longer as opened (DbFile::StillAsOpened)
  // when a block began, or is not by now.
  bool InputChanged() const override;
  // Under WordAlphabet::kUnicode every record is read once to see whether the table is UTF-8;
  // a table that is is read as UTF-8 (the answer is kept for the table).
  bool UseAlphabet(WordAlphabet alphabet) override;
  bool ReadsUtf8() const override { return readsUtf8; }
  // Clears the mark in the table at once, when undeleting is allowed and the record has one.
  void Undelete(std::int32_t index) override;
  // The marks cleared so in the table since the run started.
  long UndeletedCount() const { return undeleted; }

  DbFile& Table() { return table; }
  const DbFile& Table() const { return table; }

 private:
  const std::vector<int>& FieldsOf(DbfFetchMode mode) const;

  DbFile& table;
  DbfDeletionOptions deletionOptions;
  std::vector<int> allFields;
  std::vector<int> selectedFields;
  RecordLookup recordLookup;
  LookupIndex* sortIndex = nullptr;
  std::int32_t addressCount = 0;
  std::int64_t blockFirst = 0;
  long undeleted = 0;
  bool changed = false;
  void AppendDisplayText(std::string& text, int rawLineEnds) const;

  bool IsUtf8Table();

  bool readsUtf8 = false;
  int tableIsUtf8 = -1;  // 1 or 0 once every record was read for it, -1 before
  std::string record;    // the record being read, as stored
  std::string assembly;  // its fields of one mode
};
