// Counting and fetching the addresses of a text input file, in its two layouts: addresses
// separated by a blank line (ST_DYNA) and addresses of a constant number of lines (ST_CONST).
// Counting runs once per opening and prepares the first block; fetching reads one address from
// where the stream stands, gathers its text and enters its words into the block's word index.
// Line ends and non-text bytes are the reader's (TextReader); what a word is comes from the
// word rule (engine/words.h), the index from engine/rb_tree_node.h.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/address_dir.h"
#include "engine/rb_tree_node.h"
#include "engine/thousand_unit.h"
#include "engine/words.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "settings/exclude_dlg.h"
#include "sources/text_reader.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/wait_sort_dlg.h"
#include "ui/xr_long_ctr.h"

namespace {

// While the address count stands at a multiple of this, the counting passes let other programs
// run before every read.
constexpr std::int32_t kYieldEvery = 200;

// What a character that TextReader::NextChar gives is to the scanners. kAskReader marks the
// bytes that NextChar changes (a CR, a non-text byte): they never come out of it, and a scanner
// that takes bytes from the reader's buffer leaves them to NextChar.
enum class CharKind : std::uint8_t { kWord, kSpace, kPunct, kLineEnd, kAskReader };

struct CharClass {
  CharKind kind;
  char upper;  // the character as it goes into a word
};
using CharTable = std::array<CharClass, 256>;

// One lookup per byte instead of the word rule's tests, built from those tests.
const CharTable& CharClasses() {
  static const CharTable classes = [] {
    CharTable table{};
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      CharKind kind = CharKind::kWord;
      if (byte == '\r' || IsGarb(c)) {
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
  }();
  return classes;
}

// The characters of a reader as NextChar gives them, for the scanners below, which read every
// byte of a file: a byte that NextChar would give unchanged is taken straight from the reader's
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

void AppendToText(std::string& text, int c, int rawLineEnds) {
  if (c == '\n' && !rawLineEnds) text += '\r';
  text += static_cast<char>(c);
}

}  // namespace

void KormidexDlg::CountAddresses() {
  addressCount = 0;
  ClearDisplay();
  // A dBase table is counted by DbfCountAdrs, which comes with dBase support; no table is open.
  if (InputKind() == ST_DBF || !inputFile) return;

  const int savedReopen = fileTypeDialog->reopenOnClose;
  fileTypeDialog->reopenOnClose = 0;
  if (InputKind() == ST_CONST) AskForLineCount();

  kit::Platform& platform = kit::ThePlatform();
  const kit::Cursor savedCursor = platform.SetCursor(kit::Cursor::Wait);
  EnableButtons(0);
  interruptButton->Disable();
  // The count cannot be interrupted: the wait dialog goes without its button.
  auto wait = std::make_unique<WaitSortDlg>(this);
  wait->InterruptButton().Hide();
  wait->Show();

  if (InputKind() == ST_CONST) {
    StaticCountAdrs();
  } else {
    CountAdrs();
  }
  addressesRemaining = addressCount;
  // Grown once for the largest block, so that building a block never has to grow it.
  addressDirectory = std::make_unique<AddressDirNodeDynaArray>();
  addressDirectory->Grow(static_cast<std::size_t>(Min(addressCount, THOUSANDUNIT)));
  if (garbageCount > kNonTextWarningLimit) SuggestBin();
  if (addressCount < 2) ForgetTooSmallInput();

  fileTypeDialog->reopenOnClose = savedReopen;
  EnableButtons(1);
  platform.SetCursor(savedCursor);
}

// The constant layout needs a line count of 1 or more: the file-type dialog comes back until
// the user gives one or picks the other layout.
void KormidexDlg::AskForLineCount() {
  SizDlg& dialog = *fileTypeDialog;
  while (dialog.AdrSize() < 1) {
    dialog.Show();
    dialog.SetFocus();
    dialog.RunModal();
    if (dialog.SizeStatus() != ST_CONST) break;
    if (dialog.AdrSize() < 1) {
      kit::ThePlatform().MessageBox(res::String(res::kStrAddressLengthTooSmall),
                                    res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                    kit::Icon::Exclamation);
    }
    Repaint();
  }
  dialog.Hide();
  Repaint();
}

void KormidexDlg::ForgetTooSmallInput() {
  kit::ThePlatform().MessageBox(res::String(res::kStrTooFewAddresses),
                                res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                kit::Icon::Exclamation);
  inputFile.reset();
  inputReady = 0;
  inputFileName.clear();
}

TextReader* KormidexDlg::StartCounting() {
  inputFile->Rewind();
  inputFile->ClearGarbageCount();
  addressCount = 0;
  return inputFile.get();
}

void KormidexDlg::CountOneAddress() {
  ++addressCount;
  totalCounter->Inc();
  Repaint();
}

void KormidexDlg::FinishCounting() {
  const std::int64_t total = garbageCount + inputFile->GarbageCount();
  garbageCount = static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
  inputFile->Rewind();
}

// An address ends at the line end of the first blank line that follows at least one word;
// whatever follows the last such line is one more address unless nothing but blank lines and
// punctuation came after it.
int KormidexDlg::CountAdrs() {
  if (!inputFile) return 0;
  TextReader& in = *StartCounting();
  kit::Platform& platform = kit::ThePlatform();
  const CharTable& classes = CharClasses();
  BufferedChars chars(in, classes);
  bool afterSeparator = true;
  bool lineBlank = false;
  bool justEnded = false;
  int wordsSinceEnd = 0;
  for (;;) {
    if (addressCount % kYieldEvery == 0) platform.Yield();
    const int c = chars.Next();
    if (c == TextReader::kEnd) break;
    const CharKind kind = classes[c].kind;
    if (kind == CharKind::kWord) {
      lineBlank = justEnded = afterSeparator = false;
      continue;
    }
    if (!afterSeparator) ++wordsSinceEnd;
    afterSeparator = true;
    if (kind == CharKind::kPunct) {
      lineBlank = false;
    } else if (kind == CharKind::kLineEnd) {
      if (lineBlank && wordsSinceEnd > 0) {
        CountOneAddress();
        wordsSinceEnd = 0;
        justEnded = true;
      }
      lineBlank = true;
    }
  }
  if (!justEnded) CountOneAddress();
  chars.Sync();
  FinishCounting();
  return 1;
}

// Every address takes the same number of lines; lines left over count as one more address only
// when the file does not end with a line end.
int KormidexDlg::StaticCountAdrs() {
  if (!inputFile) return 0;
  TextReader& in = *StartCounting();
  kit::Platform& platform = kit::ThePlatform();
  BufferedChars chars(in, CharClasses());
  int lines = 0;
  bool lastWasLineEnd = false;
  for (;;) {
    if (addressCount % kYieldEvery == 0) platform.Yield();
    const int c = chars.Next();
    if (c == TextReader::kEnd) break;
    lastWasLineEnd = c == '\n';
    if (!lastWasLineEnd) continue;
    const int linesPerAddress = fileTypeDialog->AdrSize();
    if (++lines >= linesPerAddress && linesPerAddress > 0) {
      CountOneAddress();
      lines = 0;
    }
  }
  if (!lastWasLineEnd) CountOneAddress();
  chars.Sync();
  FinishCounting();
  return 1;
}

int KormidexDlg::FetchAddr(TextReader* file, long addressNumber, int* wordCount,
                           std::string& text, int wantText, int indexWords, int rawLineEnds) {
  return FetchTextAddress(ST_DYNA, file, addressNumber, wordCount, text, wantText, indexWords,
                          rawLineEnds);
}

int KormidexDlg::StaticFetchAddr(TextReader* file, long addressNumber, int* wordCount,
                                 std::string& text, int wantText, int indexWords,
                                 int rawLineEnds) {
  return FetchTextAddress(ST_CONST, file, addressNumber, wordCount, text, wantText, indexWords,
                          rawLineEnds);
}

// The two layouts differ only in what ends an address: a blank line after a word (ST_DYNA, and
// the white space behind it is skipped) or the last of its lines (ST_CONST).
int KormidexDlg::FetchTextAddress(SizeStatusType layout, TextReader* file, long addressNumber,
                                  int* wordCount, std::string& text, int wantText,
                                  int indexWords, int rawLineEnds) {
  if (!file) return 0;
  if (wantText) text.clear();
  const CharTable& classes = CharClasses();
  const int linesPerAddress = layout == ST_CONST ? fileTypeDialog->AdrSize() : 0;
  std::string word;
  bool afterSeparator = true;
  bool lineBlank = false;
  int words = 0;
  int excluded = 0;
  int lines = 0;
  int endedByItself = 0;
  BufferedChars chars(*file, classes);
  for (;;) {
    const int c = chars.Next();
    if (c == TextReader::kEnd) break;
    if (wantText) AppendToText(text, c, rawLineEnds);
    const CharClass& seen = classes[c];
    const CharKind kind = seen.kind;
    if (kind == CharKind::kWord) {
      word += seen.upper;
      lineBlank = afterSeparator = false;
      continue;
    }
    if (!afterSeparator) {
      ++words;
      if (indexWords) {
        if (exclusionDialog->InExList(word)) {
          ++excluded;
        } else if (!IndexWord(wordIndexRoot, word, static_cast<int>(addressNumber))) {
          --words;  // repeated within the address: counts once
        }
      }
      word.clear();
    }
    afterSeparator = true;
    if (kind == CharKind::kPunct) lineBlank = false;
    if (kind != CharKind::kLineEnd) continue;
    if (layout == ST_CONST) {
      if (++lines != linesPerAddress) continue;
      endedByItself = 1;
      break;
    }
    if (lineBlank && words > 0) {
      chars.Sync();
      file->SkipWhiteSpace();
      endedByItself = 1;
      break;
    }
    lineBlank = true;
  }
  if (wordCount) *wordCount = words - excluded;
  return endedByItself;
}

void KormidexDlg::ResetInFile() {
  if (!inputReady) return;
  if (inputFile && InputKind() != ST_DBF) inputFile.reset();
  DoInFile(0);
}

void KormidexDlg::SuggestBin() {
  kit::ThePlatform().MessageBox(
      res::String(res::kStrNonTextInput) + res::String(res::kStrNonTextMayContinue),
      res::String(res::kStrCaptionWarning), kit::Buttons::Ok, kit::Icon::Exclamation);
}
