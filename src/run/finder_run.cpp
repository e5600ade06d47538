/*
 * Wires up one run from a RunSetup: the finder reports to the marking sink, which passes results
 * to a table's own sink where there is one, else straight to the text sink. Each stage is handed
 * the one below it, so they are built from the bottom up. The source, results and observer must be
 * set beforehand, since the constructor dereferences them without a check.
 */
#include "run/finder_run.h"

#include <utility>

#include "results/result_set.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/opened_input.h"

void RunSetup::Read(OpenedInput& input) {
  source = &input.Source();
  table = input.TableSource();
}

namespace {

DbFile* MarkedTable(const RunSetup& setup) {
  if (!setup.table || !setup.table->DeletionOptions().deleteDuplicates) return nullptr;
  return &setup.table->Table();
}

}  // namespace

// A table's results go through its own sink, which leaves kept deleted records out; its log
// goes on through the text files.
ResultSink& FinderRun::TopOfFiles(const RunSetup& setup, TextResultSink& text,
                                  std::unique_ptr<DbfResultSink>& table) {
  if (!setup.table) return text;
  ResultSet& results = *setup.results;
  const ResultFile& output = results.File(ResultKind::kOutput);
  const ResultFile& dups = results.File(ResultKind::kDups);
  DbfResultSink::FailureHandler failed;
  if (setup.writeFailed) {
    // The two files are captured by reference, so the result set must outlive this handler. Any
    // failure other than kDupTable is reported under the output's name.
    failed = [&output, &dups, writeFailed = setup.writeFailed](DbfSinkFailure failure,
                                                               std::int64_t) {
      writeFailed(failure == DbfSinkFailure::kDupTable ? dups.name : output.name);
    };
  }
  table = std::make_unique<DbfResultSink>(*setup.table, results.Tables(), text,
                                          DbfResultSink::Settings{setup.form, output.enabled != 0,
                                                                  dups.enabled != 0},
                                          std::move(failed));
  return *table;
}

// Initialization follows the declaration order in the class: `table` must stand before `marking`,
// because TopOfFiles assigns to it while `marking` is being built.
FinderRun::FinderRun(const RunSetup& setup)
    : automatic(setup.options.removalMode),
      text(setup.results->File(ResultKind::kOutput), setup.results->File(ResultKind::kDups),
           setup.results->File(ResultKind::kLog), setup.writeFailed),
      marking(TopOfFiles(setup, text, table), MarkedTable(setup), setup.marking, setup.markFailed),
      finder(setup.options, setup.exclusions, *setup.source,
             setup.reviewer ? *setup.reviewer : automatic, marking, *setup.observer) {
  // With kOwners this is left out, as RunBlocksInParallel holds the shared log itself.
  if (setup.pairCounts == LogPairCounts::kThisRun) {
    HoldLogForPairCounts(setup.results->File(ResultKind::kLog), setup.options.rules);
  }
}
