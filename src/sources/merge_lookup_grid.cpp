/*
 * Turns a run file into a stream of record numbers, refilling a block of 25 whenever GetNext has
 * used it up and padding past the end with -1.
 */
#include "sources/merge_lookup_grid.h"

#include <sys/stat.h>

#include "sources/lookup_entry.h"

MergeLookupGrid::MergeLookupGrid(const std::string& path) {
  runFile = std::fopen(path.c_str(), "rb");
  struct stat info {};
  if (runFile && ::fstat(::fileno(runFile), &info) == 0) fileSize = info.st_size;
  LoadBlock();
}

MergeLookupGrid::~MergeLookupGrid() {
  if (runFile) std::fclose(runFile);
}

// Only whole entries count: a run file cut inside an entry ends before it.
void MergeLookupGrid::LoadBlock() {
  unsigned char bytes[kEntries * lookup_entry::kSize];
  const std::size_t got = runFile ? std::fread(bytes, lookup_entry::kSize, kEntries, runFile) : 0;
  // With 30 entries in the run, the second block holds 5 numbers and then 20 times -1, and later
  // blocks hold -1 only.
  for (std::size_t k = 0; k < static_cast<std::size_t>(kEntries); ++k) {
    entries[k] =
        k < got ? static_cast<std::int64_t>(lookup_entry::Decode(bytes + lookup_entry::kSize * k))
                : -1;
  }
  nextEntry = 0;
}

std::int64_t MergeLookupGrid::GetNext() {
  if (nextEntry >= kEntries) LoadBlock();
  return entries[static_cast<std::size_t>(nextEntry++)];
}
