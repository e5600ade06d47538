#pragma once

// The output, dup and log files of a run, for both front ends: their names (the automatic
// KORMIDEX.OUT, KORMIDEX.LOG and KORMIDEX.DUP in a folder, KORMIDEX.OUT.DBF and KORMIDEX.DUP.DBF
// where the output and dup files are result tables, or names chosen), the checks that
// keep a result from being the input or another result file, and their opening and closing:
// text files through a TextWriter, or in the table form the output and dup files as the input
// table's result tables (ResultTables).
//
// Written in place, a file is created when it is opened (the window, which opens each file when
// it is chosen and keeps the result tables open from one run to the next). Replacing, each file
// is written under a temporary name beside it and put in place by Commit once the run has
// completed (the batch), all files together, so that a run that does not complete, or a commit
// that fails, leaves every file as it was.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "results/file_replacement.h"
#include "results/result_file.h"
#include "results/result_tables.h"

class DbFile;

enum class ResultKind { kOutput, kLog, kDups };
inline constexpr ResultKind kResultKinds[] = {ResultKind::kOutput, ResultKind::kLog,
                                              ResultKind::kDups};

enum class ResultWriting { kInPlace, kReplacing };

// What the output and dup files are: text files, or (a table's run in the table form) result
// tables, whose automatic names end in .DBF so that other programs take them for tables.
enum class ResultForm { kText, kTables };

// Whether a file could be made, and if not the system's reason (an errno value).
struct ResultOpening {
  int error = 0;
  explicit operator bool() const { return error == 0; }
};

// What a name check does with a file whose name clashes: the window gives it up (later checks
// see it so), the batch only reports it (and refuses to run).
enum class NameClashRule { kDisableTheFile, kReportOnly };

class ResultSet {
 public:
  explicit ResultSet(ResultWriting writing = ResultWriting::kInPlace);
  ~ResultSet();
  ResultSet(const ResultSet&) = delete;
  ResultSet& operator=(const ResultSet&) = delete;

  ResultFile& File(ResultKind kind);
  const ResultFile& File(ResultKind kind) const;
  // KORMIDEX.OUT, KORMIDEX.LOG or KORMIDEX.DUP; KORMIDEX.OUT.DBF and KORMIDEX.DUP.DBF for
  // result tables (the log is always text).
  static const char* AutomaticName(ResultKind kind, ResultForm form = ResultForm::kText);
  // The string id of the message that the file of a kind cannot be opened, followed by its name.
  static int CannotOpenMessage(ResultKind kind);
  // Every file whose name is the automatic one gets it in `folder`, in the form last set; a
  // chosen name stays.
  void NameInFolder(const std::string& folder);
  // The form of the output and dup files: the automatic names follow it in the folder last
  // named.
  void SetForm(ResultForm newForm);
  ResultForm Form() const { return form; }
  // What the automatic names of the output and dup files end in, such as ".csv" for a CSV list
  // (KORMIDEX.OUT.csv), so that a spreadsheet opens them; "" for none. A file of the automatic
  // name gets the new one in the folder it is in.
  void SetListExtension(const std::string& extension);
  const std::string& ListExtension() const { return listExtension; }

  // Compares each enabled file with the input and then with the other enabled files (the log
  // and the dup file give way to the output, the dup file to the log), as the same file where
  // it exists, or as the same name in the same folder where it does not (SameFile). Each clash
  // is handed to `clash` with the string id of its message and the two names (the file that
  // gives way first), after the rule has been applied to it. The number of clashes.
  using ClashReport =
      std::function<void(int message, const std::string& name, const std::string& other)>;
  int CheckNames(const std::string& inputName, NameClashRule rule, const ClashReport& clash);

  // Whether the file of a kind is open for writing: in the table form the output and dup
  // files are result tables.
  bool IsOpen(ResultKind kind, bool tableForm) const;
  // Creates (or truncates) the file of a kind under its name, or replacing under a temporary
  // name beside it: a result table of `table` for the output and dup files where a table is
  // given, else a text file. The system's reason when it cannot be made.
  ResultOpening Open(ResultKind kind, const DbFile* table);
  // Closes the text file of a kind; false when a write to it failed, now or before. True for
  // one that is not open.
  bool CloseText(ResultKind kind);
  // Closes the result tables that are open; false when a write to either failed.
  bool CloseTables();
  ResultTables& Tables() { return tables; }
  const ResultTables& Tables() const { return tables; }

  // Why the file of a kind could not be opened replacing (kNone when it could, or in place).
  ReplacementRefusal RefusalOf(ResultKind kind) const;

  // Replacing: puts every file written in the place of the file of its name, all of them or
  // none (replacement_set.h): over the files of those names only with `replaceExisting`, else
  // only where no file has the name. The name of the file that could not be put in place
  // (kFailed) or whose name was taken (kExists) is handed to `notPlaced`; every name is then
  // as it was before.
  PlaceOutcome Commit(bool replaceExisting,
                      const std::function<void(const std::string& name)>& notPlaced);

  // The file of a kind is enabled and writes into `into`: a block's results kept in memory.
  void WriteIntoMemory(ResultKind kind, std::string& into);

 private:
  static std::size_t SlotOf(ResultKind kind) { return static_cast<std::size_t>(kind); }

  std::string AutomaticNameOf(ResultKind kind) const;
  void RenameAutomaticFiles();

  ResultWriting writing;
  ResultForm form = ResultForm::kText;
  std::string automaticFolder;  // where the automatic names were last put
  std::string listExtension;
  std::array<ResultFile, 3> files;
  ResultTables tables;
  // Where each file is written until the run has completed (replacing only).
  std::array<std::unique_ptr<FileReplacement>, 3> replacements;
};
