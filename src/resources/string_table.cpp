// The numbered string table: message texts, captions and the printf formats of the log lines.
// Numbers that never had a text are simply absent.

#include <map>
#include <string>

#include "resources/string_ids.h"
#include "resources/strings.h"

namespace res {
namespace {

using StringTable = std::map<int, std::string>;

// Builds the whole table by value; Strings() calls it once and keeps the result. The map sorts by
// number, so entries may stand in any order here. A number listed twice raises no error: the map
// keeps the first entry and drops the later one, so a changed text in a second entry would never
// show. A constant in string_ids.h without an entry here compiles too, and String() then returns
// an empty text for it. The entries cover 10000 to 10047 and 10100 to 10144.
StringTable MakeStringTable() {
  // Texts with % marks are printf formats, so the number, order and types of their arguments must
  // match: kStrTableRecordsMissing takes three long long values, such as 1000, 990 and 10, while
  // the log lines take a long. Many others are pieces to be joined, and their outer spaces and
  // line breaks belong to the text: " duplicates found.\n" expects a count before it, and
  // kStrPartialResults ends in a comma because the lines naming the result files continue it.
  // kStrLogEntryRule is computed, 50 equals signs and a line break, 51 characters in all. The
  // 100,000 in kStrSortRecordLimit is only wording; editing it moves no limit.
  return {
      {kStrCannotOpenTable, "Can Not Open File"},
      {kStrErrorDeletingRecord, "Error Deleting Record "},
      {kStrSortRecordLimit,
       "Kormidex 2.0 can only sort files with fewer than 100,000 records.  You may still "
       "process the file without sorting."},
      {kStrCaptionKormidex, "Kormidex"},
      {kStrTooLargeToSort,
       "This table is too large to sort with the memory available.  Processing continues with "
       "the table unsorted."},
      {kStrCaptionKormidexWarning, "Kormidex Warning"},
      {kStrCannotOpenKdxFile, "Unable to open KDX File"},
      {kStrCaptionDbError, "DB Error"},
      {kStrCannotMerge, "Unable to perform Merge"},
      {kStrCaptionSortingError, "Sorting Error"},
      {kStrCannotOpenRunFile, "Unable to open file"},
      {kStrOptionsOutOfRange,
       "Values out of range in the options file %s were replaced by their defaults: %s."},
      {kStrInputChanged, "The input file changed during the run; the results are incomplete."},
      {kStrOutOfMemory, "Kormidex ran out of memory; the run was stopped."},
      {kStrNotARegularFile, " is not a regular file; only a regular file can be opened as input."},
      {kStrCannotCreateFile, "Cannot create %s: %s in %s."},
      {kStrRunNotStarted,
       "\n\nThe search was not started.  Choose a folder you may write in with Change, or make "
       "this one writable."},
      {kStrRunGoesOnWithout, "\n\nThe search runs without the files that cannot be created."},
      {kStrCaptionSearchStopped, "Kormidex:  Search Stopped"},
      {kStrPartialResults,
       "The search stopped before its end: the results of %ld of the %ld addresses were "
       "written,"},
      {kStrPartialKeptIn, "\n  the kept addresses to "},
      {kStrPartialRemovedIn, "\n  the removed addresses to "},
      {kStrPartialLogIn, "\n  the log to "},
      {kStrPartialResultsAdvice,
       "\n\nThese files are incomplete.  Run the search again for complete results."},
      {kStrMarksChanged, "The input table %s was changed (deletion marks set: %ld, cleared: %ld)."},
      {kStrFileAndReason, "\n\n%s: %s."},
      {kStrNoFieldsInTable, "No Fields in DBF File"},
      {kStrOtherTableVersion, " is a table of another dBase version: "},
      {kStrSaveAsDbase3, ".  Save it as a dBase III table and open that."},
      {kStrDamagedTableHeader,
       " cannot be read: its header is damaged (its record length is shorter than its fields)."},
      {kStrTableRecordsMissing,
       "The table says %lld records but holds %lld; the %lld missing records are left out."},
      {kStrCannotOpenSaveFile, "Cannot Open Save File: "},
      {kStrCannotOpenDupFile, "Cannot Open Dup File: "},
      {kStrReplaceExistingFile, "\nThis file already exists.\n\nReplace existing file?"},
      {kStrErrorWritingFile, "Error writing to file "},
      {kStrTableNotSupported,
       "This file is a dBase table. Reading dBase tables is not supported yet.\n\n"
       "Please open a text address file instead."},
      {kStrCannotOpenOptionsFile, "Cannot open file KORMIDEX.CFG"},
      {kStrCaptionSaveOptions, "Save Options to File"},
      {kStrCaptionLoadOptions, "Load Options from File"},
      {kStrResetOptionsQuestion,
       "Are you sure you want to reset all options to their default values?"},
      {kStrCaptionResetOptions, "Reset Options?"},
      {kStrProgramNotFound, "Cannot start "},
      {kStrProgramNotFoundEnd, ": there is no such program."},
      {kStrInstallXdgUtils,
       "\n\nxdg-open comes with the package xdg-utils.  Install xdg-utils, or enter the command "
       "line of another viewer or editor."},
      {kStrCheckProgramName,
       "\n\nCheck the program's name, or choose the viewer or editor with Browse."},
      {kStrSearchComplete, "Search Complete.  "},
      {kStrDuplicatesFound, " duplicates found.\n"},
      {kStrDuplicateFound, " duplicate found.\n"},
      {kStrOutputStoredIn, "\nThe filtered output is stored in "},
      {kStrLogStoredIn, "\nThe log file is stored in "},
      {kStrViewLogNow, "\nDo you want to view the log now?"},
      {kStrNoDuplicatesFound, "No Duplicates Found!"},
      {kStrCaptionSearchCompleted, "Kormidex: Search Completed"},
      {kStrNonTextInput,
       "The input file appears to be a non-text file.  If it is in a word processor format, "
       "you need to convert it to a Text-Only ASCII file.\n\n"},
      {kStrNonTextMayContinue,
       "You may still attempt to process the file, but you may get unexpected results."},
      {kStrCaptionWarning, "Kormidex:  Warning"},
      {kStrCaptionError, "Kormidex:  Error"},
      {kStrInputEqualsOutput, "Input file and Output file must be different."},
      {kStrInputEqualsLog, "Input file and Log file must be different."},
      {kStrOutputEqualsLog, "Output file and Log file must be different."},
      {kStrCannotExecuteViewer, "Cannot execute command.  Unable to Display Log File"},
      {kStrNoFieldSelected, "At least one field must be selected."},
      {kStrLostDatabase, "Deletions: Lost Database Connection"},
      {kStrTooFewAddresses, "Not Enough Addresses To Perform a Duplication Check."},
      {kStrAddressLengthTooSmall, "Please enter an address length of 1 or more lines"},
      {kStrExclusionWriteError, "Error writing to file KORMIDEX.EXW"},
      {kStrExclusionReadError, "Error reading file KORMIDEX.EXW"},
      {kStrExclusionOpenError, "Unable to open exclusion words file KORMIDEX.EXW"},
      {kStrSaveExclusionChanges,
       "If you write these changes to disk, they will be used by Kormidex in the future.\n\n"
       "Otherwise, they will be used for this run only.\n\n"
       "Do you want to save them?"},
      {kStrCaptionSelectInput, "Kormidex: Select Input File"},
      {kStrCaptionSaveOutput, "Kormidex: Save To File"},
      {kStrCaptionSaveLog, "Kormidex: Save Log To File"},
      {kStrCaptionSaveChanges, "Kormidex:  Save Changes?"},
      {kStrCaptionInterrupt, "Kormidex:  Interrupt?"},
      {kStrSortInterruptQuestion,
       "Processing interrupted.  If you choose to interrupt, you may still search for "
       "duplicates in the unsorted file.\n\n"
       "  Are you sure you want to interrupt?"},
      {kStrNoDataFileAccess, "Unable to access data file"},
      {kStrLookUpIndexProblem, "Problem Setting LookUp Index"},
      {kStrMatrixRowsNoMemory, "Cannot allocate memory for matrix(A)"},
      {kStrMatrixRowNoMemory, "Cannot allocate memory for matrix(B)"},
      {kStrCannotOpenInput, "Cannot Open File for Input"},
      {kStrCannotOpenLog, "Cannot Open Log File: "},
      {kStrLogHeader, "Kormidex log for file: "},
      {kStrCaptionDuplicateFound, "Kormidex: Duplicate Found"},
      {kStrMatchOnWords, " Match on Words: "},
      {kStrLogEntryRule, std::string(50, '=') + "\n"},
      {kStrLogRemoved, "-------------------- Removed (#%ld) --------------------\n"},
      {kStrLogAlsoRemoved, "     ----------------- and (#%ld) ---------------   \n"},
      {kStrLogKept, "     ---------------- Kept (#%ld) ---------------   \n"},
      {kStrSearchInterruptQuestion, "Search interrupted.  Are you sure?"},
      {kStrCaptionSaveDups, "Kormidex: Save Dups To File"},
      {kStrInputEqualsDup, "Input file and Dup file must be different."},
      {kStrDupEqualsLog, "Dup file and Log file must be different."},
      {kStrOutputEqualsDup, "Output file and Dup file must be different."},
  };
}

// The table is built on the first call, not at program start, so a global object in another source
// file can ask for a text in its constructor whatever the order of initialization. Threads that
// arrive together on the first call wait for a single construction, and the table is const from
// then on. It must be returned by reference: String() hands out references into it, which would
// dangle if this returned a copy.
const StringTable& Strings() {
  static const StringTable table = MakeStringTable();
  return table;
}

}  // namespace

// Looks the number up with find, which leaves the table unchanged on a miss. An unknown number is
// no error: String(10050) returns a reference to the shared empty string, so a wrong id shows up
// as a blank caption or message, not as a failure. That string is static for the same reason as
// the table: the caller gets a reference, which has to outlive the call. References stay valid
// until the statics are destroyed at program exit, so callers need not copy a text to keep it.
const std::string& String(int id) {
  static const std::string none;
  auto found = Strings().find(id);
  return found == Strings().end() ? none : found->second;
}

// Tells a missing number from an entry whose text is empty, which the result of String() alone
// cannot do. A map holds a key at most once, so count gives 0 or 1. HasString(10047) is true and
// HasString(10048) is false, because the next number in use is 10100.
bool HasString(int id) { return Strings().count(id) != 0; }

}  // namespace res
