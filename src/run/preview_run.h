#pragma once

// The search of a preview: one run over the list at the lowest percentage shown, with the
// options' blocks or whole list and matching rules, that removes nothing and writes nothing.
// Each pair it finds is resolved at once at every threshold it reaches (ThresholdReplay), so
// that no pair needs to be kept but the first ones at each percentage, the examples, whose
// texts and shared words are read again afterwards.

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
inline constexpr std::size_t kExamplesKept = 100;  // of each percentage

// One pair of the preview as the user is shown it.
struct PreviewExample {
  long firstRecord = 0, secondRecord = 0;  // the lower record number first
  std::string firstText, secondText;       // as displayed, lines ending in a line feed
  std::vector<std::string> sharedWords;    // in the order of the address with fewer words
  int percent = 0;
};

class PreviewRun : private PairRecorder {
 public:
  // `options` as for a real run; its threshold is replaced by `lowest`.
  PreviewRun(const RunOptions& options, int lowest, const ExclusionList* exclusions,
             AddressSource& source, RunObserver& observer);
  ~PreviewRun() override = default;
  PreviewRun(const PreviewRun&) = delete;
  PreviewRun& operator=(const PreviewRun&) = delete;

  // The search; false when it did not complete (stopped, or the input failed).
  bool Run();
  DuplicateFinder& Finder() { return finder; }
  // The first pairs found at each percentage, up to kExamplesKept of each.
  const FoundPairs& Pairs() const { return keptPairs; }
  int Lowest() const { return lowest; }
  // Every percentage from 100 down to the lowest, removals as the options' mode makes them.
  std::vector<ThresholdPreview> Thresholds() const { return replay.Table(); }
  // Up to `most` kept pairs at exactly `percent`, from the `skip`-th one on, in scan order.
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
  void Found(std::int32_t row, std::int32_t partner, int percent, bool partnerFirst) override;
  std::int64_t BlockSize() const;
  bool GoToBlock(std::int64_t block);
  bool Example(std::size_t k, PreviewExample& example);
  bool ReadText(std::int32_t place, std::string& text);

  int lowest;
  RunOptions options;
  const ExclusionList* exclusions;
  AddressSource& source;
  ThresholdReplay replay;
  FoundPairs keptPairs;
  std::vector<std::size_t> examplesAt;  // by percentage
  NothingWritten nothing;
  AutomaticReviewer automatic;
  DuplicateFinder finder;
  std::int64_t blockBegun = -1;  // the block the source holds: after the run its last one
};
