#pragma once

// TextReader reads a text address file through a buffer of its own and hands it out the way the
// address scanners want it: one character at a time, with CR LF, a lone CR and a lone LF each
// made into one line feed, and every non-text byte made into a space and counted. Beside that it
// gives the raw bytes, one step back over the last read, and positions that lead back exactly to
// a byte of the file, so that a block or a review can restart at an address recorded earlier.
// It knows nothing of addresses, words, blank lines or layouts: the counting and fetching passes
// built on it decide what a line end means. A failed read ends the input as the end of the file
// does; it is remembered, not reported.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sources/file_stamp.h"

class TextReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;
  // What a read gives at the end of the file or after a failed read.
  static constexpr int kEnd = -1;

  // Opens the file to read its bytes as they are stored. Null when it cannot be opened for
  // reading or is a folder. bufferSize is at least 1; tests use tiny ones.
  static std::unique_ptr<TextReader> Open(const std::string& path,
                                          std::size_t bufferSize = kDefaultBufferSize);
  // Takes over an open descriptor, closed with the reader; positions count from where the
  // descriptor stands. Null for a negative descriptor.
  static std::unique_ptr<TextReader> Adopt(int descriptor, std::string path,
                                           std::size_t bufferSize = kDefaultBufferSize);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // The next character: '\n' for any line end, ' ' for a non-text byte (which adds 1 to
  // GarbageCount), else the printable byte 32 to 126; kEnd at the end. A CR consumes the LF that
  // follows it; any other byte after a CR stays to be read next.
  int NextChar();
  // The next byte exactly as stored, uncounted; kEnd at the end.
  int NextRawByte();
  // The next byte as stored without consuming it; kEnd at the end.
  int PeekRawByte();
  // Steps back over what the last NextChar or NextRawByte consumed (both bytes of a CR LF), so
  // that the same character is read again; a counted non-text byte is uncounted. Only one step:
  // false when there is nothing to step back over (no read yet, after a Seek or a skip, after a
  // read that gave kEnd, or a second time).
  bool Unread();
  // Consumes every following byte that is stored as white space (space, tab, LF, VT, FF, CR)
  // and stops in front of the first other byte or at the end. Nothing is counted.
  void SkipWhiteSpace();

  // For scanners that take characters in bulk: the bytes already in the buffer from the read
  // position on, *count of them (none when the buffer is used up; NextChar then refills). Only
  // a byte that NextChar gives unchanged may be taken this way: neither a CR nor a non-text
  // byte. Valid until the next call of any other member.
  const unsigned char* Ahead(std::size_t* count) const {
    *count = end_ - pos_;
    return buffer_.data() + pos_;
  }
  // Consumes the first n bytes of Ahead(), as n calls of NextChar would: Unread then steps back
  // over the last of them.
  void Consume(std::size_t n) {
    if (n == 0) return;
    pos_ += n;
    lastStart_ = pos_ - 1;
    lastCounted_ = false;
  }

  // The position of the next byte to be read, as a byte offset in the file.
  std::int64_t Tell() const { return bufferStart_ + static_cast<std::int64_t>(pos_); }
  // Makes the byte at position the next one to be read and clears the end indicator. A position
  // inside the buffered bytes costs no system call. The reader keeps two windows of the file:
  // a jump away, such as to an earlier address and back, leaves the window it came from for the
  // way back, and reads only a short stretch where it lands until reading goes on from there.
  // False, with nothing changed, when the position is negative or the file cannot be positioned.
  bool Seek(std::int64_t position);
  // Seek(0), and forgets a failed read.
  bool Rewind();
  // The stored bytes from position `start` up to `end` (or to the end of the file, whichever
  // comes first), exactly as they are, appended to `bytes`; the read position is left behind
  // them. False when the file cannot be positioned or read.
  bool ReadSpan(std::int64_t start, std::int64_t end, std::string& bytes);
  // Reads no byte at or after `position`, as if the file ended there: a stretch of the file read
  // apart from the rest. A CR just before it is then a line end of its own.
  void StopAt(std::int64_t position);

  // The end indicator: a read or a peek has found no byte to give (the end of the file or a
  // failed read). Reading the last byte does not set it; Seek, Rewind and Unread clear it.
  bool AtEnd() const { return atEnd_; }
  // A read from the file failed since it was opened or last rewound.
  bool Failed() const { return failed_; }

  // For a list read as UTF-8: bytes 128 to 255 are text, which NextChar gives as they are and
  // does not count; 127 and the control bytes stay non-text. Off when the reader is made.
  void PassHighBytes(bool pass);

  // Non-text bytes that NextChar has given as spaces since the last ClearGarbageCount.
  std::int64_t GarbageCount() const { return garbageCount_; }
  void ClearGarbageCount() { garbageCount_ = 0; }

  const std::string& Path() const { return path_; }
  // The open file's identity, size and modification time now; false when they cannot be read.
  bool Stamp(FileStamp& stamp) const;
  // A fingerprint of the file's first `size` bytes (ContentFingerprint); false when they cannot
  // all be read.
  bool Fingerprint(std::int64_t size, std::uint64_t& fingerprint) const;

 private:
  enum ByteFlag : std::uint8_t { kNonText = 1, kCarriageReturn = 2, kWhiteSpace = 4 };

  TextReader(int descriptor, std::string path, std::int64_t start, std::size_t bufferSize);
  // Reads the next stretch of the file behind the bytes of the last read, which stay so that
  // Unread can step back over them. False at the end or on a failed read.
  bool Refill();
  int AfterCarriageReturn();
  void SwapWindows();

  int descriptor_;
  std::string path_;
  std::size_t bufferSize_;
  std::vector<unsigned char> buffer_;
  std::array<std::uint8_t, 256> flags_{};
  std::int64_t bufferStart_;   // file position of buffer_[0]
  std::size_t pos_ = 0;        // next byte to give
  std::size_t end_ = 0;        // one past the last byte read into the buffer
  std::size_t lastStart_ = 0;  // first byte of the last read; equal to pos_ when none
  bool lastCounted_ = false;   // the last read counted a non-text byte
  // The other window, as buffer_, bufferStart_ and end_ (empty until the first jump).
  std::vector<unsigned char> otherBuffer_;
  std::int64_t otherStart_ = 0;
  std::size_t otherEnd_ = 0;
  std::int64_t fileOffset_;          // where the descriptor stands
  std::size_t nextRead_;             // the bytes the next refill asks for
  std::int64_t stopAt_ = INT64_MAX;  // no byte from here on is read
  bool atEnd_ = false;
  bool failed_ = false;
  std::int64_t garbageCount_ = 0;
};

// More non-text bytes than this in a counted file earn the user the non-text warning.
inline constexpr int kNonTextWarningLimit = 5;

inline int TextReader::NextChar() {
  lastStart_ = pos_;
  lastCounted_ = false;
  if (pos_ == end_ && !Refill()) return kEnd;
  const unsigned char byte = buffer_[pos_++];
  const std::uint8_t flags = flags_[byte];
  if ((flags & (kNonText | kCarriageReturn)) == 0) return byte;
  if (flags & kCarriageReturn) return AfterCarriageReturn();
  ++garbageCount_;
  lastCounted_ = true;
  return ' ';
}

inline int TextReader::NextRawByte() {
  lastStart_ = pos_;
  lastCounted_ = false;
  if (pos_ == end_ && !Refill()) return kEnd;
  return buffer_[pos_++];
}

inline int TextReader::PeekRawByte() {
  if (pos_ == end_ && !Refill()) return kEnd;
  return buffer_[pos_];
}
