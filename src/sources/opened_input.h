#pragma once

// The input of a run as both front ends open it: a dBase table, a CSV list or a text list (a
// table told by the file's first bytes, a CSV list by its name or the user's word), opened, its
// fields chosen and sorted where it is a table, and counted. It owns everything the address source
// needs: the table, its sort index and the source over it, or the text list's source and its
// reader. What the user is to be told along the way is kept as messages, which the window shows as
// boxes and the batch prints as lines; the front ends keep only their dialogs and command-line
// rules.

#include <memory>
#include <string>
#include <vector>

#include "engine/matching_rules.h"

#include "engine/option_kinds.h"
#include "sources/db_file.h"

class AddressSource;
class CsvAddressSource;
class CountProgress;
class DbfAddressSource;
class LookupIndex;
class SortObserver;
class TextAddressSource;

enum class InputForm { kText, kTable, kCsv };

// kNotice is told for information only; the others as an error or a warning.
enum class InputMessageKind { kError, kWarning, kNotice };

struct InputMessage {
  InputMessageKind kind;
  std::string caption;
  std::string text;
  bool operator==(const InputMessage&) const = default;
};

enum class CountOutcome {
  kCounted,
  kTooFew,      // fewer than two addresses: nothing to search
  kUnreadable,  // the text list could not be read whole; its count is not one
};

// A table holds at most this many fields that the field dialog can offer.
inline constexpr int kMostFields = 64;

class OpenedInput {
 public:
  // What the file's first bytes make it, else its name: *.csv and *.tsv, in any case, are CSV
  // lists. A file that cannot be read is left to the text list's opening, which tells the user so.
  static InputForm FormOf(const std::string& path);
  // Whether the name ends in .csv or .tsv, in any case.
  static bool IsCsvName(const std::string& path);
  // What the automatic names of a list's output and dup files end in: a CSV list's own
  // extension (.csv or .tsv, as spelled), ".csv" for one of another name, else nothing.
  static std::string ResultExtension(const std::string& path, InputForm form);

  // How a file is opened: a table for writing too unless `tableAccess` says otherwise (a run
  // that marks no record); a CSV list with `csvDelimiter` between its fields, or its header's
  // for 0.
  struct Options {
    DbAccess tableAccess = DbAccess::kReadWrite;
    char csvDelimiter = 0;
  };
  // Opens the file in that form. A CSV list without a header is refused. A table that is
  // refused (damaged, of another version, without fields) or a text list that cannot be opened
  // leaves nothing open, the reason told; a table with records missing from the end of its file
  // is opened, and that is warned of.
  OpenedInput(const std::string& path, InputForm form, Options options);
  OpenedInput(const std::string& path, InputForm form) : OpenedInput(path, form, Options{}) {}
  ~OpenedInput();
  OpenedInput(const OpenedInput&) = delete;
  OpenedInput& operator=(const OpenedInput&) = delete;

  bool Opened() const { return tableSource != nullptr || text != nullptr || csv != nullptr; }

  // The field choice is for an opened table or CSV list (its columns), the sort for a table.
  //
  // The choice of a table's fields by name. UnknownField gives the first of the names that is
  // no field of the table, or "" when every one is. SelectFields makes the named fields the
  // ones compared when there are names and every one is a field; false, the choice left as
  // it was, otherwise. SelectFirstFields compares the first kMostFields fields.
  std::string UnknownField(const std::vector<std::string>& names) const;
  bool SelectFields(const std::vector<std::string>& names);
  void SelectFirstFields();

  // A table of kSortRecordLimit records or more is not sorted: false, and that is told.
  bool Sortable();
  // Sorts the table by the named fields (see TableSort), unless it is too big; the observer is
  // told of the progress and the failures. A sort the user interrupts leaves the table in file
  // order.
  void Sort(const std::vector<std::string>& names, SortObserver& observer, const int* interrupted);

  // Counts the addresses: a text list's in the layout given, each one counted told to the
  // progress (which may be null); a table's are its records, a CSV list's its rows that are not
  // empty (rows of another length than the header are warned of, a quote never closed told). A list
  // with many non-text bytes is warned of; a list that cannot be read whole, or fewer than two
  // addresses, is told.
  CountOutcome Count(SizeStatusType layout, int linesPerAddress, CountProgress* progress);
  // The alphabet the count reads the input under (the run's MatchingRules::alphabet): under
  // WordAlphabet::kUnicode a text list or table of valid UTF-8 is read as UTF-8 and earns no
  // non-text warning. A run under another alphabet than the count's counts again.
  void SetWordAlphabet(WordAlphabet alphabet) { wordAlphabet = alphabet; }

  // What is to be told since the last call, in order.
  std::vector<InputMessage> TakeMessages();

  // Whether the file is still the one that was counted (a table: opened), asked once more
  // after the last block: a list or a table cut short, rewritten or replaced while that block
  // was searched and written would give incomplete results. True when nothing is open.
  bool StillAsCounted() const;

  // Only for an opened input: the text list's source or the table's.
  AddressSource& Source();
  // The parts of the input, null where it has none.
  DbFile* Table() const { return table.get(); }
  DbfAddressSource* TableSource() const { return tableSource.get(); }
  LookupIndex* SortIndex() const { return sortIndex.get(); }
  TextAddressSource* Text() const { return text.get(); }
  CsvAddressSource* Csv() const { return csv.get(); }

 private:
  void OpenTable(const std::string& path, DbAccess access);
  void OpenText(const std::string& path);
  void OpenCsv(const std::string& path, char delimiter);
  bool CountCsv(CountProgress* progress);
  // The column or field names of a table or a CSV list, and the index of one (-1: none).
  int FieldIndex(const std::string& name) const;
  int FieldCount() const;
  void Tell(InputMessageKind kind, std::string line);
  void TellError(int textId);

  // The table outlives its sort index and its source, which go first.
  std::unique_ptr<DbFile> table;
  std::unique_ptr<LookupIndex> sortIndex;
  std::unique_ptr<DbfAddressSource> tableSource;
  std::unique_ptr<TextAddressSource> text;
  std::unique_ptr<CsvAddressSource> csv;
  WordAlphabet wordAlphabet = WordAlphabet::kAscii;
  std::vector<InputMessage> messages;
};
