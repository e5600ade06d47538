// Phase 4 of a block: every address of the block goes to the sink in block order, a kept one
// with its result text, a removed one with its partner and, where the log wants it, the words
// the two share.

#include <string>
#include <vector>

#include "engine/address_source.h"
#include "engine/duplicate_finder.h"
#include "engine/matching_words.h"
#include "engine/result_sink.h"
#include "engine/run_observer.h"
#include "engine/words.h"

namespace {

// The Writing bar is redrawn every this many addresses and on the last one.
constexpr long kBarStep = 15;
// The user's commands are served every this many addresses.
constexpr long kDrainStep = 70;

}  // namespace

void DuplicateFinder::WriteFiles() {
  const long n = Min(BlockSize(), addressesRemaining);
  observer.PhaseProgress(RunPhase::kWritingOutput, 0);
  for (long i = 0; i < n; ++i) {
    if (i % kBarStep == 0 || i + 1 == n) {
      observer.PhaseProgress(RunPhase::kWritingOutput, static_cast<float>(i + 1) / n);
    }
    if (i % kDrainStep == 0) {
      observer.Yield();
      observer.Drain();
    }
    if (stopRequested) return;
    const Written written = WriteAddressResults(i);
    // A failed write has been reported by the sink and ends the run; an address that can no
    // longer be read ends the block's writing.
    if (written == Written::kFailed) stopRequested = 1;
    if (written != Written::kDone) break;
  }
  if (!stopRequested && !sink.EndBlock()) stopRequested = 1;
}

DuplicateFinder::Written DuplicateFinder::WriteAddressResults(long index) {
  const AddressDirNode& entry = addressDirectory[index];
  // Entries beyond the end of an input that shrank after it was counted hold no address.
  if (!entry.holdsAddress) return Written::kDone;
  if (entry.duplicateOf >= 0) return WriteRemoved(index, entry.duplicateOf);
  if (!sink.WantsKept()) return Written::kDone;
  const auto at = static_cast<std::int32_t>(index);
  std::string text;
  if (!source.FetchResultText(at, text)) return Written::kUnreadable;
  return SinkResult(sink.Kept(index, source.RecordNumber(at), text));
}

// A pair of which both addresses went is logged once, from its lower index.
DuplicateFinder::Written DuplicateFinder::WriteRemoved(long index, long partner) {
  const auto at = [](long i) { return static_cast<std::int32_t>(i); };
  RemovedAddress removed;
  removed.index = index;
  removed.recordNumber = source.RecordNumber(at(index));
  removed.partnerRecordNumber = source.RecordNumber(at(partner));
  removed.partnerRemoved = addressDirectory[partner].duplicateOf == index;
  removed.logged = sink.WantsLog() && (!removed.partnerRemoved || index < partner);
  if (!removed.logged && !sink.WantsRemovedText()) return Written::kDone;
  if (removed.logged) {
    if (!source.FetchText(at(index), DF_WHOLE_RECORD, removed.displayText) ||
        !source.FetchText(at(partner), DF_WHOLE_RECORD, removed.partnerDisplayText)) {
      return Written::kUnreadable;
    }
    // A text list compares the display texts themselves; a table only its selected fields.
    const std::string* compared1 = &removed.displayText;
    const std::string* compared2 = &removed.partnerDisplayText;
    std::string fields1;
    std::string fields2;
    if (source.HasFields()) {
      source.FetchText(at(index), DF_SELECTED_FIELDS, fields1);
      source.FetchText(at(partner), DF_SELECTED_FIELDS, fields2);
      compared1 = &fields1;
      compared2 = &fields2;
    }
    MatchingWords(compared1, compared2, &removed.words, &removed.ratio, excluded);
  }
  if (sink.WantsRemovedText() && !source.FetchResultText(at(index), removed.resultText)) {
    return Written::kUnreadable;
  }
  return SinkResult(sink.Removed(removed));
}
