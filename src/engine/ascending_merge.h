#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Merges runs of records, each run ascending by the records' numbers (an address's), into one
// ascending walk, one window of numbers at a time: every run hands the numbers of its records
// in the window that pass a filter, and what passes is sorted and each number kept once, up to
// a number the walk ends at. A walk
// given up after a window costs only what was read up to it, and the filter runs over the
// records in the order they lie, before anything is sorted. `Layout` tells a record's number
// (Layout::Number(at)) and where the next one starts (Layout::After(at)); a run carries a `Tag`
// of its reader's, handed to the filter with each of its records.
template <typename Layout, typename Tag>
class AscendingMerge {
 public:
  void Clear() {
    runs.clear();
    read = 0;
  }
  void Add(const std::uint32_t* first, const std::uint32_t* end, const Tag& tag) {
    const std::ptrdiff_t ahead = std::min<std::ptrdiff_t>(end - first, kPrefetchAhead);
    for (std::ptrdiff_t word = 0; word < ahead; word += kWordsInALine) {
      __builtin_prefetch(first + word);
    }
    runs.push_back({first, end, tag});
  }
  // After the runs are added: the walk hands the records numbered below `end`, and leaves the
  // others unread. Runs of few words in all are read in one window: a window visits every run,
  // which costs more than reading a short run to its end.
  void Start(std::uint32_t end) {
    limit = end;
    windowStart = 0;
    windowsRead = 0;
    std::uint64_t words = 0;
    for (const Run& run : runs) words += static_cast<std::uint64_t>(run.end - run.at);
    const std::uint64_t windows =
        std::clamp<std::uint64_t>((words + kWordsInAWindow - 1) / kWordsInAWindow, 1, kWindows);
    step = std::max<std::uint64_t>(kLeastStep, (std::uint64_t{end} + windows - 1) / windows);
  }
  // Puts into `passed` the numbers of the next window's records that keep(record, tag) passes,
  // ascending, each once; false once every run is read.
  template <typename Keep>
  bool NextWindow(Keep& keep, std::vector<std::uint32_t>& passed) {
    passed.clear();
    if (runs.empty() || windowStart >= limit) return false;
    const std::uint64_t windowEnd = std::min(windowStart + step, limit);
    for (std::size_t k = 0; k < runs.size();) {
      ReadWindow(runs[k], windowEnd, keep, passed);
      if (runs[k].at == runs[k].end) {
        runs[k] = runs.back();
        runs.pop_back();
      } else {
        ++k;
      }
    }
    windowStart = windowEnd;
    if (++windowsRead >= kEvenWindows) step *= 2;
    std::sort(passed.begin(), passed.end());
    passed.erase(std::unique(passed.begin(), passed.end()), passed.end());
    return true;
  }
  // The records read so far, copies of a number included.
  std::size_t Read() const { return read; }

 private:
  // A row reads its lists in windows of one in this many numbers: enough that a walk given up
  // early reads little past the point where it stopped. Past the first kEvenWindows, a walk
  // that has gone on is likely to go on to the end, and each window is twice the one before,
  // so that a long list is not visited often.
  static constexpr std::uint64_t kWindows = 32;
  static constexpr std::uint64_t kEvenWindows = 8;
  static constexpr std::uint64_t kLeastStep = 64;
  // A run's records are asked for this many words ahead of the one read, and the first as many
  // when it is added: lists are short, too short for the processor to see them coming.
  static constexpr std::ptrdiff_t kPrefetchAhead = 64;
  static constexpr std::ptrdiff_t kWordsInALine = 16;
  // The words of the runs that one window reads at most, when they lie evenly.
  static constexpr std::uint64_t kWordsInAWindow = 65536;

  struct Run {
    const std::uint32_t* at;
    const std::uint32_t* end;
    Tag tag;
  };

  template <typename Keep>
  void ReadWindow(Run& run, std::uint64_t windowEnd, Keep& keep,
                  std::vector<std::uint32_t>& passed) {
    const std::uint32_t* at = run.at;
    for (; at != run.end && Layout::Number(at) < windowEnd; at = Layout::After(at)) {
      if (run.end - at > kPrefetchAhead) __builtin_prefetch(at + kPrefetchAhead);
      ++read;
      if (keep(at, run.tag)) passed.push_back(Layout::Number(at));
    }
    run.at = at;
  }

  std::vector<Run> runs;  // the runs not read to their end
  std::size_t read = 0;
  std::uint64_t limit = 0;        // the numbers handed are below it
  std::uint64_t windowStart = 0;  // the first number of the next window
  std::uint64_t step = 1;
  std::uint64_t windowsRead = 0;
};
