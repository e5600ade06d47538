#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The word rule shared by every part that looks at address text: which bytes are text, white
// space, punctuation or word characters; how a text is cut into upper-case words of ASCII
// letters and digits; and the distinct-word list of a finished address text.
// These functions only classify and cut bytes. Where the bytes come from (a text file, a dBase
// field) and what becomes of a word (the word index, the exclusion test, a word count) is left
// to the callers.

// 1 for a byte that is not text: 0 to 9, 11, 12, 14 to 31 and 127 to 255, else 0. Tab, vertical
// tab and form feed are among them; line feed and carriage return are not.
int IsGarb(char c);

// 1 for ASCII punctuation (33 to 47, 58 to 64, 91 to 96, 123 to 126), else 0.
int IsPunct(char c);

// The ASCII white-space set: tab, line feed, vertical tab, form feed, carriage return, space.
bool IsWhiteSpace(char c);

// A byte as the word rule sees it: a non-text byte becomes a space, every other byte stays.
char ToTextByte(char c);

// True for a byte that ends a word: white space or punctuation, after ToTextByte.
bool IsSeparator(char c);

// ASCII a to z become A to Z; every other byte stays.
char ToUpperAscii(char c);
std::string ToUpperAscii(const std::string& s);

// s without its punctuation: punctuation at the first or the last position is dropped, every
// other punctuation byte becomes one space of its own (runs are not merged).
std::string RemovePunct(const std::string& s);

// What the word rule makes of each byte: '\0' for a separator, else the byte as it goes into a
// word, upper-cased. One look-up per byte instead of the tests, for the loops every byte of a
// list passes.
struct WordBytes {
  char of[256];
  WordBytes();
};
const WordBytes& WordBytesTable();

long Min(long a, long b);
long Max(long a, long b);

// The word a scanner is gathering, one byte at a time. A word of an address is a few bytes,
// which stay in the buffer itself; only a longer one moves to the heap.
class WordBuffer {
 public:
  void Push(char c) {
    if (length < kInline) {
      bytes[length] = c;
    } else {
      Spill(c);
    }
    ++length;
  }
  // The bytes of a character of a list read as UTF-8: the word is folded before it is used.
  void PushCharacter(const unsigned char* character, int count) {
    for (int k = 0; k < count; ++k) Push(static_cast<char>(character[k]));
    needsFolding = true;
  }
  bool Empty() const { return length == 0; }
  std::string_view View() const {
    return length <= kInline ? std::string_view(bytes, length) : std::string_view(spill);
  }
  // The word as it is compared: as gathered, or folded into `scratch` when it holds characters
  // of 128 and up (unicode_words.h).
  std::string_view Compared(std::string& scratch) const;
  void Clear() {
    length = 0;
    needsFolding = false;
  }

 private:
  static constexpr std::size_t kInline = 48;
  void Spill(char c);

  char bytes[kInline];
  std::size_t length = 0;
  bool needsFolding = false;
  std::string spill;  // the whole word once it is longer than kInline
};

// Cuts a stream of bytes into words, one byte at a time: word characters gather into the
// current word, upper-cased; a separator hands the gathered word, if any, to the handler.
// Letters and digits that no separator follows form no word: the end of the input is not a
// separator. The handler decides whether a word is excluded, indexed or counted.
class WordSplitter {
 public:
  using WordHandler = std::function<void(const std::string& word)>;

  explicit WordSplitter(WordHandler handler);

  void Take(char c);
  void Take(const std::string& text);

  // Forgets the word being gathered, as the end of an input does.
  void DropPendingWord() { current.clear(); }
  bool HasPendingWord() const { return !current.empty(); }

 private:
  WordHandler handler;
  std::string current;
};

// Tells whether a word is in the exclusion list; an empty function excludes nothing.
using WordExclusionTest = std::function<bool(const std::string& word)>;

// The distinct words of an address text in the order of their first appearance, without the
// excluded ones, as strings (DistinctWords, which gives them as views, says how they are cut).
std::vector<std::string> StrToWordList(const std::string& text,
                                       const WordExclusionTest& isExcluded);
