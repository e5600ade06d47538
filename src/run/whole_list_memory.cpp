#include "run/whole_list_memory.h"

#include <filesystem>
#include <system_error>

namespace {

// Measured with bench/run_bench on the realistic lists (about ten words and 63 bytes an
// address): the search's peak is 331 MB at a million addresses and 3.5 GB at ten million, with
// the words of every address (a number and a place each), the index's entries, which grow
// with the list's common words, and the address directory. The estimate errs on the high
// side: a list it refuses is searched in blocks, one it lets through may run out of memory.
constexpr std::int64_t kBytesPerAddress = 24;
constexpr std::int64_t kBytesPerListByte = 8;

std::string Megabytes(std::uint64_t bytes) {
  return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

}  // namespace

std::int64_t WholeListBytesEstimate(std::int64_t addresses, std::int64_t listBytes) {
  return kBytesPerAddress * addresses + kBytesPerListByte * listBytes;
}

bool WholeListFits(std::int64_t addresses, std::int64_t listBytes, std::uint64_t available) {
  return static_cast<std::uint64_t>(WholeListBytesEstimate(addresses, listBytes)) <= available;
}

std::int64_t ListBytesOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

std::string WholeListFallbackNotice(std::int64_t addresses, std::int64_t listBytes,
                                    std::uint64_t available, std::int32_t blockSize) {
  return "The search of the whole list as one block would need about " +
         Megabytes(static_cast<std::uint64_t>(WholeListBytesEstimate(addresses, listBytes))) +
         " of memory, and " + Megabytes(available) +
         " are free; the list is searched in blocks of " + std::to_string(blockSize) +
         " addresses instead.";
}
