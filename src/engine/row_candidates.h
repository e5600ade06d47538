#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/whole_list_rows.h"
#include "engine/worker_pool.h"

class AddressDirNodeDynaArray;
class BlockWordRules;
class HitLimits;

// An earlier address that reaches the threshold with a row's address, and the words they share
// as the scan counts them.
struct RowPartner {
  std::int32_t partner;
  std::int32_t hits;
};

// The partners of the rows of the whole-list search, gathered a stretch of rows at a time on
// several threads, ahead of their resolution. Which earlier addresses reach the threshold with
// a row does not depend on what the resolution removes, so every row's partners can be found
// before the rows are resolved; the resolution then goes through them in scan order, passing
// over the removed ones, and gives what one thread gives.
//
// A row keeps at most kPartnersKept partners, so that the memory of a stretch stays bounded on
// lists of many alike addresses; the rest of such a row, when its resolution goes on that far,
// is read again on the resolving thread (PartnersAfter).
class RowCandidates {
 public:
  static constexpr std::size_t kPartnersKept = 1024;

  RowCandidates(const WholeListIndex& index, const AddressDirNodeDynaArray& directory,
                const HitLimits& limits, const BlockWordRules& wordRules, WorkerPool& pool);

  // Gathers the partners of a stretch of rows from `first` on, before `end`; what an earlier
  // stretch held goes. A stretch is as long as keeps every thread busy and takes a moment
  // (StretchRows), so that the run's drains between rows come often however costly its rows.
  void GatherFrom(long first, long end);
  // Whether the stretch gathered last holds the row.
  bool Holds(long row) const { return row >= first && row < end; }
  // The row's partners as gathered, ascending, removed ones among them.
  const RowPartner* PartnersBegin(long row) const;
  const RowPartner* PartnersEnd(long row) const;
  // Whether the row had more partners than were kept.
  bool Cut(long row) const { return rows[Place(row)].cut; }
  // Hands the row's partners after `after` to take(partner) in ascending order, read again on
  // this thread, until take returns false; false then.
  template <typename Take>
  bool PartnersAfter(long row, std::int32_t after, Take take);
  // The entries read for the rows, each a pair looked at.
  std::size_t Read() const;

 private:
  // The rows a worker takes at a time.
  static constexpr long kRowsTaken = 16;
  struct Row {
    std::uint32_t group;  // the stretch's group of rows it was read in
    std::uint32_t begin, count;
    bool cut;
  };
  struct Worker {
    explicit Worker(const WholeListIndex& index) : reader(index) {}
    WholeListIndex::RowReader reader;
    std::size_t read = 0;
  };
  std::size_t Place(long row) const { return static_cast<std::size_t>(row - first); }
  void Gather(long first, long end);
  void StretchRows(double seconds);
  void GatherGroup(Worker& worker, long group);
  void GatherRow(Worker& worker, long row, std::vector<RowPartner>& partners);
  // Whether addresses `row` and `partner` reach the threshold; their shared words in `hits`.
  bool Reach(long row, std::int32_t partner, std::int32_t& hits) const;

  const WholeListIndex& index;
  const AddressDirNodeDynaArray& directory;
  const HitLimits& limits;
  const BlockWordRules& wordRules;
  WorkerPool& pool;
  std::vector<std::unique_ptr<Worker>> workers;
  long first = 0, end = 0;
  std::vector<Row> rows;                        // of the stretch
  std::vector<std::vector<RowPartner>> groups;  // the partners read, by group of rows
  long stretchRows;                             // the rows of the next stretch
};

template <typename Take>
bool RowCandidates::PartnersAfter(long row, std::int32_t after, Take take) {
  Worker& here = *workers.front();
  const auto at = static_cast<std::int32_t>(row);
  here.reader.StartRow(at);
  bool going = true;
  for (std::int32_t j = here.reader.NextCandidate(); going && j >= 0;
       j = here.reader.NextCandidate()) {
    std::int32_t hits = 0;
    if (j > after && Reach(row, j, hits)) going = take(RowPartner{j, hits});
  }
  here.read += here.reader.ReadInRow();
  return going;
}
