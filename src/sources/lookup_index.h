#pragma once

// LookupIndex is the sort order of one open table: the index file that lists the table's record
// numbers in key order (4 bytes each, little-endian, nothing else), the run files a sort writes
// on the way there, and the slice of the index that the current block reads.
//
// Its files live in a folder of its own, made under the temporary directory when the first one
// is created, under the names "lookup.kdx" and "lookup.0", "lookup.1", ... A user's files of
// those names, wherever they are, are never touched, and two programs never share an index.
// Every file created is noted; removing the files deletes exactly those, and closing then
// removes the folder, which is left in place only when someone else put a file into it.
//
// Once the sort is complete the index file stays open for reading, so that each block's slice
// comes from the index that was written, whatever happens to its name.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class LookupIndex {
 public:
  static constexpr const char* kIndexName = "lookup.kdx";
  // "lookup.N"
  static std::string RunName(int run);

  LookupIndex() = default;
  ~LookupIndex();
  LookupIndex(const LookupIndex&) = delete;
  LookupIndex& operator=(const LookupIndex&) = delete;

  // The private folder; empty until a file was created in it.
  const std::string& Folder() const { return folder; }
  // The path a file of this name has in the folder, the folder made when there is none yet;
  // empty when it cannot be made.
  std::string PathOf(const std::string& name);
  // Creates (or empties) a file of the folder for writing and notes it; null when it cannot.
  std::FILE* Create(const std::string& name);
  // Deletes one file this index created and forgets it; nothing for any other name.
  void Remove(const std::string& name);
  // The names of the files created and not yet removed.
  const std::vector<std::string>& Files() const { return created; }

  // The index file has been written whole: it is opened for the slices and the table is sorted.
  // False, with the sort cancelled, when it cannot be opened.
  bool Complete();
  bool IsSorted() const { return indexFile >= 0; }
  // Cancels the sort: the table is processed in file order. The slice and every file created
  // go, the folder stays for a later sort.
  void NegateSort();
  // Deletes every file created, then the folder.
  void Close();

  // Loads entries start to start + count - 1 of the index as the current block's slice; without
  // a sort there is no slice and this succeeds. False, with no slice, when the index does not
  // hold them all.
  bool SetLookupBlock(std::int64_t start, std::int32_t count);
  // The record number of a block-relative position: entry `position` of the slice; without a
  // slice the position itself. 0 for a position beyond the slice.
  std::int64_t GetLookup(std::int64_t position) const;
  bool HasSlice() const { return hasSlice; }

 private:
  std::string folder;
  std::vector<std::string> created;
  int indexFile = -1;
  bool hasSlice = false;
  std::vector<std::uint32_t> slice;
};
