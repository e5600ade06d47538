/*
 * Gathers bytes into one UTF-8 character and judges it only once its last byte is in.
 */
#include "sources/csv_utf8.h"

Utf8Assembly::Step Utf8Assembly::Take(unsigned char byte) {
  if (have == 0) {
    need = unicode_words::SequenceLength(byte);
    breakerTaken = true;
    if (need == 0) return Step::kBroken;
    bytes[have++] = byte;
    return Step::kPending;
  }
  // After E2 82, a 41 drops both held bytes and is itself left for the caller to offer again.
  if ((byte & 0xC0) != 0x80) {
    have = 0;
    breakerTaken = false;
    return Step::kBroken;
  }
  bytes[have++] = byte;
  if (have < need) return Step::kPending;
  have = 0;
  sort = unicode_words::SortOf(bytes, need);
  breakerTaken = true;
  return sort == unicode_words::CharSort::kInvalid ? Step::kBroken : Step::kComplete;
}

void CsvUtf8Check::Look(unsigned char byte) {
  if (assembly.Take(byte) == Utf8Assembly::Step::kBroken) valid = false;
}
