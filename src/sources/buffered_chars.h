#pragma once

// The characters of a text reader as its scanners take them: the counting passes and the
// fetch of the text list read every byte of a file, and take most bytes straight from the
// reader's buffer. What a character is (the word rule's table) stays with the caller.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/unicode_words.h"
#include "sources/char_classes.h"
#include "sources/text_reader.h"

namespace source_chars {

// The characters of a reader as NextChar gives them, for scanners that read every byte of a
// file: a byte that NextChar would give unchanged is taken straight from the reader's
// buffer, whose bounds stay in locals; any other byte, and the refilling, are left to NextChar.
// The reader learns of the bytes taken at Sync, which must come before anything else uses the
// reader, and at the end of the scan.
class BufferedChars {
 public:
  BufferedChars(TextReader& reader, const CharTable& classes) : reader(reader), classes(classes) {
    Reload();
  }
  ~BufferedChars() { Sync(); }
  BufferedChars(const BufferedChars&) = delete;
  BufferedChars& operator=(const BufferedChars&) = delete;

  // What reader.NextChar() would give.
  int Next() {
    if (next != end && classes[*next].kind != CharKind::kAskReader) return *next++;
    Sync();
    const int c = reader.NextChar();
    Reload();
    return c;
  }

  void Sync() {
    reader.Consume(static_cast<std::size_t>(next - taken));
    taken = next;
  }

  // The file position of the byte Next() reads next.
  std::int64_t Position() const { return reader.Tell() + (next - taken); }
  // That byte as stored, not consumed; TextReader::kEnd at the end.
  int PeekRaw() {
    if (next != end) return *next;
    Sync();
    const int byte = reader.PeekRawByte();
    Reload();
    return byte;
  }

 private:
  void Reload() {
    std::size_t count = 0;
    taken = next = reader.Ahead(&count);
    end = next + count;
  }

  TextReader& reader;
  const CharTable& classes;
  const unsigned char* taken = nullptr;  // the first byte the reader has not been told of
  const unsigned char* next = nullptr;
  const unsigned char* end = nullptr;
};

// A character of 128 and up of a list read as UTF-8, read whole from its first byte on: its
// bytes and its sort. The byte that breaks an invalid one stays unread.
struct Character {
  unsigned char bytes[4];
  int length = 1;
  unicode_words::CharSort sort = unicode_words::CharSort::kInvalid;
};

inline Character ReadCharacter(BufferedChars& chars, int lead) {
  Character read;
  read.bytes[0] = static_cast<unsigned char>(lead);
  const int expected = unicode_words::SequenceLength(read.bytes[0]);
  if (expected == 0) return read;
  while (read.length < expected) {
    const int next = chars.PeekRaw();
    if (next < 0x80 || next > 0xBF) return read;
    read.bytes[read.length++] = static_cast<unsigned char>(chars.Next());
  }
  read.sort = unicode_words::SortOf(read.bytes, read.length);
  return read;
}

// What the byte `c` is to the counting passes, a character of 128 and up read whole: a word
// byte or a space; none for bytes that are not UTF-8.
inline std::optional<CharKind> CountedKind(BufferedChars& chars, const CharTable& classes, int c) {
  const CharKind kind = classes[c].kind;
  if (kind != CharKind::kMultiByte) return kind;
  const Character read = ReadCharacter(chars, c);
  if (read.sort == unicode_words::CharSort::kInvalid) return std::nullopt;
  return read.sort == unicode_words::CharSort::kWord ? CharKind::kWord : CharKind::kSpace;
}

}  // namespace source_chars
