// The batch front end's command line, its words cut from the input at NUL bytes as a system
// hands them over. Besides parsing without a fault: a usage error says what is wrong, --help
// and --version win wherever they stand before "--", and a command line that is accepted
// holds only values in their ranges.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch_options.h"
#include "fuzz_support.h"

using fuzz_support::Check;

namespace {

// Empty pieces are kept as words: "a", NUL, NUL, "b" gives "a", "" and "b", and a lone NUL gives
// two empty words. Input of no bytes gives no words at all.
std::vector<std::string> Words(std::string_view bytes) {
  std::vector<std::string> words;
  if (bytes.empty()) return words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nul = bytes.find('\0', start);
    // After a NUL at the very end, start equals the size, which substr still accepts, so the last
    // word is empty.
    words.emplace_back(bytes.substr(start, nul == std::string_view::npos ? nul : nul - start));
    if (nul == std::string_view::npos) return words;
    start = nul + 1;
  }
}

// Only whole words count, so "--help=x" does not match, and the search ends at the first "--"
// because what follows it is no longer read as an option.
bool AsksFor(const std::vector<std::string>& words, std::initializer_list<const char*> names) {
  for (const std::string& word : words) {
    if (word == "--") return false;
    for (const char* name : names) {
      if (word == name) return true;
    }
  }
  return false;
}

// Together the two checks make the name non-empty exactly when the mode is kNamed.
void CheckNamed(const ResultFileChoice& choice) {
  Check(choice.mode != ResultFileChoice::kNamed || !choice.name.empty(),
        "a named result file has a name");
  Check(choice.mode == ResultFileChoice::kNamed || choice.name.empty(),
        "only a named result file has a name");
}

void CheckAccepted(const BatchOptions& options) {
  Check(!options.input.empty(), "an accepted command line names its input");
  Check(options.linesPerAddress >= 0 && options.linesPerAddress <= kMaxLinesPerAddress,
        "lines per address in range");
  // An option left unset passes; the test for it must come first, since the value is read only
  // behind it.
  Check(!options.threshold || (*options.threshold >= 0 && *options.threshold <= 100),
        "threshold in range");
  Check(!options.blockSize ||
            (*options.blockSize >= kMinBlockSize && *options.blockSize <= kMaxBlockSize),
        "block size in range");
  Check(options.jobs >= 1 && options.jobs <= kMaxJobs, "jobs in range");
  Check(!(options.blockSize && options.wholeList), "one block size");
  const BatchRuleChoices& rules = options.rules;
  Check(!rules.commonWordsPercent ||
            (*rules.commonWordsPercent >= 0 && *rules.commonWordsPercent <= 100),
        "common words share in range");
  Check(!rules.words || *rules.words == WordAlphabet::kAscii ||
            *rules.words == WordAlphabet::kUnicode,
        "an alphabet");
  // DP_MANUAL is not accepted here: it would need a reviewer to answer for each pair.
  Check(options.keep == DupPrefMode::DP_KEEP_LOWEST || options.keep == DupPrefMode::DP_KEEP_HIGHEST,
        "a removal mode");
  for (const std::string& field : options.fields) {
    Check(!field.empty() && field.find(',') == std::string::npos, "a field name", field);
  }
  CheckNamed(options.output);
  CheckNamed(options.dups);
  CheckNamed(options.log);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = Words({reinterpret_cast<const char*>(data), size});
  BatchCommandLine parsed = ParseBatchCommandLine(words);
  // Help is looked for first, so "--version --help" must also give kHelp. Without either word
  // before "--", nothing is demanded of the action here.
  if (AsksFor(words, {"--help", "-h"})) {
    Check(parsed.action == BatchAction::kHelp, "--help wins");
  } else if (AsksFor(words, {"--version"})) {
    Check(parsed.action == BatchAction::kVersion, "--version wins");
  }
  switch (parsed.action) {
    case BatchAction::kUsageError: Check(!parsed.error.empty(), "a usage error says why"); break;
    case BatchAction::kRun:
      Check(parsed.error.empty(), "an accepted command line has no error", parsed.error);
      CheckAccepted(parsed.options);
      // This comes after CheckAccepted, which has established that the input is not empty, so its
      // first character can be read below. A relative "list.csv" must then begin with the "/" of
      // the start folder.
      MakeNamesAbsolute(parsed.options, "/start/folder");
      // "-" stays standard input.
      Check(parsed.options.input == "-" || parsed.options.input[0] == '/',
            "the input becomes absolute", parsed.options.input);
      break;
    default: break;
  }
  // A broken property aborts inside Check, so reaching this point means that all the checks held.
  return 0;
}
