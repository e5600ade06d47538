#pragma once

// What the text-run harnesses share: the options of a list's layout and search from the
// input's first bytes, the output, dup and log files of one run in the harness's private folder,
// a failed write as a broken property, and an exclusion list of the single letters.

#include <string>

#include "engine/exclusion_list.h"
#include "engine/run_options.h"
#include "fuzz_support.h"
#include "results/result_file.h"
#include "results/text_writer.h"

namespace text_run_support {

// The layout (blank lines, or a number of lines read only for that layout), the block size and
// the threshold, in that order.
inline RunOptions LayoutAndSearch(fuzz_support::InputBytes& input) {
  RunOptions options;
  const bool constantLines = input.Flag();
  options.layout = constantLines ? SizeStatusType::ST_CONST : SizeStatusType::ST_DYNA;
  options.linesPerAddress = constantLines ? input.Between(1, 8) : 0;
  options.blockSize = input.Between(2, 17);
  options.threshold = input.Between(0, 100);
  return options;
}

inline ResultFile OpenResult(const std::string& name) {
  ResultFile file;
  file.name = fuzz_support::PathIn(name);
  file.enabled = 1;
  file.stream = TextWriter::Open(file.name);
  fuzz_support::Check(file.stream != nullptr, "a result file can be opened", file.name);
  return file;
}

inline const ExclusionList& SingleLetters() {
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
      fuzz_support::Check(file->stream->Close(), "a result file closes", file->name);
    }
  }
  ResultFile output, dups, log;
};

inline void FailedWrite(const std::string& name) {
  fuzz_support::Broken("the result files are written", name);
}

}  // namespace text_run_support
