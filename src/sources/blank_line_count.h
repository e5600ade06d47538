#pragma once

// The count of the blank-line layout (SizeStatusType::ST_DYNA) as one pass over characters, for
// the count of a whole list and for the count of a stretch of it on a thread of its own: an
// address ends at the line end of the first blank line that follows at least one word. The pass
// tells its listener of each end and, where it asks, of where the next address starts: behind
// the white space that follows the end, where the fetch of that address starts. What is made
// of the ends (a total, block starts, a progress display) is the listener's.

#include <cstdint>
#include <optional>

#include "sources/buffered_chars.h"
#include "sources/char_classes.h"
#include "sources/text_reader.h"

namespace source_chars {

// Where the count stands between two characters.
struct BlankLineState {
  bool afterSeparator = true;
  bool lineBlank = false;
  bool justEnded = false;
  int wordsSinceEnd = 0;
  bool awaitingStart = false;  // an address has ended and the next one's start is wanted

  // Just behind the line end that ended an address: all that a stretch starting there needs to
  // know of the bytes before it.
  static BlankLineState AfterAnEnd() { return {true, true, true, 0, true}; }
};

// The bytes that the fetch skips between two addresses of the blank-line layout.
inline bool IsStoredWhiteSpace(int byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
         byte == '\r';
}

// Reads `chars` to their end from `state`, and leaves it as the end finds it. The listener has
// BeforeRead(), asked before every character, which answers whether to read on (the pass stops
// where it says no); Ended(), told of each address that ends, which
// answers whether the next one's start is wanted; and Started(position), which gets that start
// (the end of the characters when nothing but white space follows). False when a character is
// not UTF-8: the count stops there.
template <typename Listener>
bool CountBlankLineAddresses(BufferedChars& chars, const CharTable& classes, BlankLineState& state,
                             Listener& listener) {
  BlankLineState now = state;  // in locals while the loop runs
  bool valid = true;
  for (;;) {
    if (!listener.BeforeRead()) break;
    if (now.awaitingStart && !IsStoredWhiteSpace(chars.PeekRaw())) {
      listener.Started(chars.Position());
      now.awaitingStart = false;
    }
    const int c = chars.Next();
    if (c == TextReader::kEnd) break;
    const std::optional<CharKind> counted = CountedKind(chars, classes, c);
    if (!counted) {
      valid = false;
      break;
    }
    const CharKind kind = *counted;
    if (kind == CharKind::kWord) {
      now.lineBlank = now.justEnded = now.afterSeparator = false;
      continue;
    }
    if (!now.afterSeparator) ++now.wordsSinceEnd;
    now.afterSeparator = true;
    if (kind == CharKind::kPunct) {
      now.lineBlank = false;
    } else if (kind == CharKind::kLineEnd) {
      if (now.lineBlank && now.wordsSinceEnd > 0) {
        now.wordsSinceEnd = 0;
        now.justEnded = true;
        now.awaitingStart = listener.Ended();
      }
      now.lineBlank = true;
    }
  }
  state = now;
  return valid;
}

}  // namespace source_chars
