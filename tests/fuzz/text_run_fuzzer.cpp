// A text list in either layout, with lines per address, block size, threshold, removal mode
// (automatic, or manual with the answers a seed makes), exclusions and the reader's buffer size
// taken from the input's first bytes and the rest as the list, counted and run into output, dup
// and log files. Besides running without a fault, every byte of the list must be in exactly one
// of the output and dup files, in the list's order: the addresses reach the sink in input order
// and together are the list, and each file holds exactly the addresses handed to it; and a run
// that removed an address has logged it. The batch's run of the blocks on threads is the
// text_run_jobs harness's.

#include <cstddef>
#include <cstdint>
#include <string>

#include "choosing_reviewer.h"
#include "engine/duplicate_finder.h"
#include "engine/exclusion_list.h"
#include "fuzz_support.h"
#include "order_sink.h"
#include "quiet_observer.h"
#include "results/text_result_sink.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"
#include "text_run_support.h"

using fuzz_support::Check;
using text_run_support::FailedWrite;
using text_run_support::ResultFiles;

using fuzz_support::OrderSink;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::InputBytes input(data, size);
  RunOptions options = text_run_support::LayoutAndSearch(input);
  options.removalMode = RemovalModeOf(input.Byte());
  const bool excludeLetters = input.Flag();
  const std::size_t bufferSize = static_cast<std::size_t>(input.Between(1, 64));
  const std::uint8_t answers = input.Byte();
  const std::string list(input.Rest());

  const std::string listPath = fuzz_support::PathIn("list.txt");
  fuzz_support::WriteWholeFile(listPath, list);
  TextAddressSource source(TextReader::Open(listPath, bufferSize));
  Check(source.IsOpen(), "the list opens");
  source.SetLayout(options.layout, options.linesPerAddress);
  source.Count(nullptr);
  // Both front ends refuse a list without addresses before anything is written. An empty list
  // counts as one address without a byte, which a run cannot read and so stops at.
  if (source.AddressCount() < 1 || list.empty()) return 0;

  ResultFiles files("");
  TextResultSink textSink(files.output, files.dups, files.log, FailedWrite);
  OrderSink sink(textSink);
  ChoosingReviewer reviewer(answers, options.threshold);
  QuietObserver observer;
  const ExclusionList none;
  const ExclusionList& exclusions = excludeLetters ? text_run_support::SingleLetters() : none;
  DuplicateFinder finder(options, &exclusions, source, reviewer, sink, observer);
  finder.Run();
  Check(!finder.StopRequested() && observer.failures.empty(), "the run completes");
  files.Close();

  Check(sink.lastRecord == source.AddressCount(), "every counted address is written",
        std::to_string(sink.lastRecord) + " of " + std::to_string(source.AddressCount()));
  Check(sink.all == list, "the addresses together are the list");
  Check(fuzz_support::ReadWholeFile(files.output.name) == sink.kept,
        "the output file holds the kept addresses");
  Check(fuzz_support::ReadWholeFile(files.dups.name) == sink.removed,
        "the dup file holds the removed addresses");
  Check(sink.removals == 0 || !fuzz_support::ReadWholeFile(files.log.name).empty(),
        "a removal is logged");
  return 0;
}
