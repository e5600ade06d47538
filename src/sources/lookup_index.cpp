/*
 * Keeps a table's sort order on disk and hands it out a block at a time. The sort creates its
 * files through Create, which makes the private folder on first need; Complete then opens the
 * index for reading, SetLookupBlock loads one stretch of it, and GetLookup answers from that
 * stretch. With no index open, positions pass through unchanged. NegateSort returns to that state,
 * and Close also gives up the folder.
 */
#include "sources/lookup_index.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "sources/lookup_entry.h"

std::string LookupIndex::RunName(int run) { return "lookup." + std::to_string(run); }

LookupIndex::~LookupIndex() { Close(); }

std::string LookupIndex::PathOf(const std::string& name) {
  if (folder.empty()) {
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) temporary = "/tmp";
    std::string pattern = (temporary / "kormidex-sort-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real folder name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    folder = pattern;
  }
  return folder + "/" + name;
}

std::FILE* LookupIndex::Create(const std::string& name) {
  const std::string path = PathOf(name);
  if (path.empty()) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // A name created twice is noted once, since Remove erases a single entry.
  if (file && std::find(created.begin(), created.end(), name) == created.end()) {
    created.push_back(name);
  }
  return file;
}

void LookupIndex::Remove(const std::string& name) {
  const auto found = std::find(created.begin(), created.end(), name);
  if (found == created.end()) return;
  ::unlink((folder + "/" + name).c_str());
  created.erase(found);
}

bool LookupIndex::Complete() {
  if (indexFile >= 0) ::close(indexFile);
  indexFile = ::open((folder + "/" + kIndexName).c_str(), O_RDONLY | O_CLOEXEC);
  hasSlice = false;
  slice.clear();
  return indexFile >= 0;
}

void LookupIndex::NegateSort() {
  if (indexFile >= 0) ::close(indexFile);
  indexFile = -1;
  hasSlice = false;
  slice.clear();
  slice.shrink_to_fit();
  while (!created.empty()) Remove(created.back());
}

void LookupIndex::Close() {
  NegateSort();
  // The files must be gone by now, because rmdir deletes only an empty folder.
  if (!folder.empty()) ::rmdir(folder.c_str());
  folder.clear();
}

bool LookupIndex::SetLookupBlock(std::int64_t start, std::int32_t count) {
  hasSlice = false;
  slice.clear();
  if (!IsSorted()) return true;
  if (start < 0 || count < 0) return false;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * lookup_entry::kSize);
  std::size_t total = 0;
  // Start 100 and count 25 read 100 bytes from byte 400; after a short read the next one continues
  // behind the bytes already there.
  while (total < bytes.size()) {
    const ssize_t got =
        ::pread(indexFile, bytes.data() + total, bytes.size() - total,
                static_cast<off_t>(start * lookup_entry::kSize + static_cast<std::int64_t>(total)));
    if (got < 0 && errno == EINTR) continue;
    // 0 means the index ended before the block was full.
    if (got <= 0) return false;
    total += static_cast<std::size_t>(got);
  }
  slice.resize(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < slice.size(); ++k)
    slice[k] = lookup_entry::Decode(bytes.data() + lookup_entry::kSize * k);
  hasSlice = true;
  return true;
}

std::int64_t LookupIndex::GetLookup(std::int64_t position) const {
  if (!hasSlice) return position;
  if (position < 0 || position >= static_cast<std::int64_t>(slice.size())) return 0;
  return slice[static_cast<std::size_t>(position)];
}
