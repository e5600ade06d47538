#include "engine/row_candidates.h"

#include <algorithm>
#include <chrono>

#include "engine/address_dir.h"
#include "engine/block_word_rules.h"
#include "engine/hit_limits.h"
#include "engine/hit_matrix.h"

namespace {

// A stretch of rows takes about this long: the next one is twice or half as long when one takes
// less than the shortest or more than the longest, between a group of rows for each thread and
// kMostRows.
constexpr double kShortestStretch = 0.02;  // seconds
constexpr double kLongestStretch = 0.08;
constexpr long kMostRows = 4096;

// The shared words of a pair as a cell of the hit matrix would hold them, so that a pair of
// more shared words than a cell holds is judged as the matrix judges it.
int AsACellCounts(int shared) { return std::min<int>(shared, kHitCellMost); }

}  // namespace

RowCandidates::RowCandidates(const WholeListIndex& index, const AddressDirNodeDynaArray& directory,
                             const HitLimits& limits, const BlockWordRules& wordRules,
                             WorkerPool& pool)
    : index(index),
      directory(directory),
      limits(limits),
      wordRules(wordRules),
      pool(pool),
      stretchRows(kRowsTaken * pool.Size()) {
  for (int k = 0; k < pool.Size(); ++k) workers.push_back(std::make_unique<Worker>(index));
}

void RowCandidates::GatherFrom(long from, long to) {
  const auto start = std::chrono::steady_clock::now();
  Gather(from, std::min(to, from + stretchRows));
  StretchRows(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// How long the stretches take decides only how often the run drains, never what it finds.
void RowCandidates::StretchRows(double seconds) {
  const long fewest = kRowsTaken * pool.Size();
  if (seconds < kShortestStretch) stretchRows = std::min(kMostRows, 2 * stretchRows);
  if (seconds > kLongestStretch) stretchRows = std::max(fewest, stretchRows / 2);
}

void RowCandidates::Gather(long from, long to) {
  first = from;
  end = to;
  rows.assign(static_cast<std::size_t>(to - from), Row{0, 0, 0, false});
  const auto groupCount = static_cast<std::size_t>((to - from + kRowsTaken - 1) / kRowsTaken);
  if (groups.size() < groupCount) groups.resize(groupCount);
  for (std::vector<RowPartner>& group : groups) group.clear();
  // Each worker takes the next group of rows until none is left, so that the workers finish
  // together however unequal the rows.
  pool.RunOnItems(groupCount, 1, [this](int worker, std::size_t group) {
    GatherGroup(*workers[static_cast<std::size_t>(worker)], static_cast<long>(group));
  });
}

void RowCandidates::GatherGroup(Worker& worker, long group) {
  std::vector<RowPartner>& partners = groups[static_cast<std::size_t>(group)];
  const long last = std::min(end, first + (group + 1) * kRowsTaken);
  for (long row = first + group * kRowsTaken; row < last; ++row) {
    Row& place = rows[Place(row)];
    place.group = static_cast<std::uint32_t>(group);
    place.begin = static_cast<std::uint32_t>(partners.size());
    GatherRow(worker, row, partners);
    place.count = static_cast<std::uint32_t>(partners.size() - place.begin);
  }
}

void RowCandidates::GatherRow(Worker& worker, long row, std::vector<RowPartner>& partners) {
  if (!directory[static_cast<std::size_t>(row)].holdsAddress) return;
  const auto at = static_cast<std::int32_t>(row);
  worker.reader.StartRow(at);
  std::size_t kept = 0;
  for (std::int32_t j = worker.reader.NextCandidate(); j >= 0; j = worker.reader.NextCandidate()) {
    std::int32_t hits = 0;
    if (!Reach(row, j, hits)) continue;
    if (kept == kPartnersKept) {
      rows[Place(row)].cut = true;
      break;
    }
    partners.push_back({j, hits});
    ++kept;
  }
  worker.read += worker.reader.ReadInRow();
}

bool RowCandidates::Reach(long row, std::int32_t partner, std::int32_t& hits) const {
  const int fewer = std::min(directory[static_cast<std::size_t>(row)].wordCount,
                             directory[static_cast<std::size_t>(partner)].wordCount);
  const int needed = limits.Needed(fewer);
  const auto at = static_cast<std::int32_t>(row);
  hits = AsACellCounts(index.SharedWords(at, partner, needed));
  return hits >= needed && wordRules.NumbersAgree(at, partner);
}

const RowPartner* RowCandidates::PartnersBegin(long row) const {
  const Row& place = rows[Place(row)];
  return groups[place.group].data() + place.begin;
}

const RowPartner* RowCandidates::PartnersEnd(long row) const {
  return PartnersBegin(row) + rows[Place(row)].count;
}

std::size_t RowCandidates::Read() const {
  std::size_t read = 0;
  for (const auto& worker : workers) read += worker->read;
  return read;
}
