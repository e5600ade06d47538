// A CSV list, with its delimiter (given, or the header's), the block size, the threshold, the
// removal mode, the reader's buffer size and the word alphabet (the Unicode one reads a list of
// UTF-8 fields as UTF-8) taken from the input's first bytes and the rest as
// the list, counted and run into output, dup and log files that start with its header row.
// Besides running without a fault: the header's bytes begin the file; the rows that reach the
// sink, in input order, are the file's bytes behind the header, each once, with nothing left
// out but the line ends of empty rows; and the output and dup files hold the header and then
// exactly the rows handed to each.

#include <cstddef>
#include <cstdint>
#include <string>

#include "choosing_reviewer.h"
#include "engine/duplicate_finder.h"
#include "fuzz_support.h"
#include "order_sink.h"
#include "quiet_observer.h"
#include "results/list_header.h"
#include "results/text_result_sink.h"
#include "sources/csv_address_source.h"
#include "sources/csv_rows.h"
#include "sources/text_reader.h"
#include "text_run_support.h"

using fuzz_support::Check;
using fuzz_support::OrderSink;
using text_run_support::FailedWrite;
using text_run_support::ResultFiles;

namespace {

bool IsLineEnd(char byte) { return byte == '\r' || byte == '\n'; }

// The rows, one after the other, are the list behind the header but for the line ends of
// empty rows, which stand only between rows.
void CheckRowsCoverTheList(const std::string& list, std::size_t headerEnd, const OrderSink& sink) {
  std::size_t at = headerEnd;
  std::size_t from = 0;
  for (const std::size_t length : sink.lengths) {
    while (at < list.size() && IsLineEnd(list[at])) ++at;
    Check(length > 0 && list.compare(at, length, sink.all, from, length) == 0,
          "each row is the list's bytes as they stand", "at " + std::to_string(at));
    at += length;
    from += length;
  }
  while (at < list.size() && IsLineEnd(list[at])) ++at;
  Check(at == list.size(), "no row of the list is left out",
        std::to_string(list.size() - at) + " bytes left");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::InputBytes input(data, size);
  RunOptions options = text_run_support::LayoutAndSearch(input);
  options.layout = SizeStatusType::ST_DYNA;
  options.removalMode = RemovalModeOf(input.Byte());
  const int delimiterPick = input.Between(0, 4);
  const char delimiter = delimiterPick == 0 ? 0 : kCsvDelimiters[delimiterPick - 1];
  const std::size_t bufferSize = static_cast<std::size_t>(input.Between(1, 64));
  const std::uint8_t answers = input.Byte();
  options.rules.alphabet = input.Between(0, 1) == 1 ? WordAlphabet::kUnicode : WordAlphabet::kAscii;
  const std::string list(input.Rest());

  const std::string listPath = fuzz_support::PathIn("list.csv");
  fuzz_support::WriteWholeFile(listPath, list);
  CsvAddressSource source(TextReader::Open(listPath, bufferSize), delimiter);
  if (!source.HeaderRead() || !source.Count(nullptr) || source.AddressCount() < 1) return 0;
  std::string header;
  Check(source.HeaderBytes(header), "the header can be read again");
  Check(list.compare(0, header.size(), header) == 0, "the header's bytes begin the list");

  ResultFiles files("");
  Check(WriteListHeader(files.output, header) && WriteListHeader(files.dups, header),
        "the header is written");
  TextResultSink textSink(files.output, files.dups, files.log, FailedWrite);
  OrderSink sink(textSink);
  ChoosingReviewer reviewer(answers, options.threshold);
  QuietObserver observer;
  DuplicateFinder finder(options, nullptr, source, reviewer, sink, observer);
  finder.Run();
  Check(!finder.StopRequested() && observer.failures.empty(), "the run completes");
  files.Close();

  Check(sink.lastRecord == source.AddressCount(), "every counted row is written",
        std::to_string(sink.lastRecord) + " of " + std::to_string(source.AddressCount()));
  CheckRowsCoverTheList(list, header.size(), sink);
  Check(fuzz_support::ReadWholeFile(files.output.name) == header + sink.kept,
        "the output file holds the header and the kept rows");
  Check(fuzz_support::ReadWholeFile(files.dups.name) == header + sink.removed,
        "the dup file holds the header and the removed rows");
  return 0;
}
