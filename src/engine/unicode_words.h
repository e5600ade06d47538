#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The word rule of a list read as UTF-8 (WordAlphabet::kUnicode), beside the byte rule of
// words.h: which characters of 128 and up make words, and how a word is folded before it is
// compared. Bytes below 128 keep the byte rule; every other character is one word character
// or one space. The Unicode properties come from utf8proc.
namespace unicode_words {

// What one character of 128 and up is: part of a word (a letter, a decimal digit, a letter
// number, or a mark on one), a space (anything else), or not UTF-8 at all.
enum class CharSort : std::uint8_t { kWord, kSpace, kInvalid };

// The bytes a character takes from its first byte: 2 to 4, or 0 for a byte that begins none.
int SequenceLength(unsigned char lead);
// The sort of the character whose `length` bytes (SequenceLength of the first) are given;
// kInvalid for an overlong form, a surrogate, a code point above U+10FFFF or a byte that does
// not continue a character.
CharSort SortOf(const unsigned char* bytes, int length);

// The character that begins at `at` (its first byte 128 or up), within [at, end): its sort and
// the bytes it takes (the bytes up to the one that breaks it, at least 1, when invalid).
struct CharAt {
  CharSort sort;
  int length;
};
CharAt CharAtOf(const unsigned char* at, const unsigned char* end);

// Whether every byte of `bytes` belongs to a UTF-8 character.
bool IsValidUtf8(std::string_view bytes);

// Appends the word folded as it is compared: case folded, compatibility forms decomposed,
// marks removed, the letters that decompose into no base letter folded to the nearest one
// (Æ to AE, Ø to O, Ł to L, ...), then upper-cased. "Straße" gives "STRASSE", "ﬁ" "FI".
void AppendFolded(std::string_view word, std::string& folded);

}  // namespace unicode_words
