// The resolution of a duplicate pair: automatically by record number, or by the reviewer, whose
// answer the finder applies.

#include <string>
#include <string_view>
#include <vector>

#include "engine/address_source.h"
#include "engine/duplicate_finder.h"
#include "engine/matching_words.h"
#include "engine/reviewer.h"

int DuplicateFinder::DupFound(long first, long second, float ratio) {
  if (ratio > 1) ratio = 1;
  if (options.removalMode != DupPrefMode::DP_MANUAL) {
    RemoveAutomatically(options.removalMode, first, second);
    return 1;
  }
  DuplicatePair pair;
  if (!FillPair(first, second, ratio, pair)) return 0;
  const ReviewAnswer answer = reviewer.Decide(pair);
  // The reviewer's drains may have stopped the run: nothing is touched then.
  if (stopRequested) return 1;
  Apply(answer, pair);
  return 1;
}

// Both addresses as shown, the fields compared, the shared words, the record numbers and the
// deletion marks. False when the first address cannot be read.
bool DuplicateFinder::FillPair(long first, long second, float ratio, DuplicatePair& pair) {
  pair.first = first;
  pair.second = second;
  pair.ratio = ratio;
  const auto at = [](long index) { return static_cast<std::int32_t>(index); };
  if (!source.FetchText(at(first), DbfFetchMode::DF_WHOLE_RECORD, pair.fullText1)) return false;
  source.FetchText(at(second), DbfFetchMode::DF_WHOLE_RECORD, pair.fullText2);
  std::string_view compared1 = pair.fullText1;
  std::string_view compared2 = pair.fullText2;
  if (source.HasFields()) {
    source.FetchText(at(first), DbfFetchMode::DF_SELECTED_FIELDS, pair.fieldsText1);
    source.FetchText(at(second), DbfFetchMode::DF_SELECTED_FIELDS, pair.fieldsText2);
    compared1 = pair.fieldsText1;
    compared2 = pair.fieldsText2;
  }
  sharedWords.clear();
  float unused = 0;
  WordsOfPairs().Find(source, first, second, compared1, compared2, pairBuffers, sharedWords,
                      unused);
  for (const std::string_view word : sharedWords) {
    pair.matchWords += word;
    pair.matchWords += ' ';
  }
  pair.firstRecord = source.RecordNumber(at(first));
  pair.secondRecord = source.RecordNumber(at(second));
  pair.deleted1 = source.IsDeleted(at(first));
  pair.deleted2 = source.IsDeleted(at(second));
  return true;
}

void DuplicateFinder::Apply(const ReviewAnswer& answer, const DuplicatePair& pair) {
  const long first = pair.first;
  const long second = pair.second;
  switch (answer.decision) {
    case Decision::kKeepFirst: RemAdr(second, first, pair.deleted1); break;
    case Decision::kKeepSecond: RemAdr(first, second, pair.deleted2); break;
    case Decision::kKeepBoth:
      if (pair.deleted1) Undel(first);
      if (pair.deleted2) Undel(second);
      break;
    case Decision::kKeepNeither:
      RemAdr(first, second, 0);
      RemAdr(second, first, 0);
      break;
    case Decision::kAutomatic:
      // The mode lasts for the rest of the run; manual leaves this pair unresolved.
      options.removalMode = answer.mode;
      RemoveAutomatically(answer.mode, first, second);
      break;
    case Decision::kInterrupt: stopRequested = 1; break;
  }
}

// Keep Highest removes the lower record number, Keep Lowest the higher; a kept record's
// deletion mark stays as it is.
void DuplicateFinder::RemoveAutomatically(DupPrefMode mode, long first, long second) {
  if (mode == DupPrefMode::DP_KEEP_HIGHEST) RemAdr(first, second, 0);
  if (mode == DupPrefMode::DP_KEEP_LOWEST) RemAdr(second, first, 0);
}

void DuplicateFinder::RemAdr(long removed, long kept, int undelete) {
  addressDirectory[removed].duplicateOf = static_cast<std::int32_t>(kept);
  if (undelete) source.Undelete(static_cast<std::int32_t>(kept));
}

void DuplicateFinder::Undel(long index) { source.Undelete(static_cast<std::int32_t>(index)); }
