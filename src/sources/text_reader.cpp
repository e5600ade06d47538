/*
 * Fills and moves the buffer from which the header's inline reads take bytes. A read that finds
 * pos_ at end_ calls Refill, which slides the window forward and reads more. Seek picks the
 * current window, the other one or a fresh landing. Throughout, bufferStart_ + pos_ is the read
 * position, while fileOffset_ follows the descriptor, so Refill repositions it only when the two
 * windows have made them differ.
 */
#include "sources/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/words.h"

namespace {

// A CR and the LF behind it are the longest thing one read consumes; a refill keeps them.
constexpr std::size_t kLongestRead = 2;
// The first read after a jump: enough for an address, and it goes on in full reads. A removed
// address whose partner lies far back costs one such read, so it is kept short.
constexpr std::size_t kLandingRead = 512;

bool IsFolder(int descriptor) {
  struct stat info {};
  return ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::unique_ptr<TextReader> TextReader::Open(const std::string& path, std::size_t bufferSize) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  if (IsFolder(descriptor)) {
    ::close(descriptor);
    // Set after close, which may itself change errno, so that the caller finds the folder as the
    // reason.
    errno = EISDIR;
    return nullptr;
  }
  return std::unique_ptr<TextReader>(new TextReader(descriptor, path, 0, bufferSize));
}

std::unique_ptr<TextReader> TextReader::Adopt(int descriptor, std::string path,
                                              std::size_t bufferSize) {
  if (descriptor < 0) return nullptr;
  // A descriptor that cannot be positioned, such as a pipe, starts at 0; reading straight on still
  // works, since Refill then finds fileOffset_ where it needs it and makes no lseek.
  const off_t start = ::lseek(descriptor, 0, SEEK_CUR);
  return std::unique_ptr<TextReader>(
      new TextReader(descriptor, std::move(path), start < 0 ? 0 : start, bufferSize));
}

TextReader::TextReader(int descriptor, std::string path, std::int64_t start, std::size_t bufferSize)
    : descriptor_(descriptor),
      path_(std::move(path)),
      bufferSize_(std::max<std::size_t>(bufferSize, 1)),
      buffer_(kLongestRead + bufferSize_),
      bufferStart_(start),
      fileOffset_(start),
      nextRead_(bufferSize_) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    std::uint8_t flags = 0;
    if (IsGarb(c)) flags |= kNonText;
    if (byte == '\r') flags |= kCarriageReturn;
    if (IsWhiteSpace(c)) flags |= kWhiteSpace;
    flags_[byte] = flags;
  }
}

TextReader::~TextReader() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// Keeps the bytes from lastStart_ on, at most kLongestRead, for which the buffer has room beyond
// bufferSize_. With bufferStart_ 100, end_ and pos_ 10 and a CR at lastStart_ 9, the CR moves to
// index 0, bufferStart_ becomes 109, pos_ 1, and the read goes on at 110. Once atEnd_ is set, it
// reads nothing until a step back or a jump clears it.
bool TextReader::Refill() {
  if (atEnd_) return false;
  const std::size_t kept = end_ - lastStart_;
  std::memmove(buffer_.data(), buffer_.data() + lastStart_, kept);
  bufferStart_ += static_cast<std::int64_t>(lastStart_);
  pos_ -= lastStart_;
  lastStart_ = 0;
  end_ = kept;
  const std::int64_t next = bufferStart_ + static_cast<std::int64_t>(end_);
  // Stays -1 when the lseek below fails, so that this counts as a failed read.
  ssize_t got = -1;
  const std::int64_t left = stopAt_ - next;
  if (left <= 0) {
    atEnd_ = true;
    return false;
  }
  if (static_cast<std::uint64_t>(left) < nextRead_) nextRead_ = static_cast<std::size_t>(left);
  if (fileOffset_ == next || ::lseek(descriptor_, static_cast<off_t>(next), SEEK_SET) >= 0) {
    fileOffset_ = next;
    do {
      got = ::read(descriptor_, buffer_.data() + kept, nextRead_);
    } while (got < 0 && errno == EINTR);
  }
  nextRead_ = bufferSize_;
  if (got <= 0) {
    if (got < 0) failed_ = true;
    atEnd_ = true;
    return false;
  }
  fileOffset_ += got;
  end_ += static_cast<std::size_t>(got);
  return true;
}

