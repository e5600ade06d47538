#pragma once

// The word rule of engine/words.h as one table lookup per byte, for the address sources that
// scan every byte of their input: the text list and the dBase table cut words the same way.

#include <array>
#include <cstdint>

#include "engine/words.h"

namespace source_chars {

// What a byte is to a scanner. kAskReader marks the bytes that a text reader changes before a
// scanner sees them (a CR, a non-text byte); a scanner of bytes as stored takes each of them as
// the separator it stands for: a CR is white space, a non-text byte a space. In a list read as
// UTF-8 a byte of 128 and up is kMultiByte: it begins or continues a character, which the
// scanner reads whole (unicode_words.h) and takes as a word character or a space.
enum class CharKind : std::uint8_t { kWord, kSpace, kPunct, kLineEnd, kAskReader, kMultiByte };

struct CharClass {
  CharKind kind;
  char upper;  // the character as it goes into a word
};
using CharTable = std::array<CharClass, 256>;

// Built once from the word rule's own tests, so that the table can never disagree with them.
inline CharTable MakeCharClasses(bool utf8) {
  CharTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    CharKind kind = CharKind::kWord;
    if (utf8 && byte >= 128) {
      kind = CharKind::kMultiByte;
    } else if (byte == '\r' || IsGarb(c)) {
      kind = CharKind::kAskReader;
    } else if (byte == '\n') {
      kind = CharKind::kLineEnd;
    } else if (IsPunct(c)) {
      kind = CharKind::kPunct;
    } else if (IsSeparator(c)) {
      kind = CharKind::kSpace;
    }
    table[byte] = {kind, ToUpperAscii(c)};
  }
  return table;
}

// The byte rule's table, and the table of a list read as UTF-8.
inline const CharTable& CharClasses() {
  static const CharTable classes = MakeCharClasses(false);
  return classes;
}
inline const CharTable& CharClassesOf(bool utf8) {
  static const CharTable utf8Classes = MakeCharClasses(true);
  return utf8 ? utf8Classes : CharClasses();
}

}  // namespace source_chars
