/*
 * Copies an input into an unlinked temporary file, in chunks of up to 64 KiB. The path handed out
 * leads through the descriptor that the object keeps, so it can be opened only while the object
 * lives.
 */
#include "app/batch_input_copy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

constexpr std::size_t kCopyBufferSize = 64 * 1024;

using Where = InputCopyFailure::Where;

// Must run before another call can change errno; EIO stands in for 0, so a failure carries a
// reason.
InputCopyFailure FailedIn(Where where) { return {where, errno != 0 ? errno : EIO}; }

// A write that puts nothing is taken as a full disk, which is what the user is told.
bool WriteAll(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(descriptor, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    if (put == 0) errno = ENOSPC;
    if (put <= 0) return false;
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

InputCopyFailure CopyAll(int from, int to) {
  std::vector<char> buffer(kCopyBufferSize);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FailedIn(Where::kInput);
    if (got == 0) return {};
    if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got))) {
      return FailedIn(Where::kTemporaryFolder);
    }
  }
}

}  // namespace

bool InputNeedsACopy(const std::string& input) {
  if (input == "-") return true;
  struct stat info {};
  // False for a directory and for a name that stat cannot reach.
  return ::stat(input.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

InputCopy::~InputCopy() {
  if (descriptor >= 0) ::close(descriptor);
}

InputCopyFailure InputCopy::Make(const std::string& input) {
  std::string pattern = TemporaryFolder() + "/kormidex-input-XXXXXX";
  // Fills in the X's in place, so pattern then holds the name to unlink.
  descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) return FailedIn(Where::kTemporaryFolder);
  // Nameless from the start: nothing is left behind, whatever ends the program.
  ::unlink(pattern.c_str());
  path = "/proc/self/fd/" + std::to_string(descriptor);
  const int from = input == "-" ? STDIN_FILENO : ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return FailedIn(Where::kInput);
  const InputCopyFailure failure = CopyAll(from, descriptor);
  // The failure already holds its errno, so closing cannot disturb it; standard input stays open.
  if (from != STDIN_FILENO) ::close(from);
  return failure;
}
