#pragma once

// MergeLookupGrid reads one run file of a sort during the merge: its record numbers (4 bytes
// each, little-endian) in order, 25 at a time, then -1 from the end of the run on. A run file
// that cannot be opened yields no records; IsOpen says so.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

class MergeLookupGrid {
 public:
  explicit MergeLookupGrid(const std::string& path);
  ~MergeLookupGrid();
  MergeLookupGrid(const MergeLookupGrid&) = delete;
  MergeLookupGrid& operator=(const MergeLookupGrid&) = delete;

  bool IsOpen() const { return runFile != nullptr; }
  // The run file's size in bytes; 0 when it cannot be opened.
  std::int64_t FileSize() const { return fileSize; }
  // The next record number of the run, or -1 once the run is exhausted.
  std::int64_t GetNext();

 private:
  static constexpr int kEntries = 25;
  void LoadBlock();

  std::FILE* runFile = nullptr;
  std::int64_t fileSize = 0;
  std::array<std::int64_t, kEntries> entries{};
  int nextEntry = kEntries;
};
