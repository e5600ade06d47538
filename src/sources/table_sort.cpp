#include "sources/table_sort.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "sources/db_file.h"
#include "sources/lookup_entry.h"
#include "sources/lookup_index.h"
#include "sources/merge_lookup_grid.h"

namespace {

// Progress steps: every this many records of a run, every this many bytes of the index.
constexpr std::int64_t kRunStep = 100;
constexpr std::int64_t kMergeStepBytes = 500;
// A run that memory does not allow shrinks by this share of itself.
constexpr std::int64_t kShrinkDivisor = 10;

}  // namespace

TableSort::TableSort(DbFile& table, LookupIndex& index, SortObserver& observer,
                     const int* interrupted)
    : table(table), index(index), observer(observer), interrupted(interrupted) {}

bool TableSort::Obtain(std::size_t bytes) const { return !gate || gate(bytes); }

// An entry, and its key with room for one byte more, as the run holds them.
std::size_t TableSort::RunBytes(std::int64_t count) const {
  return static_cast<std::size_t>(count) * (sizeof(Entry) + keyLength + 1);
}

bool TableSort::Step(float fraction) {
  observer.Progress(fraction);
  observer.Drain();
  if (Interrupted()) stopped = true;
  return stopped;
}

bool TableSort::ChooseKey(const std::vector<std::string>& fieldNames) {
  keyFields.clear();
  keyLength = 0;
  const std::size_t used = std::min<std::size_t>(fieldNames.size(), kMaxSortFields);
  for (std::size_t k = 0; k < used; ++k) {
    const int number = table.GetFieldNum(fieldNames[k]);
    if (number < 0) {
      if (k == 0) return false;
      continue;
    }
    const DbField& field = table.Fields()[static_cast<std::size_t>(number)];
    keyFields.push_back({field.offset, field.length});
    keyLength += field.length;
  }
  return true;
}

// The largest run, up to kMaxRunRecords, whose entries memory allows, shrinking by a tenth at
// a time; false once a tenth is less than one record.
bool TableSort::ChooseRunSize() {
  runSize = std::min<std::int64_t>(table.GetNumRecs(), kMaxRunRecords);
  while (!Obtain(RunBytes(runSize))) {
    const std::int64_t shrink = runSize / kShrinkDivisor;
    if (shrink == 0) return false;
    runSize -= shrink;
  }
  return true;
}

SortOutcome TableSort::DoSort(const std::vector<std::string>& fieldNames) {
  stopped = false;
  if (fieldNames.empty() || Interrupted()) return SortOutcome::kUnchanged;
  if (table.GetNumRecs() >= kSortRecordLimit) return SortOutcome::kTooMany;
  // A new sort replaces the last one, whatever becomes of it.
  index.NegateSort();
  if (!table.IsOpen() || !ChooseKey(fieldNames)) return SortOutcome::kCancelled;
  observer.Progress(0);
  if (!ChooseRunSize()) {
    observer.Failed(SortFailure::kTooLarge, {});
    return SortOutcome::kCancelled;
  }
  const std::int64_t records = table.GetNumRecs();
  runCount = runSize > 0 ? static_cast<int>((records + runSize - 1) / runSize) : 1;
  bool written = true;
  if (runCount == 1) {
    written = DoASort(LookupIndex::kIndexName, 1, records, 1.0f);
  } else {
    for (int n = 0; n < runCount && written; ++n) {
      const std::int64_t first = n * runSize + 1;
      const std::int64_t last = std::min<std::int64_t>((n + 1) * runSize, records);
      written = DoASort(LookupIndex::RunName(n), first, last, (n + 1) * 0.5f / runCount);
    }
    written = written && MergeTlx();
    for (int n = 0; n < runCount; ++n) index.Remove(LookupIndex::RunName(n));
  }
  if (stopped) {
    index.NegateSort();
    return SortOutcome::kInterrupted;
  }
  if (!written || !index.Complete()) {
    index.NegateSort();
    return SortOutcome::kCancelled;
  }
  return SortOutcome::kSorted;
}

void TableSort::MakeKey(std::int64_t recordNumber, unsigned char* key) {
  if (!table.GetRawRec(recordNumber, record)) {
    std::memset(key, 0, keyLength);
    return;
  }
  for (const KeyField& field : keyFields) {
    // A field of length 0 adds nothing; a key of nothing but such fields has no buffer at all.
    if (field.length == 0) continue;
    std::memcpy(key, record.data() + 1 + field.offset, field.length);
    key += field.length;
  }
}

