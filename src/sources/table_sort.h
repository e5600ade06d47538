#pragma once

// TableSort puts a table in order by up to three of its fields without rewriting it: it writes
// the table's record numbers in key order into the index of a LookupIndex, which each block of a
// run then reads its slice of.
//
// The key of a record is the bytes of its sort fields exactly as stored (full length, trailing
// blanks included), joined in the order the fields are given, compared byte by byte as unsigned
// values; only ascending order exists. The sort is external: the table is cut into runs of at
// most 4,096 records (fewer when memory is short), each run is sorted stably and written to a
// run file, and all runs are then merged at once into the index, the lowest run winning among
// equal keys. The whole index is therefore a stable sort of the table by its key: records with
// equal keys keep their record order. A table that fits in one run is written straight to the
// index, with no run file. Run files are deleted once merged.
//
// The sort reports progress (the runs fill the first half when there are several, the merge the
// second) and drains at every progress step, after which it reads the interrupt flag: an
// interrupted sort stops at that step and leaves the table unsorted with no file of it left.
// A sort that fails (memory, a file that cannot be created, written or opened again) tells its
// observer why and cancels itself the same way: the table is then processed in file order.
// It knows no window: what is shown, and how the queue is drained, is the observer's.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DbFile;
class LookupIndex;
class MergeLookupGrid;

// Tables of this many records or more are not sorted.
inline constexpr std::int64_t kSortRecordLimit = 100000;
inline constexpr std::int64_t kMaxRunRecords = 4096;
inline constexpr int kMaxSortFields = 3;

enum class SortFailure {
  kTooLarge,          // memory does not allow a run of 10 records, or a run's entries
  kCannotCreateFile,  // a run file or the index cannot be created or written
  kCannotMerge,       // the merge's arrays cannot be obtained
  kCannotOpenRun,     // a run file cannot be opened for the merge
};

enum class SortOutcome {
  kUnchanged,    // no sort field, or interrupted before it began: the earlier state stays
  kTooMany,      // kSortRecordLimit records or more: not sorted, the earlier state stays
  kSorted,       // the index is complete and the table sorted
  kCancelled,    // the first field is no field of the table, or the sort failed
  kInterrupted,  // the user stopped it
};

class SortObserver {
 public:
  virtual ~SortObserver() = default;
  // The share of the sort done, 0 to 1.
  virtual void Progress(float fraction) = 0;
  // Lets the user act: the interrupt flag is read right after.
  virtual void Drain() = 0;
  // `path` names the file concerned, where there is one.
  virtual void Failed(SortFailure failure, const std::string& path) = 0;
};

// Whether memory of this many bytes may be taken; by default any amount the system gives.
using AllocationGate = std::function<bool(std::size_t bytes)>;

class TableSort {
 public:
  // `interrupted` is the flag the user sets (non-zero: stop); it may be null.
  TableSort(DbFile& table, LookupIndex& index, SortObserver& observer, const int* interrupted);

  void SetAllocationGate(AllocationGate allocationGate) { gate = std::move(allocationGate); }

  // Sorts by the named fields, the first kMaxSortFields of them; names that are not fields of
  // the table are skipped, except the first, which cancels the sort.
  SortOutcome DoSort(const std::vector<std::string>& fieldNames);

  // The run size and number of runs of the last sort that got that far.
  std::int64_t RunSize() const { return runSize; }
  int RunCount() const { return runCount; }

 private:
  struct Entry {
    std::uint32_t record;
    std::uint32_t keyAt;  // offset of its key in the run's keys
  };
  struct KeyField {
    std::size_t offset;  // in the record, after the deletion flag
    std::size_t length;
  };

  bool Obtain(std::size_t bytes) const;
  std::size_t RunBytes(std::int64_t count) const;
  bool ChooseKey(const std::vector<std::string>& fieldNames);
  bool ChooseRunSize();
  bool Interrupted() const { return interrupted != nullptr && *interrupted != 0; }
  // Progress and a drain; true when the user stopped the sort there.
  bool Step(float fraction);
  void MakeKey(std::int64_t record, unsigned char* key);
  bool DoASort(const std::string& name, std::int64_t first, std::int64_t last, float progressScale);
  bool WriteLu(const std::vector<Entry>& entries, const std::string& name);
  bool MergeTlx();
  bool OpenRuns(std::vector<std::unique_ptr<MergeLookupGrid>>& readers, std::int64_t& totalBytes);
  std::size_t SmallestHead(const std::vector<std::int64_t>& heads, const unsigned char* keys) const;
  bool WriteIndexEntry(std::FILE* file, std::uint32_t record);

  DbFile& table;
  LookupIndex& index;
  SortObserver& observer;
  const int* interrupted;
  AllocationGate gate;

  std::vector<KeyField> keyFields;
  std::size_t keyLength = 0;
  std::int64_t runSize = 0;
  int runCount = 0;
  bool stopped = false;  // the user interrupted the sort under way
  std::string record;    // the record whose key is made
};
