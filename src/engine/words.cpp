/*
 * Classifies bytes and cuts text into upper-case words. Non-text bytes are turned into spaces
 * before the separator test, which leaves ASCII letters and digits as the only word characters.
 * WordBytes stores that verdict and the upper-casing together, and WordSplitter reads it for the
 * bytes it takes, while StrToWordList leaves the cutting to DistinctWords.
 */
#include "engine/words.h"

#include <utility>

#include "engine/distinct_words.h"
#include "engine/unicode_words.h"

namespace {

// Where char is signed, bytes from 128 up are negative and would fail the range tests without
// this.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

bool InRange(unsigned char b, unsigned char low, unsigned char high) {
  return b >= low && b <= high;
}

}  // namespace

int IsGarb(char c) {
  const unsigned char b = Byte(c);
  if (b >= 127) return 1;
  return b < 32 && b != '\n' && b != '\r' ? 1 : 0;
}

int IsPunct(char c) {
  const unsigned char b = Byte(c);
  return InRange(b, 33, 47) || InRange(b, 58, 64) || InRange(b, 91, 96) || InRange(b, 123, 126) ? 1
                                                                                                : 0;
}

bool IsWhiteSpace(char c) {
  const unsigned char b = Byte(c);
  return b == ' ' || InRange(b, 9, 13);
}

char ToTextByte(char c) { return IsGarb(c) ? ' ' : c; }

bool IsSeparator(char c) {
  const char t = ToTextByte(c);
  return IsWhiteSpace(t) || IsPunct(t);
}

char ToUpperAscii(char c) {
  return InRange(Byte(c), 'a', 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToUpperAscii(const std::string& s) {
  std::string upper(s);
  for (char& c : upper) c = ToUpperAscii(c);
  return upper;
}

// "-A--B." gives "A", two spaces and "B": the outer marks go, the inner ones each leave a space.
std::string RemovePunct(const std::string& s) {
  const std::size_t n = s.size();
  std::string result(n, ' ');
  std::size_t length = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsPunct(s[i])) {
      result[length++] = s[i];
    } else if (i > 0 && i + 1 < n) {
      result[length++] = ' ';
    }
  }
  result.resize(length);
  return result;
}

long Min(long a, long b) { return a < b ? a : b; }

long Max(long a, long b) { return b < a ? a : b; }

void WordBuffer::Spill(char c) {
  // Clear leaves `spill` as it was, so the first byte past the buffer replaces an earlier long
  // word with the 48 bytes gathered so far.
  if (length == kInline) spill.assign(bytes, kInline);
  spill += c;
}

// The view points into this buffer or into `scratch`, so it holds until either changes.
std::string_view WordBuffer::Compared(std::string& scratch) const {
  if (!needsFolding) return View();
  scratch.clear();
  unicode_words::AppendFolded(View(), scratch);
  return scratch;
}

WordBytes::WordBytes() {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    of[byte] = IsSeparator(c) ? '\0' : ToUpperAscii(c);
  }
}

// Built on the first call; the language makes that initialization happen once even when threads
// race to it.
const WordBytes& WordBytesTable() {
  static const WordBytes table;
  return table;
}

WordSplitter::WordSplitter(WordHandler handler) : handler(std::move(handler)) {}

// A word holds only letters and digits, since punctuation separates, so the word needs no
// RemovePunct of its own. No byte of a word is NUL: NUL is not text, so it separates.
void WordSplitter::Take(char c) {
  const char inWord = WordBytesTable().of[Byte(c)];
  if (inWord != '\0') {
    current += inWord;
    return;
  }
  if (current.empty()) return;
  // The handler gets a reference to `current`, which is cleared next, so a handler that keeps the
  // word must copy it.
  handler(current);
  current.clear();
}

void WordSplitter::Take(const std::string& text) {
  for (char c : text) Take(c);
}

namespace {

class ExcludedByTest : public WordFilter {
 public:
  explicit ExcludedByTest(const WordExclusionTest& isExcluded) : isExcluded(isExcluded) {}
  bool Excludes(std::string_view word) const override { return isExcluded(std::string(word)); }

 private:
  const WordExclusionTest& isExcluded;
};

}  // namespace

std::vector<std::string> StrToWordList(const std::string& text,
                                       const WordExclusionTest& isExcluded) {
  const ExcludedByTest filter(isExcluded);
  DistinctWords list;
  // Calling an empty std::function throws, so an empty test is passed as no filter at all.
  list.Take(text, isExcluded ? &filter : nullptr);
  return {list.Words().begin(), list.Words().end()};
}