bool TableSort::DoASort(const std::string& name, std::int64_t first, std::int64_t last,
                        float progressScale) {
  if (Interrupted()) stopped = true;
  if (stopped) return false;
  const std::int64_t count = last - first + 1;
  std::vector<Entry> entries;
  std::vector<unsigned char> keys;
  if (!Obtain(RunBytes(count))) {
    observer.Failed(SortFailure::kTooLarge, {});
    return false;
  }
  try {
    entries.reserve(static_cast<std::size_t>(count));
    keys.resize(static_cast<std::size_t>(count) * keyLength);
  } catch (const std::bad_alloc&) {
    observer.Failed(SortFailure::kTooLarge, {});
    return false;
  }
  for (std::int64_t r = first; r <= last; ++r) {
    if (r % kRunStep == 0 && Step(r * progressScale / last)) return false;
    const auto keyAt = static_cast<std::uint32_t>((r - first) * keyLength);
    entries.push_back({static_cast<std::uint32_t>(r), keyAt});
    MakeKey(r, keys.data() + keyAt);
  }
  observer.Drain();
  if (Interrupted()) {
    stopped = true;
    return false;
  }
  const unsigned char* keyBytes = keys.data();
  const std::size_t length = keyLength;
  // Empty keys are all equal: the run stays in record order, and no key byte is compared.
  if (length > 0) {
    std::stable_sort(entries.begin(), entries.end(),
                     [keyBytes, length](const Entry& a, const Entry& b) {
                       return std::memcmp(keyBytes + a.keyAt, keyBytes + b.keyAt, length) < 0;
                     });
  }
  return WriteLu(entries, name);
}

bool TableSort::WriteLu(const std::vector<Entry>& entries, const std::string& name) {
  std::FILE* file = index.Create(name);
  if (!file) {
    observer.Failed(SortFailure::kCannotCreateFile, index.PathOf(name));
    return false;
  }
  std::vector<unsigned char> bytes(entries.size() * lookup_entry::kSize);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    lookup_entry::Encode(entries[k].record, bytes.data() + lookup_entry::kSize * k);
  }
  const bool putAll = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !putAll) {
    observer.Failed(SortFailure::kCannotCreateFile, index.PathOf(name));
    return false;
  }
  return true;
}

bool TableSort::WriteIndexEntry(std::FILE* file, std::uint32_t recordNumber) {
  unsigned char bytes[lookup_entry::kSize];
  lookup_entry::Encode(recordNumber, bytes);
  return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

// Opens a reader on every run; false, each failure told, when one cannot be opened, since its
// records would be missing from the index.
bool TableSort::OpenRuns(std::vector<std::unique_ptr<MergeLookupGrid>>& readers,
                         std::int64_t& totalBytes) {
  bool allOpen = true;
  totalBytes = 0;
  for (int n = 0; n < runCount; ++n) {
    const std::string path = index.PathOf(LookupIndex::RunName(n));
    readers.push_back(std::make_unique<MergeLookupGrid>(path));
    if (!readers.back()->IsOpen()) {
      observer.Failed(SortFailure::kCannotOpenRun, path);
      allOpen = false;
    }
    totalBytes += readers.back()->FileSize();
  }
  return allOpen;
}

// The head with the smallest key, going through the runs in order and moving on only to a key
// strictly smaller, so that the lowest run wins among equal keys; heads.size() when every run
// is exhausted.
std::size_t TableSort::SmallestHead(const std::vector<std::int64_t>& heads,
                                    const unsigned char* keys) const {
  std::size_t pick = heads.size();
  for (std::size_t n = 0; n < heads.size(); ++n) {
    if (heads[n] < 0) continue;
    // Empty keys are all equal: the first run's head is taken, as for equal keys.
    if (pick == heads.size() ||
        (keyLength > 0 &&
         std::memcmp(keys + n * keyLength, keys + pick * keyLength, keyLength) < 0)) {
      pick = n;
    }
  }
  return pick;
}

// All runs at once, each step writing the smallest head to the index and taking the next
// record of its run.
bool TableSort::MergeTlx() {
  if (Interrupted()) stopped = true;
  if (stopped) return false;
  const auto runs = static_cast<std::size_t>(runCount);
  if (!Obtain(runs * (sizeof(MergeLookupGrid) + sizeof(std::int64_t) + keyLength + 1))) {
    observer.Failed(SortFailure::kCannotMerge, {});
    return false;
  }
  std::vector<std::unique_ptr<MergeLookupGrid>> readers;
  std::int64_t totalBytes = 0;
  if (!OpenRuns(readers, totalBytes)) return false;
  std::vector<std::int64_t> heads(runs);
  std::vector<unsigned char> keys(runs * keyLength);
  const auto next = [&](std::size_t n) {
    heads[n] = readers[n]->GetNext();
    if (heads[n] >= 0) MakeKey(heads[n], keys.data() + n * keyLength);
  };
  for (std::size_t n = 0; n < runs; ++n) next(n);

  const std::string indexPath = index.PathOf(LookupIndex::kIndexName);
  std::FILE* file = index.Create(LookupIndex::kIndexName);
  if (!file) {
    observer.Failed(SortFailure::kCannotCreateFile, indexPath);
    return false;
  }
  bool putAll = true;
  std::int64_t written = 0;
  for (std::size_t pick; (pick = SmallestHead(heads, keys.data())) < runs; next(pick)) {
    putAll = WriteIndexEntry(file, static_cast<std::uint32_t>(heads[pick]));
    if (!putAll) break;
    written += lookup_entry::kSize;
    if (written % kMergeStepBytes == 0 &&
        Step(0.5f + 0.5f * static_cast<float>(written) / static_cast<float>(totalBytes))) {
      break;
    }
  }
  if (std::fclose(file) != 0) putAll = false;
  if (stopped) return false;
  if (!putAll) observer.Failed(SortFailure::kCannotCreateFile, indexPath);
  return putAll;
}
