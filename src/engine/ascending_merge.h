#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Merges runs of entries, each ascending by its low 32 bits (an address's number), into one
// ascending walk that hands each number once, taken one at a time, so that a walk given up
// early costs only what it read. A small heap of the runs' fronts.
class AscendingMerge {
 public:
  void Clear() {
    runs.clear();
    read = 0;
    last = kNone;
  }
  void Add(const std::uint64_t* first, const std::uint64_t* end) { runs.push_back({first, end}); }
  // After the runs are added, before the first Next.
  void Start();
  // The next entry of a number not handed before; false once every run is read.
  bool Next(std::uint64_t& entry);
  // The entries read so far, copies of a number included.
  std::size_t Read() const { return read; }

 private:
  struct Run {
    const std::uint64_t* at;
    const std::uint64_t* end;
    std::uint32_t Front() const { return static_cast<std::uint32_t>(*at); }
  };
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};

  void SiftDown(std::size_t from);
  std::uint32_t TakeFront(std::uint64_t& entry);

  std::vector<Run> runs;  // a heap by front, the least first
  std::size_t read = 0;
  std::uint64_t last = kNone;  // the number handed last
};
