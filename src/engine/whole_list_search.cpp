// The whole list as one block, searched without the hit matrix. What differs from the matrix's
// search is how the partners of a row are found: through the whole-list index, which leaves out
// only pairs that cannot reach the threshold; or, when every pair reaches it, by walking the
// kept addresses.

#include "engine/whole_list_search.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <iterator>
#include <numeric>

#include "engine/address_dir.h"
#include "engine/address_source.h"
#include "engine/address_words.h"
#include "engine/hit_limits.h"
#include "engine/hit_matrix.h"
#include "engine/row_candidates.h"
#include "engine/run_observer.h"
#include "engine/run_options.h"
#include "engine/stretch_words.h"
#include "engine/whole_list_index.h"
#include "engine/worker_pool.h"

namespace {

// The Filling bar is redrawn, and the user's commands served, every this many addresses,
// ordered on every thread.
constexpr std::int64_t kFillStep = 65536;

// The list is read in this many stretches for each thread.
constexpr int kStretchesPerThread = 4;

// The stores of the stretches are made and grown on the workers' threads, and freed once
// joined. The heap of a thread keeps what it freed for that thread alone, so a run would
// hold that memory twice while its index grows: blocks of 128 KB and more are mapped apart
// from the heaps from here on, and go back to the system when freed. (Set at the program's
// start instead, it did not keep the peak down on the benchmark list; set here, it does.)
void MapLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// The rare limit by the list's size: one in this many of its addresses, within these bounds.
// On the realistic benchmark lists, at 50 %, a million addresses took 1.13-1.18 s under a
// limit of 500 against 1.21-1.25 s under 2000, at 331 MB against 294 MB, and 250 was no faster
// at 427 MB; two million took 2.65 s at 633 MB under 1000 and 2.93 s at 582 MB under 2000; at
// ten million a lower limit than 2000 was no faster and took 5.4 GB and more, against 3.8 GB.
constexpr long kAddressesPerRareOne = 2000;
constexpr long kLeastRareMost = 500;
constexpr long kMostRareMost = 2000;

// The shared words of a pair as a cell of the hit matrix would hold them, so that a pair of
// more shared words than a cell holds is judged as the matrix judges it.
int AsACellCounts(int shared) { return std::min<int>(shared, kHitCellMost); }

}  // namespace

WholeListSearch::WholeListSearch(const ExclusionList* excluded, std::int32_t rareMost, int threads,
                                 const SearchScope& scope)
    : excluded(excluded),
      rareMost(rareMost),
      threads(std::max(threads, 1)),
      scope(scope),
      wordRules(scope.rules) {}

WholeListSearch::~WholeListSearch() = default;

void WholeListSearch::BeginBlock(long count) {
  blockCount = count;
  index = std::make_unique<WholeListIndex>(excluded, RareMostFor(rareMost, count));
}

bool WholeListSearch::ReadAddress(AddressSource& source, std::int32_t at, int& wordCount) {
  return index->Fetch(source, at, wordCount);
}

std::uint32_t WholeListSearch::RareMostFor(std::int32_t setting, long addresses) {
  if (setting != RunOptions::kRareMostByListSize) {
    return static_cast<std::uint32_t>(std::max(setting, 0));
  }
  return static_cast<std::uint32_t>(
      std::clamp(addresses / kAddressesPerRareOne, kLeastRareMost, kMostRareMost));
}

void WholeListSearch::StartPool() {
  if (!pool) pool = std::make_unique<WorkerPool>(threads);
}

// Stretches four times as many as the threads, so that the workers finish at nearly the same
// time however the stretches differ.
BlockSearch::BlockRead WholeListSearch::ReadApart(AddressSource& source,
                                                  AddressDirNodeDynaArray& directory) {
  if (threads < 2) return BlockRead::kInOrder;
  std::vector<AddressStretch> stretches = source.Stretches(kStretchesPerThread * threads);
  if (stretches.empty()) return BlockRead::kInOrder;
  StartPool();
  MapLargeBlocksApart();
  const std::size_t count = stretches.size();
  std::vector<std::unique_ptr<AddressWords>> stores(count);
  std::atomic<bool> failed{false};
  pool->RunOnItems(count, 1, [&](int, std::size_t k) {
    if (failed) return;
    stores[k] = std::make_unique<AddressWords>(excluded);
    if (!ReadStretch(stretches[k], *stores[k], directory)) failed = true;
  });
  if (failed) return BlockRead::kFailed;
  JoinStretchWords(stores, index->Words(), *pool);
  storesRelease.Release(std::move(stores));
  // The stretches read what the source holds, so it takes them back.
  if (!source.TakeStretchesBack(stretches)) return BlockRead::kFailed;
  return BlockRead::kApart;
}

bool WholeListSearch::ReadStretch(AddressStretch& stretch, AddressWords& store,
                                  AddressDirNodeDynaArray& directory) {
  for (std::int32_t at = 0; at < stretch.count; ++at) {
    int wordCount = 0;
    if (!stretch.source->FetchWords(at, store, wordCount)) return false;
    store.EndAddress();
    directory[static_cast<std::size_t>(stretch.first + at)] = {wordCount, -1, true};
  }
  return true;
}

void WholeListSearch::EndReading(AddressDirNodeDynaArray& directory) {
  if (!BlockWordRules::Apply(scope.rules)) return;
  StartPool();
  wordRules.ApplyTo(index->Words(), directory, *pool);
}

