#pragma once

// The search of a preview: one run over the list at the lowest percentage shown, with the
// options' blocks or whole list and matching rules, that removes nothing and writes nothing.
// It keeps every pair it finds (FoundPairs), from which each threshold's pairs and removals
// are computed (match_preview.h), and reads an example pair's texts and shared words again.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/automatic_reviewer.h"
#include "engine/duplicate_finder.h"
#include "engine/found_pairs.h"
#include "engine/match_preview.h"
#include "engine/result_sink.h"
#include "engine/run_options.h"

class AddressSource;
class ExclusionList;
class RunObserver;

inline constexpr int kDefaultPreviewLowest = 30;

// One pair of the preview as the user is shown it.
struct PreviewExample {
  long firstRecord = 0, secondRecord = 0;  // the lower record number first
  std::string firstText, secondText;       // as displayed, lines ending in a line feed
  std::vector<std::string> sharedWords;    // in the order of the address with fewer words
  int percent = 0;
};

class PreviewRun {
 public:
  // `options` as for a real run; its threshold is replaced by `lowest`.
  PreviewRun(const RunOptions& options, int lowest, const ExclusionList* exclusions,
             AddressSource& source, RunObserver& observer);
  PreviewRun(const PreviewRun&) = delete;
  PreviewRun& operator=(const PreviewRun&) = delete;

  // The search; false when it did not complete (stopped, or the input failed).
  bool Run();
  DuplicateFinder& Finder() { return finder; }
  const FoundPairs& Pairs() const { return pairs; }
  int Lowest() const { return lowest; }
  // Every percentage from 100 down to the lowest, removals as the options' mode makes them.
  std::vector<ThresholdPreview> Thresholds(int threads = 1) const;
  // Up to `most` pairs at exactly `percent`, from the `skip`-th one on, in scan order.
  std::vector<std::size_t> PairsAt(int percent, std::size_t skip, std::size_t most) const;
  // Pairs `ks` of Pairs() read again from the source, in the order given; false when one
  // cannot be read. A source reads its blocks in order: those before the last block are read
  // again from the start, once for all the pairs asked for.
  bool Examples(const std::vector<std::size_t>& ks, std::vector<PreviewExample>& examples);

 private:
  // A sink that takes nothing: a preview writes no file.
  class NothingWritten : public ResultSink {
   public:
    bool WantsKept() const override { return false; }
    bool WantsRemovedText() const override { return false; }
    bool WantsLog() const override { return false; }
    bool Kept(long, long, std::string_view) override { return true; }
    bool Removed(const RemovedAddress&) override { return true; }
    bool EndBlock() override { return true; }
  };
  static RunOptions AtLowest(RunOptions options, int lowest);
  std::int64_t BlockSize() const;
  bool GoToBlock(std::int64_t block);
  bool Example(std::size_t k, PreviewExample& example);
  bool ReadText(std::int32_t place, std::string& text);

  int lowest;
  RunOptions options;
  const ExclusionList* exclusions;
  AddressSource& source;
  FoundPairs pairs;
  NothingWritten nothing;
  AutomaticReviewer automatic;
  DuplicateFinder finder;
  std::int64_t blockBegun = -1;  // the block the source holds: after the run its last one
};
