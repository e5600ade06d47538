#include "results/text_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>

#include "results/file_names.h"

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// How often a waiting write asks whether to stop, should the signal that asks come just
// before the wait begins.
constexpr int kStopCheckMilliseconds = 100;

std::function<bool()>& WriteFault() {
  static std::function<bool()> fault;
  return fault;
}

// Whether the write about to be made is to fail, as the test's fault says. Writes at places
// come from several threads: they ask one at a time.
bool WriteFaults() {
  static std::mutex asking;
  const std::lock_guard<std::mutex> lock(asking);
  return WriteFault() && WriteFault()();
}

std::function<bool()>& StopWaiting() {
  static std::function<bool()> stop;
  return stop;
}

}  // namespace

std::unique_ptr<TextWriter> TextWriter::Open(const std::string& path) {
  // Without waiting, so that a write to a pipe or a terminal never blocks where an interrupt
  // cannot reach it (a regular file takes no notice), and a pipe that nothing reads from is
  // refused rather than waited for.
  int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (descriptor < 0) return nullptr;
  return std::unique_ptr<TextWriter>(new TextWriter(descriptor, path));
}

std::unique_ptr<TextWriter> TextWriter::IntoMemory(std::string& into) {
  std::unique_ptr<TextWriter> writer(new TextWriter(-1, {}));
  writer->memory_ = &into;
  return writer;
}

TextWriter::TextWriter(int descriptor, std::string path)
    : descriptor_(descriptor), path_(std::move(path)) {
  if (descriptor_ >= 0) buffer_.reserve(kBufferSize);
}

TextWriter::~TextWriter() { Close(); }

bool TextWriter::Write(std::string_view bytes) {
  Put(bytes);
  return !failed_;
}

bool TextWriter::Put(std::string_view bytes) {
  if (memory_) {
    memory_->append(bytes);
    return true;
  }
  if (failed_) return false;
  if (buffer_.size() + bytes.size() > kBufferSize && !Flush()) return false;
  if (bytes.size() >= kBufferSize) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return Flush();
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  return true;
}

bool TextWriter::Flush() {
  if (descriptor_ < 0) return !failed_;
  size_t done = 0;
  while (!failed_ && done < buffer_.size()) {
    if (WriteFaults()) {
      failed_ = true;
      break;
    }
    ssize_t written = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      if (!WaitUntilWritable()) failed_ = true;
      continue;
    }
    if (written <= 0) failed_ = true;
    else done += static_cast<size_t>(written);
  }
  buffer_.clear();
  return !failed_;
}

std::optional<std::int64_t> TextWriter::PlacesStartAt() {
  if (descriptor_ < 0 || !Flush()) return std::nullopt;
  struct stat info {};
  if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const off_t at = ::lseek(descriptor_, 0, SEEK_CUR);
  if (at < 0) return std::nullopt;
  return at;
}

bool TextWriter::WriteAt(std::int64_t offset, std::string_view bytes) {
  size_t done = 0;
  while (!failed_ && done < bytes.size()) {
    if (WriteFaults()) {
      failed_ = true;
      break;
    }
    const ssize_t written = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) failed_ = true;
    else done += static_cast<size_t>(written);
  }
  return !failed_;
}

bool TextWriter::GoOnAt(std::int64_t end) {
  if (!failed_ && ::lseek(descriptor_, static_cast<off_t>(end), SEEK_SET) < 0) failed_ = true;
  return !failed_;
}

void TextWriter::SetWriteFault(std::function<bool()> fault) { WriteFault() = std::move(fault); }

void TextWriter::StopWaitingWhen(std::function<bool()> stop) { StopWaiting() = std::move(stop); }

bool TextWriter::WaitUntilWritable() const {
  const std::function<bool()>& stop = StopWaiting();
  pollfd wanted{descriptor_, POLLOUT, 0};
  for (;;) {
    if (stop && stop()) return false;
    const int ready = ::poll(&wanted, 1, stop ? kStopCheckMilliseconds : -1);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

void TextWriter::HoldBack() {
  if (holding_ || failed_) return;
  if (memory_) {
    fileMemory_ = memory_;
    heldMemory_.clear();
    memory_ = &heldMemory_;
    holding_ = true;
    return;
  }
  if (!Flush()) return;
  std::string pattern = TemporaryFolder() + "/kormidex-held-XXXXXX";
  const int held = ::mkostemp(pattern.data(), O_CLOEXEC);
  // Without the room to hold the bytes the log cannot be written in its order.
  if (held < 0) {
    failed_ = true;
    return;
  }
  // Nameless from the start: nothing is left behind, whatever ends the program.
  ::unlink(pattern.c_str());
  fileDescriptor_ = descriptor_;
  descriptor_ = held;
  holding_ = true;
}

bool TextWriter::Release(std::string_view inFront) {
  if (!holding_) return Write(inFront);
  holding_ = false;
  if (fileMemory_) {
    memory_ = fileMemory_;
    fileMemory_ = nullptr;
    memory_->append(inFront);
    memory_->append(heldMemory_);
    std::string().swap(heldMemory_);
    return !failed_;
  }
  Flush();
  const int held = descriptor_;
  descriptor_ = fileDescriptor_;
  fileDescriptor_ = -1;
  Put(inFront);
  if (!failed_) PutHeldFile(held);
  ::close(held);
  return !failed_;
}

bool TextWriter::PutHeldFile(int held) {
  if (::lseek(held, 0, SEEK_SET) != 0) {
    failed_ = true;
    return false;
  }
  std::string chunk(kBufferSize, '\0');
  for (;;) {
    const ssize_t got = ::read(held, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed_ = true;
    if (got <= 0) break;
    if (!Put(std::string_view(chunk.data(), static_cast<size_t>(got)))) break;
  }
  return !failed_;
}

bool TextWriter::Close() {
  if (holding_) Release({});
  if (descriptor_ < 0) return !failed_;
  Flush();
  if (::close(descriptor_) != 0) failed_ = true;
  descriptor_ = -1;
  return !failed_;
}
