// A text list in either layout, with lines per address, block size, threshold, removal mode
// (automatic, or manual with the answers a seed makes), exclusions and the reader's buffer size
// taken from the input's first bytes and the rest as the list, counted and run into output, dup
// and log files. Besides running without a fault, every byte of the list must be in exactly one
// of the output and dup files, in the list's order: the addresses reach the sink in input order
// and together are the list, and each file holds exactly the addresses handed to it; and a run
// that removed an address has logged it. When one more option byte asks for it, a list of more
// than one block under automatic removal is also run as the batch runs it by default, its
// blocks searched on two threads, and must give the same files.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/batch_progress.h"
#include "choosing_reviewer.h"
#include "engine/duplicate_finder.h"
#include "engine/exclusion_list.h"
#include "fuzz_support.h"
#include "quiet_observer.h"
#include "results/result_file.h"
#include "results/result_set.h"
#include "results/text_result_sink.h"
#include "results/text_writer.h"
#include "run/parallel_blocks.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"

using fuzz_support::Check;

namespace {

// Passes everything on and keeps the result texts in the order they came.
class OrderSink : public ResultSink {
 public:
  explicit OrderSink(ResultSink& inner) : inner(inner) {}
  bool WantsKept() const override { return inner.WantsKept(); }
  bool WantsRemovedText() const override { return inner.WantsRemovedText(); }
  bool WantsLog() const override { return inner.WantsLog(); }
  bool Kept(long index, long record, const std::string& text) override {
    Arrived(record);
    kept += text;
    all += text;
    return inner.Kept(index, record, text);
  }
  bool Removed(const RemovedAddress& address) override {
    Arrived(address.recordNumber);
    Check(address.partnerRecordNumber != address.recordNumber, "a record is not its own partner");
    removed += address.resultText;
    ++removals;
    all += address.resultText;
    return inner.Removed(address);
  }
  bool EndBlock() override { return inner.EndBlock(); }

  std::string all, kept, removed;
  long lastRecord = 0;
  long removals = 0;

 private:
  void Arrived(long record) {
    Check(record == lastRecord + 1, "addresses reach the sink once each, in input order",
          std::to_string(lastRecord) + " then " + std::to_string(record));
    lastRecord = record;
  }