// lastStart_ still points at the CR, so a refill made by the peek keeps it and Unread can step
// back over both bytes. A CR at the very end is a line end too.
int TextReader::AfterCarriageReturn() {
  if (PeekRawByte() == '\n') ++pos_;
  return '\n';
}

bool TextReader::Unread() {
  if (lastStart_ == pos_) return false;
  pos_ = lastStart_;
  if (lastCounted_) --garbageCount_;
  lastCounted_ = false;
  atEnd_ = false;
  return true;
}

void TextReader::SkipWhiteSpace() {
  lastStart_ = pos_;
  for (int byte = PeekRawByte(); byte != kEnd && (flags_[byte] & kWhiteSpace);
       byte = PeekRawByte()) {
    // Moving lastStart_ along leaves a refill nothing to keep and Unread nothing to step back
    // over.
    lastStart_ = ++pos_;
  }
  lastCounted_ = false;
}

bool TextReader::Seek(std::int64_t position) {
  if (position < 0) return false;
  const std::int64_t offset = position - bufferStart_;
  const std::int64_t otherOffset = position - otherStart_;
  // An offset equal to end_ is accepted: the next read simply refills from there.
  if (offset >= 0 && offset <= static_cast<std::int64_t>(end_)) {
    pos_ = static_cast<std::size_t>(offset);
  } else if (otherEnd_ > 0 && otherOffset >= 0 &&
             otherOffset <= static_cast<std::int64_t>(otherEnd_)) {
    SwapWindows();
    pos_ = static_cast<std::size_t>(otherOffset);
    nextRead_ = bufferSize_;
  } else {
    // Done before the windows are swapped, so that a failure leaves the reader as it was.
    if (::lseek(descriptor_, static_cast<off_t>(position), SEEK_SET) < 0) return false;
    fileOffset_ = position;
    SwapWindows();
    bufferStart_ = position;
    pos_ = end_ = 0;
    nextRead_ = std::min(kLandingRead, bufferSize_);
  }
  lastStart_ = pos_;
  lastCounted_ = false;
  atEnd_ = false;
  return true;
}

// The window left stays as it is for a jump back; the descriptor is set again before the next
// refill of the one taken.
void TextReader::SwapWindows() {
  if (otherBuffer_.empty()) otherBuffer_.resize(buffer_.size());
  buffer_.swap(otherBuffer_);
  std::swap(bufferStart_, otherStart_);
  std::swap(end_, otherEnd_);
}

void TextReader::PassHighBytes(bool pass) {
  for (int byte = 128; byte < 256; ++byte) {
    flags_[byte] =
        static_cast<std::uint8_t>(pass ? flags_[byte] & ~kNonText : flags_[byte] | kNonText);
  }
}

bool TextReader::Rewind() {
  if (!Seek(0)) return false;
  failed_ = false;
  return true;
}

// Copies a bufferful at a time: for 200 bytes with 150 buffered, it appends 150, refills, then
// appends 50. When it returns false, bytes may already have been appended.
bool TextReader::ReadSpan(std::int64_t start, std::int64_t end, std::string& bytes) {
  if (!Seek(start)) return false;
  while (Tell() < end) {
    if (PeekRawByte() == kEnd) return !failed_;
    const std::size_t wanted = static_cast<std::size_t>(end - Tell());
    const std::size_t taken = std::min(end_ - pos_, wanted);
    bytes.append(reinterpret_cast<const char*>(buffer_.data() + pos_), taken);
    pos_ += taken;
    lastStart_ = pos_;
  }
  return true;
}

void TextReader::StopAt(std::int64_t position) {
  stopAt_ = position;
  // Bytes already read from beyond it are given up, in both windows.
  const std::int64_t buffered = position - bufferStart_;
  // The end never drops below pos_. With bufferStart_ 1000, end_ 500 and pos_ 50, stopping at 1200
  // makes end_ 200, but stopping at 1020 makes it 50.
  if (buffered < static_cast<std::int64_t>(end_)) {
    end_ =
        static_cast<std::size_t>(std::max<std::int64_t>(buffered, static_cast<std::int64_t>(pos_)));
  }
  otherEnd_ = 0;
}

bool TextReader::Stamp(FileStamp& stamp) const { return StampOf(descriptor_, stamp); }

bool TextReader::Fingerprint(std::int64_t size, std::uint64_t& fingerprint) const {
  return ContentFingerprint(descriptor_, size, fingerprint);
}
