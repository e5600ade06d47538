#pragma once

// UTF-8 characters met one byte at a time, as the CSV row reader gives a field's bytes: the
// word reader of a CSV list read as UTF-8 and the count's check whether it is one.

#include <cstdint>

#include "engine/unicode_words.h"

class Utf8Assembly {
 public:
  enum class Step : std::uint8_t {
    kPending,   // the byte is taken; the character needs more
    kComplete,  // the byte completes a character (Bytes, Length, Sort)
    kBroken,    // no character: a byte that begins none, or one that does not continue the
                // one begun (which that byte is not part of: BreakerTaken says which)
  };

  bool Pending() const { return have > 0; }
  // A byte of 128 and up, or any byte while a character is pending.
  Step Take(unsigned char byte);
  // After kBroken: whether the byte was taken (it began no character) or is still to be read.
  bool BreakerTaken() const { return breakerTaken; }
  // Drops a pending character (a field ended inside it).
  void Drop() { have = 0; }

  const unsigned char* Bytes() const { return bytes; }
  int Length() const { return need; }
  unicode_words::CharSort Sort() const { return sort; }

 private:
  unsigned char bytes[4] = {};
  int have = 0;
  int need = 0;
  unicode_words::CharSort sort = unicode_words::CharSort::kInvalid;
  bool breakerTaken = false;
};

// The count's check that every field of a CSV list, header and rows, is UTF-8: a row reader's
// field sink (CsvNoFields) that looks at each byte once and stops looking at the first fault.
class CsvUtf8Check {
 public:
  void StartRow() {}
  void Add(char byte) {
    const auto stored = static_cast<unsigned char>(byte);
    if (valid && (stored >= 0x80 || assembly.Pending())) Look(stored);
  }
  void EndField() {
    if (assembly.Pending()) valid = false;
  }
  bool Valid() const { return valid; }

 private:
  void Look(unsigned char byte);

  Utf8Assembly assembly;
  bool valid = true;
};