  ResultSink& inner;
};

ResultFile OpenResult(const std::string& name) {
  ResultFile file;
  file.name = fuzz_support::PathIn(name);
  file.enabled = 1;
  file.stream = TextWriter::Open(file.name);
  Check(file.stream != nullptr, "a result file can be opened", file.name);
  return file;
}

const ExclusionList& SingleLetters() {
  static const ExclusionList letters = [] {
    ExclusionList list;
    for (char c = 'A'; c <= 'Z'; ++c) list.Add(std::string(1, c));
    return list;
  }();
  return letters;
}

struct ResultFiles {
  explicit ResultFiles(const std::string& prefix)
      : output(OpenResult(prefix + "out.txt")),
        dups(OpenResult(prefix + "dup.txt")),
        log(OpenResult(prefix + "log.txt")) {}
  void Close() {
    for (ResultFile* file : {&output, &dups, &log}) {
      Check(file->stream->Close(), "a result file closes", file->name);
    }
  }
  ResultFile output, dups, log;
};

void FailedWrite(const std::string& name) {
  fuzz_support::Broken("the result files are written", name);
}

// The same list through the batch's blocks on several threads: the same files.
void CheckParallelRun(const std::string& listPath, const RunOptions& options,
                      const ExclusionList& exclusions, ResultFiles& single) {
  TextAddressSource counted(TextReader::Open(listPath));
  counted.SetLayout(options.layout, options.linesPerAddress);
  counted.SetCountedBlockSize(options.blockSize);
  counted.Count(nullptr);
  const long blocks = (counted.AddressCount() + options.blockSize - 1) / options.blockSize;
  Check(static_cast<long>(counted.BlockStarts().size()) >= blocks, "the count finds every block");
  ResultSet parallel;
  const std::pair<ResultKind, const ResultFile*> kinds[] = {{ResultKind::kOutput, &single.output},
                                                            {ResultKind::kDups, &single.dups},
                                                            {ResultKind::kLog, &single.log}};
  for (const auto& [kind, one] : kinds) {
    ResultFile& file = parallel.File(kind);
    file.name = fuzz_support::PathIn("parallel-" + std::string(ResultSet::AutomaticName(kind)));
    file.enabled = 1;
    Check(parallel.Open(kind, nullptr), "a result file can be opened", file.name);
  }
  BatchProgress progress(stderr, false, blocks);
  const ParallelOutcome outcome =
      RunBlocksInParallel(ParallelInputOf(counted, listPath), options, exclusions, parallel, 2,
                          progress, FailedWrite, [] { return false; });
  Check(outcome.completed, "the run on threads completes");
  for (const auto& [kind, one] : kinds) {
    const std::string& name = parallel.File(kind).name;
    Check(parallel.CloseText(kind), "a result file closes", name);
    Check(fuzz_support::ReadWholeFile(one->name) == fuzz_support::ReadWholeFile(name),
          "blocks on threads write the same files", name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::InputBytes input(data, size);
  RunOptions options;
  const bool constantLines = input.Flag();
  options.layout = constantLines ? ST_CONST : ST_DYNA;
  options.linesPerAddress = constantLines ? input.Between(1, 8) : 0;
  options.blockSize = input.Between(2, 17);
  options.threshold = input.Between(0, 100);
  options.removalMode = RemovalModeOf(input.Byte());
  const bool excludeLetters = input.Flag();
  const std::size_t bufferSize = static_cast<std::size_t>(input.Between(1, 64));
  const bool alsoOnThreads = input.Flag();
  const std::uint8_t answers = input.Byte();
  const std::string list(input.Rest());

  const std::string listPath = fuzz_support::PathIn("list.txt");
  fuzz_support::WriteWholeFile(listPath, list);
  TextAddressSource source(TextReader::Open(listPath, bufferSize));
  Check(source.IsOpen(), "the list opens");
  source.SetLayout(options.layout, options.linesPerAddress);
  source.Count(nullptr);
  // Both front ends refuse a list without addresses before anything is written.
  if (source.AddressCount() < 1) return 0;

  ResultFiles files("");
  TextResultSink textSink(files.output, files.dups, files.log, FailedWrite);
  OrderSink sink(textSink);
  ChoosingReviewer reviewer(answers, options.threshold);
  QuietObserver observer;
  const ExclusionList none;
  const ExclusionList& exclusions = excludeLetters ? SingleLetters() : none;
  DuplicateFinder finder(options, &exclusions, source, reviewer, sink, observer);
  finder.Run();
  Check(!finder.StopRequested() && observer.failures.empty(), "the run completes");
  files.Close();

  // An empty list counts as one address without a byte, which nothing can be written of.
  Check(sink.lastRecord == source.AddressCount() || list.empty(),
        "every counted address is written",
        std::to_string(sink.lastRecord) + " of " + std::to_string(source.AddressCount()));
  Check(sink.all == list, "the addresses together are the list");
  Check(fuzz_support::ReadWholeFile(files.output.name) == sink.kept,
        "the output file holds the kept addresses");
  Check(fuzz_support::ReadWholeFile(files.dups.name) == sink.removed,
        "the dup file holds the removed addresses");
  Check(sink.removals == 0 || !fuzz_support::ReadWholeFile(files.log.name).empty(),
        "a removal is logged");
  if (alsoOnThreads && options.removalMode != DP_MANUAL &&
      source.AddressCount() > options.blockSize) {
    CheckParallelRun(listPath, options, exclusions, files);
  }
  return 0;
}
