// Phase 4 of a block: every address of the block goes to the sink in block order, a kept one
// with its result text, a removed one with its partner and, where the log wants it, both
// display texts and the words the two share. Only what the sink writes is read, each display
// text once (ShownTexts), and the shared words come from the search where it keeps them. The
// last block first hands over the pairs the run found, by tenth, for the log's header.

#include <string>
#include <string_view>
#include <vector>

#include "engine/address_source.h"
#include "engine/block_word_rules.h"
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

bool EndsInPunctuation(std::string_view text) { return !text.empty() && IsPunct(text.back()); }

}  // namespace

void DuplicateFinder::WriteFiles() {
  const long n = BlockCount();
  observer.PhaseProgress(RunPhase::kWritingOutput, 0);
  if (sink.WantsLog()) shownTexts.CountEntries(addressDirectory, n);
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
  for (long i = 0; i < n; ++i) {
    if (i % kBarStep == 0 || i + 1 == n) {
      observer.PhaseProgress(RunPhase::kWritingOutput, static_cast<float>(i + 1) / n);
    }
    if (i % kDrainStep == 0) {
      observer.Yield();
      observer.Drain();
    }
    if (stopRequested) break;
    const Written written = WriteAddressResults(i);
    // A failed write has been reported by the sink and ends the run; so does an address that
    // can no longer be read.
    if (written == Written::kFailed) stopRequested = 1;
    if (written == Written::kUnreadable) FailOnInput();
    if (written != Written::kDone) break;
  }
  shownTexts.Clear();
  if (!stopRequested && !sink.EndBlock()) stopRequested = 1;
}

DuplicateFinder::Written DuplicateFinder::WriteAddressResults(long index) {
  const AddressDirNode& entry = addressDirectory[index];
  // Entries beyond the end of an input that shrank after it was counted hold no address.
  if (!entry.holdsAddress) return Written::kDone;
  if (entry.duplicateOf >= 0) return WriteRemoved(index, entry.duplicateOf);
  if (!sink.WantsKept()) return Written::kDone;
  const auto at = static_cast<std::int32_t>(index);
  resultText.clear();
  if (sink.WantsKeptText() && !source.FetchResultText(at, resultText)) return Written::kUnreadable;
  return SinkResult(sink.Kept(index, source.RecordNumber(at), resultText));
}

DuplicateFinder::Written DuplicateFinder::WriteRemoved(long index, long partner) {
  const auto at = [](long i) { return static_cast<std::int32_t>(i); };
  RemovedAddress removed;
  removed.index = index;
  removed.partnerIndex = partner;
  removed.recordNumber = source.RecordNumber(at(index));
  removed.partnerRecordNumber = source.RecordNumber(at(partner));
  removed.partnerRemoved = addressDirectory[partner].duplicateOf == index;
  removed.logged = sink.WantsLog() && HasLogEntry(addressDirectory, index);
  if (!removed.logged && !sink.WantsRemoved()) return Written::kDone;
  if (removed.logged) {
    if (!shownTexts.Text(source, index, removedShown, removed.displayText) ||
        !shownTexts.Text(source, partner, partnerShown, removed.partnerDisplayText)) {
      return Written::kUnreadable;
    }
    sharedWords.clear();
    SharedWords(index, partner, removed.displayText, removed.partnerDisplayText, sharedWords,
                removed.ratio);
    removed.words = sharedWords;
  }
  resultText.clear();
  if (sink.WantsRemovedText() && !source.FetchResultText(at(index), resultText)) {
    return Written::kUnreadable;
  }
  removed.resultText = resultText;
  return SinkResult(sink.Removed(removed));
}

// The search's words are the words the source gave for each address, which are those of the
// compared text, except that a text whose last byte is punctuation has no word before it as a
// text (DistinctWords), while the source's word before it was ended by it. A table's compared
// fields each end in a line feed; a text list compares what is shown.
void DuplicateFinder::SharedWords(long a, long b, std::string_view shownA, std::string_view shownB,
                                  std::vector<std::string_view>& words, float& ratio) {
  // Under the rules that look at the block's words as a whole only the search knows them.
  const bool asTheSourceGave = source.HasFields() || BlockWordRules::Apply(options.rules) ||
                               (!EndsInPunctuation(shownA) && !EndsInPunctuation(shownB));
  if (asTheSourceGave && search->SharedWords(a, b, words)) {
    const int fewer = std::min(addressDirectory[a].wordCount, addressDirectory[b].wordCount);
    ratio = SharedRatio(static_cast<int>(words.size()), fewer);
    return;
  }
  std::string_view comparedA = shownA;
  std::string_view comparedB = shownB;
  if (source.HasFields()) {
    const auto at = [](long i) { return static_cast<std::int32_t>(i); };
    source.FetchText(at(a), DbfFetchMode::DF_SELECTED_FIELDS, fieldsA);
    source.FetchText(at(b), DbfFetchMode::DF_SELECTED_FIELDS, fieldsB);
    comparedA = fieldsA;
    comparedB = fieldsB;
  }
  MatchingWordViews(comparedA, comparedB, words, ratio, excluded, source.ReadsUtf8());
}
