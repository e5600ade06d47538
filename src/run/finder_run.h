#pragma once

// A run, built in one place for the window, the batch and the workers of blocks run on several
// threads: from the options, the input's source and the result set it makes the sinks (the
// text files' TextResultSink, for a table the DbfResultSink above it, and the MarkingSink that
// counts and marks on top), the reviewer (the one given, else automatic removal in the
// options' mode) and the finder, and has the log hold back what the run writes until the
// pairs it found can end the header (HoldLogForPairCounts). The front end only runs the finder
// and says what it does with failures and when the deletion marks are written.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/automatic_reviewer.h"
#include "engine/duplicate_finder.h"
#include "engine/option_kinds.h"
#include "engine/run_options.h"
#include "results/dbf_result_sink.h"
#include "results/marking_sink.h"
#include "results/text_result_sink.h"

class AddressSource;
class DbfAddressSource;
class ExclusionList;
class OpenedInput;
class ResultSet;
class Reviewer;
class RunObserver;

// Whose the line of the log's header is that counts the pairs found (rules other than the
// classic ones): the run's, or, for a stretch of the list run apart, its owner's, which puts the
// stretches' logs together behind one header.
enum class LogPairCounts { kThisRun, kOwners };

struct RunSetup {
  RunOptions options;
  const ExclusionList* exclusions = nullptr;
  AddressSource* source = nullptr;
  DbfAddressSource* table = nullptr;  // the source again when the input is a table, else null
  ResultSet* results = nullptr;
  FileMode form = FileMode::FM_DBF;  // of a table's output and dup files
  Reviewer* reviewer = nullptr;      // none: automatic removal
  RunObserver* observer = nullptr;
  // When a table's removed records are marked deleted, if its deletion options want it.
  MarkTime marking = MarkTime::kNever;
  // A failed write, with the file's name; a result table's names its output or dup file.
  TextResultSink::WriteFailureHandler writeFailed;
  MarkingSink::MarkFailureHandler markFailed;
  LogPairCounts pairCounts = LogPairCounts::kThisRun;

  // The source of an opened and counted input, and its table's where it is one.
  void Read(OpenedInput& input);
};

class FinderRun {
 public:
  explicit FinderRun(const RunSetup& setup);
  FinderRun(const FinderRun&) = delete;
  FinderRun& operator=(const FinderRun&) = delete;

  DuplicateFinder& Finder() { return finder; }
  const DuplicateFinder& Finder() const { return finder; }
  // The counts of what was kept and removed, and the marks still to be written.
  MarkingSink& Results() { return marking; }
  // The kept records of a table that its output leaves out, being marked deleted (0 for a list).
  long DeletedLeftOut() const { return table ? table->DeletedLeftOut() : 0; }
  // The kept addresses that the output holds.
  long KeptWritten() const { return marking.KeptCount() - DeletedLeftOut(); }

 private:
  static ResultSink& TopOfFiles(const RunSetup& setup, TextResultSink& text,
                                std::unique_ptr<DbfResultSink>& table);

  AutomaticReviewer automatic;
  TextResultSink text;
  std::unique_ptr<DbfResultSink> table;
  MarkingSink marking;
  DuplicateFinder finder;
};
