// The whole list as one block, searched without the hit matrix. It gives what one block holding
// the whole list would give through the matrix: the same rows in the same order, address i
// compared with the earlier kept addresses in ascending order, the same threshold test on the
// same counts of shared words, and the same resolution, which goes on with the row while
// address i is kept. What differs is how the partners of a row are found: through the
// whole-list index (whole_list_index.h), which leaves out only pairs that cannot reach the
// threshold; or, when every pair reaches it, by walking the kept addresses.

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/address_source.h"
#include "engine/block_word_index.h"
#include "engine/duplicate_finder.h"
#include "engine/hit_matrix.h"
#include "engine/run_observer.h"
#include "engine/whole_list_index.h"
#include "engine/words.h"

namespace {

// The Filling bar is redrawn, and the user's commands served, every this many addresses.
constexpr long kFillStep = 1000;

// The shared words of a pair as a cell of the hit matrix would hold them, so that a pair of
// more shared words than a cell holds is judged as the matrix judges it.
int AsACellCounts(int shared) { return std::min<int>(shared, kHitCellMost); }

}  // namespace

bool DuplicateFinder::FetchAddressWords(long i, int& wordCount) {
  const auto at = static_cast<std::int32_t>(i);
  if (wholeListIndex) return wholeListIndex->Fetch(source, at, wordCount);
  return source.FetchWords(at, *wordIndex, wordCount);
}

// Ranks the words and puts every address's words in rank order. The limits of the threshold
// are those the scan tests.
void DuplicateFinder::FillWholeList() {
  PrepareHitLimits(Min(BlockSize(), addressesRemaining), options.threshold / 100.0);
  everyPairMatches = hitLimits[0] == 0;
  wholeListIndex->RankWords();
  const long n = wholeListIndex->AddressCount();
  for (long i = 0; i < n; ++i) {
    const auto at = static_cast<std::int32_t>(i);
    wholeListIndex->OrderAddress(at, NeededShared(i), !everyPairMatches);
    if (i % kFillStep == 0 || i + 1 == n) {
      observer.PhaseProgress(RunPhase::kFillingMatrix, static_cast<float>(i + 1) / n);
      observer.Yield();
      observer.Drain();
      if (stopRequested) return;
    }
  }
  if (everyPairMatches) {
    keptFrom.resize(static_cast<std::size_t>(n) + 1);
    std::iota(keptFrom.begin(), keptFrom.end(), 0);
  }
  candidatesGathered = 0;
}

// The shared words the threshold asks of the address as the one with fewer words.
int DuplicateFinder::NeededShared(long i) {
  return hitLimits[std::max(addressDirectory[i].wordCount, 0)];
}

// Every pair of rows i and j that the index can tell from their words may reach the threshold
// is tested as the matrix's scan tests it, in ascending j; then address i, if still kept,
// enters the index for the rows after it.
void DuplicateFinder::ScanWholeListRow(long i) {
  if (!IsCandidate(i)) return;
  if (everyPairMatches) {
    ScanEveryEarlierAddress(i);
    return;
  }
  const auto at = static_cast<std::int32_t>(i);
  wholeListIndex->StartRow(at);
  const bool kept = ScanCandidates(i);
  candidatesGathered += static_cast<long>(wholeListIndex->ReadInRow());
  if (kept) wholeListIndex->Enter(at);
}

// Tests the row's candidates as they come, in ascending order; false when the row ended early
// (address i removed, or the run stopped), which leaves the rest of them unread.
bool DuplicateFinder::ScanCandidates(long i) {
  const auto at = static_cast<std::int32_t>(i);
  for (std::int32_t j = wholeListIndex->NextCandidate(); j >= 0;
       j = wholeListIndex->NextCandidate()) {
    if (!IsCandidate(j)) continue;
    const int fewer = std::min(addressDirectory[i].wordCount, addressDirectory[j].wordCount);
    const int needed = hitLimits[std::max(fewer, 0)];
    const int hits = AsACellCounts(wholeListIndex->SharedWords(at, j, needed));
    if (hits < needed) continue;
    if (!ReportPair(i, j, hits, fewer)) return false;
  }
  return true;
}

// Every pair matches: address i goes through the earlier kept addresses in order, as long as it
// is kept itself.
void DuplicateFinder::ScanEveryEarlierAddress(long i) {
  const auto at = static_cast<std::int32_t>(i);
  for (long j = NextKept(0); j < i; j = NextKept(j + 1)) {
    const int fewer = std::min(addressDirectory[i].wordCount, addressDirectory[j].wordCount);
    const int hits =
        AsACellCounts(wholeListIndex->SharedWords(at, static_cast<std::int32_t>(j), 0));
    if (!ReportPair(i, j, hits, fewer)) return;
  }
}

// The first kept address from `from` on (the list's end when none is left). A removed address
// stays removed, so the way past it is remembered, and shortened on every walk.
long DuplicateFinder::NextKept(long from) {
  const long end = static_cast<long>(keptFrom.size()) - 1;
  long at = from;
  while (at < end && (keptFrom[at] != at || !IsCandidate(at))) {
    if (keptFrom[at] == at) keptFrom[at] = static_cast<std::int32_t>(at + 1);
    at = keptFrom[at];
  }
  for (long step = from; step < at;) {
    const long next = keptFrom[step];
    keptFrom[step] = static_cast<std::int32_t>(at);
    step = next;
  }
  return at;
}
