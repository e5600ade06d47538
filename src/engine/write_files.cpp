// Phase 4 of a block: every address of the block goes to the sink in block order, a kept one
// with its result text, a removed one with its partner and, where the log wants it, both
// display texts and the words the two share. Only what the sink writes is read, each display
// text once (ShownTexts), and the shared words come from the search where it keeps them; all
// of it is worked out ahead a stretch of addresses at a time, on every thread of the whole
// list's search (PreparedResults). The last block first hands over the pairs the run found, by
// tenth, for the log's header.

#include "engine/address_source.h"
#include "engine/duplicate_finder.h"
#include "engine/prepared_results.h"
#include "engine/result_sink.h"
#include "engine/run_observer.h"
#include "engine/whole_list_search.h"

namespace {

// The Writing bar is redrawn every this many addresses and on the last one.
constexpr long kBarStep = 15;
// The user's commands are served every this many addresses.
constexpr long kDrainStep = 70;

}  // namespace

void DuplicateFinder::WriteFiles() {
  const long n = BlockCount();
  observer.PhaseProgress(RunPhase::kWritingOutput, 0);
  // The pairs of the whole run are known once the last block is searched.
  if (IsLastBlock() && !options.rules.IsClassic() &&
      !sink.PairsFound(pairsFound, options.threshold)) {
    stopRequested = 1;
    return;
  }
  if (!search->CommonWords().empty() && !sink.CommonWords(search->CommonWords())) {
    stopRequested = 1;
    return;
  }
  PreparedResults results(WordsOfPairs(), source, sink,
                          wholeListSearch ? wholeListSearch->Pool() : nullptr, n);
  long prepared = 0;  // the end of the stretch worked out
  for (long i = 0; i < n; ++i) {
    if (i % kBarStep == 0 || i + 1 == n) {
      observer.PhaseProgress(RunPhase::kWritingOutput, static_cast<float>(i + 1) / n);
    }
    if (i % kDrainStep == 0) {
      observer.Yield();
      observer.Drain();
    }
    // A stop frees the search, whose words the results name.
    if (stopRequested) break;
    if (i == prepared) prepared = results.PrepareFrom(i, n);
    const Written written = results.Hand(i, sink);
    // A failed write has been reported by the sink and ends the run; so does an address that
    // can no longer be read.
    if (written == Written::kFailed) stopRequested = 1;
    if (written == Written::kUnreadable) FailOnInput();
    if (written != Written::kDone) break;
  }
  if (!stopRequested && !sink.EndBlock()) stopRequested = 1;
}
