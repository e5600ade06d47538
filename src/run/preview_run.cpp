/*
 * Runs the finder once with its pairs diverted to Found, which feeds each one to the threshold
 * replay and keeps a limited number as examples. Only positions and percentages are kept, so
 * Examples goes back to the source for the texts, moving it block by block. `blockBegun` tracks
 * which block the source holds; Run sets it, so Run comes before Examples.
 */
#include "run/preview_run.h"

#include <algorithm>

#include "engine/address_source.h"
#include "engine/matching_words.h"
#include "engine/word_collector.h"

RunOptions PreviewRun::AtLowest(RunOptions options, int lowest) {
  options.threshold = lowest;
  // Under manual removal the finder would ask; the preview resolves by record number.
  if (options.removalMode == DupPrefMode::DP_MANUAL)
    options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
  return options;
}

// `this->lowest` is the value clamped to 0..100, while plain `lowest` here would be the unclamped
// parameter.
PreviewRun::PreviewRun(const RunOptions& runOptions, int lowest, const ExclusionList* exclusions,
                       AddressSource& source, RunObserver& observer)
    : lowest(std::clamp(lowest, 0, 100)),
      options(AtLowest(runOptions, this->lowest)),
      exclusions(exclusions),
      source(source),
      replay(this->lowest, options.removalMode, source.AddressCount()),
      examplesAt(101),
      automatic(options.removalMode),
      finder(options, exclusions, source, automatic, nothing, observer) {
  finder.RecordPairsInstead(this);
}

void PreviewRun::Found(std::int32_t row, std::int32_t partner, int percent, bool partnerFirst) {
  replay.Add(row, partner, percent, partnerFirst);
  // One counter per percentage, 0 to 100, hence 101 slots. The 101st pair at 87 percent still
  // counts in the replay above but is not kept as an example.
  std::size_t& kept = examplesAt[static_cast<std::size_t>(std::clamp(percent, 0, 100))];
  if (kept == kExamplesKept) return;
  ++kept;
  keptPairs.Add(row, partner, percent, partnerFirst);
}

// A preview runs once: the replay has taken its pairs.
bool PreviewRun::Run() {
  finder.Run();
  // The last block's index: 2500 addresses in blocks of 1000 give 2499 / 1000 = 2. An empty list
  // gives -1, no block.
  blockBegun = source.AddressCount() > 0 ? (source.AddressCount() - 1) / BlockSize() : -1;
  return !finder.StopRequested();
}

// `skip` counts only pairs at this percentage: skip 20 and most 10 return the 21st to 30th of
// them, as indexes into Pairs().
std::vector<std::size_t> PreviewRun::PairsAt(int percent, std::size_t skip,
                                             std::size_t most) const {
  std::vector<std::size_t> found;
  for (std::size_t k = 0; k < keptPairs.Size() && found.size() < most; ++k) {
    if (keptPairs.Percent(k) != percent) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    found.push_back(k);
  }
  return found;
}

// The addresses compared with each other at a time, as the finder takes them.
std::int64_t PreviewRun::BlockSize() const {
  // At least 1 even for an empty list, because callers divide by it.
  return options.wholeList ? std::max(source.AddressCount(), 1) : std::max(options.blockSize, 1);
}

namespace {

// Words read only to pass over an address.
class WordsPassedOver : public WordCollector {
 public:
  int Add(std::string_view, int) override { return 0; }
};

}  // namespace

// Reads the blocks up to `block` in order, from the first again where it lies behind.
bool PreviewRun::GoToBlock(std::int64_t block) {
  if (block == blockBegun) return true;
  // The source only goes forward, so an earlier block needs a new run, with -1 making the loop
  // below start at block 0.
  if (block < blockBegun) {
    if (!source.StartRun()) return false;
    blockBegun = -1;
  }
  WordsPassedOver words;
  while (blockBegun < block) {
    // Each block, the wanted one included, is read through to its end. The last may be short:
    // block 2 of 2500 addresses by 1000 starts at 2000 and holds 500.
    const std::int64_t first = (blockBegun + 1) * BlockSize();
    const auto count = static_cast<std::int32_t>(
        std::min<std::int64_t>(BlockSize(), source.AddressCount() - first));
    if (!source.BeginBlock(first, count)) return false;
    ++blockBegun;
    int wordCount = 0;
    for (std::int32_t i = 0; i < count; ++i) {
      if (!source.FetchWords(i, words, wordCount)) return false;
    }
  }
  return true;
}

// Sorting the indexes lets the source move forward through the blocks instead of restarting for
// each pair. Results are then put back in the order asked for, repeats included: for 7, 3, 7 the
// sorted list is 3, 7, 7 and both sevens take slot 1. On failure `examples` is left as it was.
bool PreviewRun::Examples(const std::vector<std::size_t>& ks,
                          std::vector<PreviewExample>& examples) {
  std::vector<std::size_t> inListOrder = ks;
  std::sort(inListOrder.begin(), inListOrder.end());
  std::vector<PreviewExample> read(inListOrder.size());
  for (std::size_t e = 0; e < inListOrder.size(); ++e) {
    if (!Example(inListOrder[e], read[e])) return false;
  }
  examples.clear();
  for (const std::size_t k : ks) {
    const auto at = std::lower_bound(inListOrder.begin(), inListOrder.end(), k);
    examples.push_back(read[static_cast<std::size_t>(at - inListOrder.begin())]);
  }
  return true;
}

// The address at `place`, of the block the source holds.
bool PreviewRun::ReadText(std::int32_t place, std::string& text) {
  // The division rounds down to the block's start: place 2345 in blocks of 1000 gives 2000, so
  // index 345.
  const std::int64_t first = place / BlockSize() * BlockSize();
  const auto index = static_cast<std::int32_t>(place - first);
  const DbfFetchMode mode =
      source.HasFields() ? DbfFetchMode::DF_SELECTED_FIELDS : DbfFetchMode::DF_WHOLE_RECORD;
  text.clear();
  return source.FetchText(index, mode, text);
}

// The shared words are those of the two texts as the log finds them without the search.
bool PreviewRun::Example(std::size_t k, PreviewExample& example) {
  const bool partnerFirst = keptPairs.PartnerFirst(k);
  const std::int32_t first = partnerFirst ? keptPairs.Partner(k) : keptPairs.Row(k);
  const std::int32_t second = partnerFirst ? keptPairs.Row(k) : keptPairs.Partner(k);
  // The row's block serves for both addresses, since pairs are only found within one block.
  if (!GoToBlock(keptPairs.Row(k) / BlockSize())) return false;
  if (!ReadText(second, example.secondText) || !ReadText(first, example.firstText)) return false;
  const auto inBlock = [this](std::int32_t place) {
    return static_cast<std::int32_t>(place % BlockSize());
  };
  example.firstRecord = source.RecordNumber(inBlock(first));
  example.secondRecord = source.RecordNumber(inBlock(second));
  std::vector<std::string_view> words;
  float ratio = 0;
  MatchingWordViews(example.firstText, example.secondText, words, ratio, exclusions,
                    source.ReadsUtf8());
  example.sharedWords.assign(words.begin(), words.end());
  example.percent = keptPairs.Percent(k);
  return true;
}
