/*
 * Checks and decodes UTF-8, sorts characters beyond ASCII into word characters and separators by
 * Unicode category, and folds words to capitals without accents. CharAtOf takes the length from
 * the lead byte, makes sure the sequence is complete and leaves decoding and sorting to SortOf;
 * IsValidUtf8 steps through a text with it, passing ASCII itself. AppendFolded goes its own way,
 * decoding with utf8proc and adding to the caller's string. Nothing is kept between calls.
 */
#include "engine/unicode_words.h"

#include <utf8proc.h>

namespace unicode_words {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Marks count as word characters, so a combining accent does not split the word it stands in.
bool IsWordCategory(utf8proc_category_t category) {
  switch (category) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL: return true;
    default: return false;
  }
}

// The lower-case letters that keep a stroke, a bar or two letters in one after compatibility
// decomposition, which has no mapping for them: the letters of the Latin alphabets that their
// writers fold to plain letters.
std::string_view FoldedBeyondDecomposition(utf8proc_int32_t lower) {
  switch (lower) {
    case 0x00E6: return "ae";  // æ
    case 0x0153: return "oe";  // œ
    case 0x00F8: return "o";   // ø
    case 0x0142: return "l";   // ł
    case 0x0111: return "d";   // đ
    case 0x0127: return "h";   // ħ
    case 0x0167: return "t";   // ŧ
    case 0x0131: return "i";   // ı
    default: return {};
  }
}

void AppendUpper(utf8proc_int32_t codePoint, std::string& folded) {
  if (codePoint < 0x80) {
    const char c = static_cast<char>(codePoint);
    folded += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return;
  }
  utf8proc_uint8_t bytes[4];
  const utf8proc_ssize_t length = utf8proc_encode_char(utf8proc_toupper(codePoint), bytes);
  folded.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

constexpr utf8proc_option_t kFolding = static_cast<utf8proc_option_t>(
    UTF8PROC_CASEFOLD | UTF8PROC_COMPAT | UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK);

// Case folding comes first, so the table above needs lower-case letters only: É becomes e and a
// mark, the mark is dropped and E is added; Æ becomes æ, then AE. A mark alone adds nothing.
void AppendFoldedChar(utf8proc_int32_t codePoint, std::string& folded) {
  // The longest decomposition of one character is 18 code points.
  utf8proc_int32_t parts[32];
  int boundClass = 0;
  const utf8proc_ssize_t count =
      utf8proc_decompose_char(codePoint, parts, 32, kFolding, &boundClass);
  // The count is the room needed, which may exceed the buffer, or negative on an error, which adds
  // nothing.
  for (utf8proc_ssize_t k = 0; k < count && k < 32; ++k) {
    const std::string_view beyond = FoldedBeyondDecomposition(parts[k]);
    if (beyond.empty()) {
      AppendUpper(parts[k], folded);
    } else {
      for (const char c : beyond) AppendUpper(c, folded);
    }
  }
}

}  // namespace

// 0 for any byte that cannot lead a longer sequence, ASCII included, so callers handle ASCII
// first. C0 and C1 could only begin overlong forms.
int SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

CharSort SortOf(const unsigned char* bytes, int length) {
  static constexpr utf8proc_int32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  static constexpr unsigned char kLeadBits[5] = {0, 0, 0x1F, 0x0F, 0x07};
  if (length < 2 || length > 4) return CharSort::kInvalid;
  utf8proc_int32_t codePoint = bytes[0] & kLeadBits[length];
  for (int k = 1; k < length; ++k) {
    if (!IsContinuation(bytes[k])) return CharSort::kInvalid;
    // C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    codePoint = codePoint << 6 | (bytes[k] & 0x3F);
  }
  // Refuses overlong forms, such as E0 80 80 for 0, and surrogates.
  if (codePoint < kLeast[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return CharSort::kInvalid;
  }
  return IsWordCategory(utf8proc_category(codePoint)) ? CharSort::kWord : CharSort::kSpace;
}

// Needs at < end. A broken sequence ends before the offending byte, so that byte is read afresh:
// E2 82 41 gives length 2.
CharAt CharAtOf(const unsigned char* at, const unsigned char* end) {
  const int length = SequenceLength(*at);
  if (length == 0) return {CharSort::kInvalid, 1};
  for (int k = 1; k < length; ++k) {
    if (at + k == end || !IsContinuation(at[k])) return {CharSort::kInvalid, k};
  }
  return {SortOf(at, length), length};
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = at + bytes.size();
  while (at != end) {
    if (*at < 0x80) {
      ++at;
      continue;
    }
    const CharAt character = CharAtOf(at, end);
    if (character.sort == CharSort::kInvalid) return false;
    at += character.length;
  }
  return true;
}

void AppendFolded(std::string_view word, std::string& folded) {
  const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(word.data());
  auto left = static_cast<utf8proc_ssize_t>(word.size());
  while (left > 0) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(at, left, &codePoint);
    // Malformed input ends the folding; what was added before it stays.
    if (length <= 0) break;
    if (codePoint < 0x80) {
      AppendUpper(codePoint, folded);
    } else {
      AppendFoldedChar(codePoint, folded);
    }
    at += length;
    left -= length;
  }
}

}  // namespace unicode_words