// The Filling bar goes through the ordering of the addresses' words and, when there is an
// index, the passes that enter them; each takes the addresses a stretch at a time, with a drain
// after each.
void WholeListSearch::Fill() {
  everyPairMatches = scope.limits.EveryPairMatches();
  index->RankWords();
  StartPool();
  const float parts = everyPairMatches ? 1 : 1 + std::size(WholeListIndex::kEnterPasses);
  const auto needed = [this](std::int32_t at) { return NeededShared(at); };
  const auto order = [&](std::int32_t first, std::int32_t end) {
    index->OrderAddresses(first, end, needed, !everyPairMatches, *pool);
  };
  if (!InStretches(0, 1 / parts, order)) return;
  if (everyPairMatches) {
    keptFrom.resize(static_cast<std::size_t>(index->AddressCount()) + 1);
    std::iota(keptFrom.begin(), keptFrom.end(), 0);
    return;
  }
  float done = 1;
  for (const WholeListIndex::EnterPass pass : WholeListIndex::kEnterPasses) {
    index->StartPass(pass, *pool);
    const auto enter = [&](std::int32_t first, std::int32_t end) {
      index->EnterStretch(pass, first, end, *pool);
    };
    if (!InStretches(done / parts, (done + 1) / parts, enter)) return;
    index->EndPass(pass);
    ++done;
  }
  candidates =
      std::make_unique<RowCandidates>(*index, scope.directory, scope.limits, wordRules, *pool);
}

// Hands the addresses to `step` a stretch at a time, the Filling bar going from `from` to `to`;
// false once a drain has stopped the run (which has freed the index).
bool WholeListSearch::InStretches(float from, float to,
                                  const std::function<void(std::int32_t, std::int32_t)>& step) {
  const std::int32_t n = index->AddressCount();
  for (std::int64_t first = 0; first < n; first += kFillStep) {
    const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(n, first + kFillStep));
    step(static_cast<std::int32_t>(first), end);
    scope.observer.PhaseProgress(RunPhase::kFillingMatrix,
                                 from + (to - from) * static_cast<float>(end) / n);
    scope.observer.Yield();
    scope.observer.Drain();
    if (scope.stopRequested) return false;
  }
  return true;
}

// The shared words the threshold asks of the address as the one with fewer words.
int WholeListSearch::NeededShared(long i) const {
  return scope.limits.Needed(scope.directory[static_cast<std::size_t>(i)].wordCount);
}

// Every pair of rows i and j that the index can tell from their words may reach the threshold
// is tested as the matrix's scan tests it, in ascending j, while address i is kept. The pairs
// that reach it come from the rows' partners, gathered ahead for a stretch of rows.
void WholeListSearch::ScanRow(long i) {
  if (!IsKept(scope.directory[static_cast<std::size_t>(i)])) return;
  if (everyPairMatches) {
    ScanEveryEarlierAddress(i);
    return;
  }
  if (!candidates->Holds(i)) candidates->GatherFrom(i, blockCount);
  ScanPartners(i);
}

// Hands the row's partners that are still kept to the resolution, in ascending order, until
// address i is removed or the run stops (a stop from the reviewer frees the search).
void WholeListSearch::ScanPartners(long i) {
  const auto report = [this, i](const RowPartner& partner) {
    const AddressDirNode& entry = scope.directory[static_cast<std::size_t>(partner.partner)];
    if (!IsKept(entry)) return true;
    const int fewer =
        std::min(scope.directory[static_cast<std::size_t>(i)].wordCount, entry.wordCount);
    return scope.pairs.ReportPair(i, partner.partner, partner.hits, fewer);
  };
  const RowPartner* end = candidates->PartnersEnd(i);
  std::int32_t last = -1;
  for (const RowPartner* partner = candidates->PartnersBegin(i); partner != end; ++partner) {
    if (!report(*partner)) return;
    last = partner->partner;
  }
  if (candidates->Cut(i)) candidates->PartnersAfter(i, last, report);
}

// Every pair matches: address i goes through the earlier kept addresses in order, as long as it
// is kept itself.
void WholeListSearch::ScanEveryEarlierAddress(long i) {
  const AddressDirNodeDynaArray& directory = scope.directory;
  const auto at = static_cast<std::int32_t>(i);
  for (long j = NextKept(0); j < i; j = NextKept(j + 1)) {
    const int fewer = std::min(directory[static_cast<std::size_t>(i)].wordCount,
                               directory[static_cast<std::size_t>(j)].wordCount);
    const int hits = AsACellCounts(index->SharedWords(at, static_cast<std::int32_t>(j), 0));
    if (!wordRules.NumbersAgree(at, static_cast<std::int32_t>(j))) continue;
    if (!scope.pairs.ReportPair(i, j, hits, fewer)) return;
  }
}

// The first kept address from `from` on (the list's end when none is left). A removed address
// stays removed, so the way past it is remembered, and shortened on every walk.
long WholeListSearch::NextKept(long from) {
  const long end = static_cast<long>(keptFrom.size()) - 1;
  long at = from;
  while (at < end &&
         (keptFrom[at] != at || !IsKept(scope.directory[static_cast<std::size_t>(at)]))) {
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

void WholeListSearch::EndScan() {
  keptFrom = std::vector<std::int32_t>();
  if (candidates) candidatesGathered = static_cast<long>(candidates->Read());
  candidates.reset();
  if (index) index->FreeLists();
}

bool WholeListSearch::SharedWords(long a, long b, std::vector<std::string_view>& words) const {
  return index && index->SharedWordsInOrder(static_cast<std::int32_t>(a),
                                            static_cast<std::int32_t>(b), words);
}

// Work still running on the pool (the results of a stretch worked out ahead) reads the words,
// so it ends first; what it threw goes with the run that is being stopped.
void WholeListSearch::Free() {
  if (pool) {
    try {
      pool->WaitForOthers();
    } catch (...) {
    }
  }
  candidates.reset();
  index.reset();
  wordRules.Clear();
  keptFrom = std::vector<std::int32_t>();
}
