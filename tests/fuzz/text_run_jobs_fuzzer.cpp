// A text list of more than one block, in either layout, with lines per address, block size,
// threshold, an automatic removal mode and exclusions taken from the input's first bytes and the
// rest as the list, run as the batch runs it by default: its blocks searched on two threads
// (RunBlocksInParallel), a reader of their own each. The result files must be those of the same
// list run on one thread, byte for byte, the tail after the last address included. What the
// files hold on one thread is the text_run harness's to check.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "app/batch_progress.h"
#include "engine/automatic_reviewer.h"
#include "engine/duplicate_finder.h"
#include "engine/exclusion_list.h"
#include "fuzz_support.h"
#include "quiet_observer.h"
#include "results/result_set.h"
#include "results/text_result_sink.h"
#include "run/parallel_blocks.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"
#include "text_run_support.h"

using fuzz_support::Check;
using text_run_support::FailedWrite;
using text_run_support::ResultFiles;

namespace {

void RunOnOneThread(TextAddressSource& source, const RunOptions& options,
                    const ExclusionList& exclusions, ResultFiles& files) {
  TextResultSink sink(files.output, files.dups, files.log, FailedWrite);
  AutomaticReviewer reviewer(options.removalMode);
  QuietObserver observer;
  DuplicateFinder finder(options, &exclusions, source, reviewer, sink, observer);
  finder.Run();
  Check(!finder.StopRequested() && observer.failures.empty(), "the run on one thread completes");
  files.Close();
}

// Writes the files named as `names` holds them, through the batch's set of result files.
void RunOnTwoThreads(const ParallelInput& input, long blocks, const RunOptions& options,
                     const ExclusionList& exclusions, const ResultFiles& names) {
  ResultSet parallel;
  const std::pair<ResultKind, const ResultFile*> kinds[] = {{ResultKind::kOutput, &names.output},
                                                            {ResultKind::kDups, &names.dups},
                                                            {ResultKind::kLog, &names.log}};
  for (const auto& [kind, named] : kinds) {
    ResultFile& file = parallel.File(kind);
    file.name = named->name;
    file.enabled = 1;
    Check(static_cast<bool>(parallel.Open(kind, nullptr)), "a result file can be opened",
          file.name);
  }
  BatchProgress progress(stderr, false, blocks);
  const ParallelOutcome outcome = RunBlocksInParallel(input, options, exclusions, parallel, 2,
                                                      progress, FailedWrite, [] { return false; });
  Check(outcome.completed, "the run on threads completes");
  for (const auto& [kind, named] : kinds) {
    Check(parallel.CloseText(kind), "a result file closes", named->name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::InputBytes input(data, size);
  RunOptions options = text_run_support::LayoutAndSearch(input);
  options.removalMode = input.Flag() ? DupPrefMode::DP_KEEP_HIGHEST : DupPrefMode::DP_KEEP_LOWEST;
  const bool excludeLetters = input.Flag();
  const std::string list(input.Rest());

  const std::string listPath = fuzz_support::PathIn("list.txt");
  fuzz_support::WriteWholeFile(listPath, list);
  TextAddressSource source(TextReader::Open(listPath));
  Check(source.IsOpen(), "the list opens");
  source.SetLayout(options.layout, options.linesPerAddress);
  source.SetCountedBlockSize(options.blockSize);
  source.Count(nullptr);
  // A list of one block runs on one thread in the batch too.
  if (source.AddressCount() <= options.blockSize) return 0;
  const long blocks = (source.AddressCount() + options.blockSize - 1) / options.blockSize;
  Check(static_cast<long>(source.BlockStarts().size()) >= blocks, "the count finds every block");
  const ParallelInput counted{listPath, source.BlockStarts(), source.AddressCount(),
                              source.CountedStamp()};

  const ExclusionList none;
  const ExclusionList& exclusions = excludeLetters ? text_run_support::SingleLetters() : none;
  ResultFiles single("");
  RunOnOneThread(source, options, exclusions, single);
  ResultFiles parallel("parallel-");
  parallel.Close();
  RunOnTwoThreads(counted, blocks, options, exclusions, parallel);
  for (const auto& [one, other] :
       {std::pair{&single.output, &parallel.output}, std::pair{&single.dups, &parallel.dups},
        std::pair{&single.log, &parallel.log}}) {
    Check(fuzz_support::ReadWholeFile(one->name) == fuzz_support::ReadWholeFile(other->name),
          "blocks on threads write the same files", other->name);
  }
  return 0;
}
