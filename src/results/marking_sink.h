#pragma once

// The outermost layer of a run's results, the same in both front ends: it counts the kept and
// the removed addresses and, where the removed records of a table are to be marked deleted,
// keeps their numbers until it is told to write the marks. The window has them written after
// every block, once that block's results are flushed (MarkTime::kAfterEachBlock); the batch
// once its result files are in place (kWhenTold), so that a run that does not complete leaves
// the table as it was. Either way a record loses its place in the input only after its copy
// has been written.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result_sink.h"

class DbFile;

enum class MarkTime { kNever, kAfterEachBlock, kWhenTold };

class MarkingSink : public ResultSink {
 public:
  // Told the record whose mark could not be written (0 when the table is not open, or no
  // longer as it was opened).
  using MarkFailureHandler = std::function<void(std::int64_t recordNumber)>;

  // `table` is the input whose removed records are marked; none with kNever.
  MarkingSink(ResultSink& inner, DbFile* table, MarkTime when, MarkFailureHandler failed = {});

  bool WantsKept() const override { return inner.WantsKept(); }
  bool WantsKeptText() const override { return inner.WantsKeptText(); }
  // Every removed record must come here to be marked, logged or not.
  bool WantsRemoved() const override { return Marks() || inner.WantsRemoved(); }
  bool WantsRemovedText() const override { return inner.WantsRemovedText(); }
  bool WantsLog() const override { return inner.WantsLog(); }
  bool Kept(long index, long recordNumber, std::string_view resultText) override;
  bool Removed(const RemovedAddress& address) override;
  bool FormatsLogEntries() const override { return inner.FormatsLogEntries(); }
  void FormatLogEntry(const RemovedAddress& address, std::string& into) const override {
    inner.FormatLogEntry(address, into);
  }
  bool EndBlock() override;
  bool CommonWords(const std::vector<std::string>& words) override {
    return inner.CommonWords(words);
  }
  bool PairsFound(const PairsByTenth& pairs, int threshold) override {
    return inner.PairsFound(pairs, threshold);
  }

  // Marks the records kept so far deleted and forgets them. False at the first that cannot be
  // marked, which is handed to the failure handler; the marks before it stay. None is written
  // into a table that changed since it was opened.
  bool WriteMarks();
  const std::vector<std::int64_t>& PendingMarks() const { return pending; }

  long KeptCount() const { return kept; }
  long RemovedCount() const { return removed; }
  // The records whose deletion marks were written.
  long MarkedCount() const { return marked; }

 private:
  bool Marks() const { return when != MarkTime::kNever; }

  ResultSink& inner;
  DbFile* table;
  MarkTime when;
  MarkFailureHandler failed;
  std::vector<std::int64_t> pending;
  long kept = 0;
  long removed = 0;
  long marked = 0;
};
