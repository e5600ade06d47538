#include "sources/text_address_source.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/unicode_words.h"
#include "engine/word_collector.h"
#include "sources/blank_line_count.h"
#include "sources/buffered_chars.h"
#include "sources/char_classes.h"
#include "sources/split_count.h"
#include "sources/text_reader.h"

namespace {

// While the address count stands at a multiple of this, the counting passes let other programs
// run before every read.
constexpr std::int32_t kYieldEvery = 200;

// A count on several threads cuts the file into stretches of at least this many bytes: a
// thread costs about what counting that many does.
constexpr std::int64_t kLeastCountStretch = 64 * 1024;

// The word rule as a table, shared with the dBase source. kAskReader marks the bytes that
// NextChar changes (a CR, a non-text byte): they never come out of it, and a scanner that takes
// bytes from the reader's buffer leaves them to NextChar.
using source_chars::CharClass;
using source_chars::CharClassesOf;
using source_chars::CharKind;
using source_chars::CharTable;
using source_chars::BlankLineState;
using source_chars::BufferedChars;
using source_chars::Character;
using source_chars::CountBlankLineAddresses;
using source_chars::CountedKind;
using source_chars::ReadCharacter;

// Gathers an address's text a stretch at a time: a logged removal fetches three texts, and a
// string grown one byte at a time cost more than the scan that reads them.
class TextGatherer {
 public:
  TextGatherer(std::string* text, int rawLineEnds) : text(text), rawLineEnds(rawLineEnds) {}
  ~TextGatherer() { Flush(); }
  TextGatherer(const TextGatherer&) = delete;
  TextGatherer& operator=(const TextGatherer&) = delete;

  void Take(int c) {
    if (!text) return;
    if (used + 2 > sizeof(pending)) Flush();
    if (c == '\n' && !rawLineEnds) pending[used++] = '\r';
    pending[used++] = static_cast<char>(c);
  }

 private:
  void Flush() {
    if (text) text->append(pending, used);
    used = 0;
  }

  std::string* text;
  int rawLineEnds;
  char pending[256];
  std::size_t used = 0;
};

}  // namespace

TextAddressSource::TextAddressSource(std::unique_ptr<TextReader> reader)
    : reader(std::move(reader)) {
  if (this->reader) path = this->reader->Path();
}

TextAddressSource::~TextAddressSource() = default;

void TextAddressSource::SetLayout(SizeStatusType newLayout, int lines) {
  layout = newLayout;
  linesPerAddress = lines;
}

void TextAddressSource::Close() { reader.reset(); }

int TextAddressSource::Count(CountProgress* progress) {
  ReadAsUtf8(wordAlphabet == WordAlphabet::kUnicode);
  int counted = CountInLayout(progress);
  if (readsUtf8 && invalidUtf8Met) {
    ReadAsUtf8(false);
    counted = CountInLayout(progress);
  }
  countedAlphabet = wordAlphabet;
  return counted && !countFailed ? 1 : 0;
}

int TextAddressSource::CountInLayout(CountProgress* progress) {
  return layout == SizeStatusType::ST_CONST ? StaticCountAdrs(progress) : CountAdrs(progress);
}

void TextAddressSource::ReadAsUtf8(bool utf8) {
  readsUtf8 = utf8;
  invalidUtf8Met = false;
  if (reader) reader->PassHighBytes(utf8);
}

// A stretch of a list takes the decision of the list's count; any other source counted under
// another alphabet than the run's counts again.
bool TextAddressSource::UseAlphabet(WordAlphabet alphabet) {
  if (readsARange || !reader || alphabet == countedAlphabet) return true;
  wordAlphabet = alphabet;
  return Count(nullptr) != 0;
}

// A file that cannot be read from its start (a pipe already read) must not pass for an empty
// one: the failure is kept for Count.
void TextAddressSource::StartCounting() {
  // The stamp comes before the first byte is read, so that a change during the count shows.
  stamped = reader->Stamp(countedStamp);
  fingerprinted = stamped && ModifiedTooLateToTell(countedStamp);
  countFailed = !reader->Rewind() ||
                (fingerprinted && !reader->Fingerprint(countedStamp.size, countedFingerprint));
  reader->ClearGarbageCount();
  addressCount = 0;
  blockStarts.assign(1, 0);
}

bool TextAddressSource::EndsABlock(std::int32_t counted) const {
  return countedBlockSize > 0 && counted % countedBlockSize == 0;
}

void TextAddressSource::SetRange(const Range& range) {
  rangeStart = range.startPosition;
  rangeFirst = range.firstAddress;
  addressCount = range.count;
  rangeEndsInput = range.endsTheInput;
  readsARange = true;
  ReadAsUtf8(range.readsUtf8);
}

void TextAddressSource::FinishCounting() {
  garbageCount = reader->GarbageCount();
  if (reader->Failed()) countFailed = true;
  if (!reader->Rewind()) countFailed = true;
  if (!StampUnchanged()) countFailed = changed = true;
}

bool TextAddressSource::StampUnchanged() const {
  if (!stamped) return true;
  FileStamp now;
  return reader && reader->Stamp(now) && now == countedStamp && NameLeadsTo(path, countedStamp);
}

bool TextAddressSource::StillAsCounted() const {
  if (!StampUnchanged()) return false;
  std::uint64_t now = 0;
  return !fingerprinted ||
         (reader->Fingerprint(countedStamp.size, now) && now == countedFingerprint);
}

namespace {

void CountOne(std::int32_t& count, CountProgress* progress) {
  ++count;
  if (progress) progress->Counted();
}

void YieldWhileCounting(std::int32_t count, CountProgress* progress) {
  if (progress && count % kYieldEvery == 0) progress->Yield();
}

}  // namespace

// An address ends at the line end of the first blank line that follows at least one word;
// whatever follows the last such line is one more address unless nothing but blank lines and
// punctuation came after it. A count told of no progress may run on several threads
// (CountOnThreads); it finds the same.
int TextAddressSource::CountAdrs(CountProgress* progress) {
  if (!reader) return 0;
  StartCounting();
  if (!progress && CountApart()) {
    FinishCounting();
    garbageCount += apartGarbage;
    return 1;
  }
  const CharTable& classes = CharClassesOf(readsUtf8);
  BufferedChars chars(*reader, classes);
  // Each address counted is told; a block starts where the fetch of its first address would.
  struct InOrder {
    TextAddressSource& source;
    CountProgress* progress;
    bool BeforeRead() {
      YieldWhileCounting(source.addressCount, progress);
      return true;
    }
    bool Ended() {
      CountOne(source.addressCount, progress);
      return source.EndsABlock(source.addressCount);
    }
    void Started(std::int64_t position) { source.blockStarts.push_back(position); }
  } listener{*this, progress};
  BlankLineState state;
  if (!CountBlankLineAddresses(chars, classes, state, listener)) invalidUtf8Met = true;
  if (!state.justEnded) CountOne(addressCount, progress);
  chars.Sync();
  FinishCounting();
  return 1;
}

// The count of a file of more than a stretch, cut into stretches that are counted at the same
// time; false, with nothing changed, where it is not cut.
bool TextAddressSource::CountApart() {
  apartGarbage = 0;
  if (countThreads < 2 || !stamped || countFailed) return false;
  const int stretches = static_cast<int>(
      std::min<std::int64_t>(countThreads, countedStamp.size / kLeastCountStretch));
  if (stretches < 2) return false;
  const ApartCount counted = CountBlankLinesApart(path, readsUtf8, countedBlockSize,
                                                  EvenCuts(countedStamp.size, stretches));
  if (!counted.complete) return false;
  addressCount = counted.addressCount;
  blockStarts = counted.blockStarts;
  apartGarbage = counted.garbageCount;
  invalidUtf8Met = counted.invalidUtf8;
  if (counted.failed) countFailed = true;
  return true;
}

// Every address takes the same number of lines. The lines left over after the last full
// address are one more, shorter address whenever they hold a letter or a digit, whether or not
// the file ends with a line end; blank lines and punctuation left over count for nothing (the
// last address's result text takes them along).
int TextAddressSource::StaticCountAdrs(CountProgress* progress) {
  if (!reader) return 0;
  StartCounting();
  const CharTable& classes = CharClassesOf(readsUtf8);
  BufferedChars chars(*reader, classes);
  int lines = 0;
  bool leftOverHoldsWord = false;
  for (;;) {
    YieldWhileCounting(addressCount, progress);
    const int c = chars.Next();
    if (c == TextReader::kEnd) break;
    if (c != '\n') {
      const std::optional<CharKind> counted = CountedKind(chars, classes, c);
      if (!counted) {
        invalidUtf8Met = true;
        break;
      }
      leftOverHoldsWord = leftOverHoldsWord || *counted == CharKind::kWord;
      continue;
    }
    if (++lines >= linesPerAddress && linesPerAddress > 0) {
      CountOne(addressCount, progress);
      lines = 0;
      leftOverHoldsWord = false;
      if (EndsABlock(addressCount)) blockStarts.push_back(chars.Position());
    }
  }
  if (leftOverHoldsWord) CountOne(addressCount, progress);
  chars.Sync();
  FinishCounting();
  return 1;
}

int TextAddressSource::FetchAddr(WordCollector* words, int address, int* wordCount,
                                 std::string* text, int rawLineEnds) {
  return FetchTextAddress(SizeStatusType::ST_DYNA, words, address, wordCount, text, rawLineEnds);
}

int TextAddressSource::StaticFetchAddr(WordCollector* words, int address, int* wordCount,
                                       std::string* text, int rawLineEnds) {
  return FetchTextAddress(SizeStatusType::ST_CONST, words, address, wordCount, text, rawLineEnds);
}

// The two layouts differ only in what ends an address: a blank line after a word
// (SizeStatusType::ST_DYNA, and the white space behind it is skipped) or the last of its lines
// (SizeStatusType::ST_CONST).
int TextAddressSource::FetchTextAddress(SizeStatusType addressLayout, WordCollector* words,
                                        int address, int* wordCount, std::string* text,
                                        int rawLineEnds) {
  if (!reader) return 0;
  if (text) text->clear();
  const CharTable& classes = CharClassesOf(readsUtf8);
  const int lineCount = addressLayout == SizeStatusType::ST_CONST ? linesPerAddress : 0;
  WordBuffer word;
  std::string folded;
  bool afterSeparator = true;
  bool lineBlank = false;
  int counted = 0;  // distinct words that are not excluded
  bool sawWord = false;
  int lines = 0;
  int endedByItself = 0;
  BufferedChars chars(*reader, classes);
  TextGatherer gathered(text, rawLineEnds);
  for (;;) {
    const int c = chars.Next();
    if (c == TextReader::kEnd) break;
    gathered.Take(c);
    const CharClass& seen = classes[c];
    CharKind kind = seen.kind;
    if (kind == CharKind::kWord) {
      word.Push(seen.upper);
      lineBlank = afterSeparator = false;
      continue;
    }
    if (kind == CharKind::kMultiByte) {
      const Character read = ReadCharacter(chars, c);
      for (int k = 1; k < read.length; ++k) gathered.Take(read.bytes[k]);
      if (read.sort == unicode_words::CharSort::kWord) {
        word.PushCharacter(read.bytes, read.length);
        lineBlank = afterSeparator = false;
        continue;
      }
      kind = CharKind::kSpace;
    }
    if (!afterSeparator) {
      sawWord = true;
      const std::string_view compared = word.Compared(folded);
      // A word of marks alone folds to nothing.
      if (!compared.empty()) counted += words ? words->Add(compared, address) : 1;
      word.Clear();
    }
    afterSeparator = true;
    if (kind == CharKind::kPunct) lineBlank = false;
    if (kind != CharKind::kLineEnd) continue;
    if (addressLayout == SizeStatusType::ST_CONST) {
      if (++lines != lineCount) continue;
      endedByItself = 1;
      break;
    }
    if (lineBlank && sawWord) {
      chars.Sync();
      reader->SkipWhiteSpace();
      endedByItself = 1;
      break;
    }
    lineBlank = true;
  }
  if (wordCount) *wordCount = counted;
  return endedByItself;
}

bool TextAddressSource::StartRun() {
  if (!reader || !reader->Seek(rangeStart)) return false;
  nextBlockPosition = rangeStart;
  blockFirst = 0;
  addressStarts.clear();
  return true;
}

bool TextAddressSource::BeginBlock(std::int64_t first, std::int32_t count) {
  if (!reader) return false;
  changed = !StampUnchanged();
  if (changed || !reader->Seek(nextBlockPosition)) return false;
  blockFirst = first;
  blockAddresses = count > 0 ? count : 0;
  addressStarts.clear();
  addressStarts.reserve(static_cast<std::size_t>(blockAddresses));
  return true;
}

bool TextAddressSource::Exhausted() { return reader->PeekRawByte() == TextReader::kEnd; }

// The block is read in order: address `index` starts where the one before it ended.
bool TextAddressSource::FetchWords(std::int32_t index, WordCollector& words, int& wordCount) {
  if (!reader || static_cast<std::size_t>(index) != addressStarts.size()) return false;
  const std::int64_t start = reader->Tell();
  if (Exhausted()) return false;
  addressStarts.push_back(start);
  FetchTextAddress(layout, &words, index, &wordCount, nullptr, 0);
  nextBlockPosition = reader->Tell();
  return true;
}

// A block begun at a counted block start, of which nothing is read yet, is cut into runs of
// whole counted blocks, as even as they come; each run is read by a source of its own over
// the same file, as parallel blocks read theirs.
std::vector<AddressStretch> TextAddressSource::Stretches(int most) {
  std::vector<AddressStretch> stretches;
  if (!reader || readsARange || countedBlockSize <= 0 || !addressStarts.empty() ||
      blockFirst % countedBlockSize != 0) {
    return stretches;
  }
  const std::int64_t firstBlock = blockFirst / countedBlockSize;
  const std::int64_t blocks = (blockAddresses + countedBlockSize - 1) / countedBlockSize;
  const std::int64_t parts = std::min<std::int64_t>(most, blocks);
  if (parts < 2 || firstBlock + blocks > static_cast<std::int64_t>(blockStarts.size())) {
    return stretches;
  }
  const std::int64_t blockEnd = blockFirst + blockAddresses;
  for (std::int64_t part = 0; part < parts; ++part) {
    const std::int64_t first = (firstBlock + blocks * part / parts) * countedBlockSize;
    const std::int64_t end =
        std::min(blockEnd, (firstBlock + blocks * (part + 1) / parts) * countedBlockSize);
    const auto count = static_cast<std::int32_t>(end - first);
    std::unique_ptr<TextAddressSource> stretch = StretchSource(first, count, end >= addressCount);
    if (!stretch) return {};
    stretches.push_back({std::move(stretch), static_cast<std::int32_t>(first - blockFirst), count});
  }
  return stretches;
}

std::unique_ptr<TextAddressSource> TextAddressSource::StretchSource(std::int64_t firstAddress,
                                                                    std::int32_t count,
                                                                    bool endsTheInput) const {
  std::unique_ptr<TextReader> stretchReader = TextReader::Open(path);
  if (!stretchReader) return nullptr;
  auto stretch = std::make_unique<TextAddressSource>(std::move(stretchReader));
  stretch->SetLayout(layout, linesPerAddress);
  if (stamped) stretch->ExpectStamp(countedStamp);
  const auto block = static_cast<std::size_t>(firstAddress / countedBlockSize);
  stretch->SetRange({blockStarts[block], firstAddress, count, endsTheInput, readsUtf8});
  if (!stretch->StartRun() || !stretch->BeginBlock(0, count)) return nullptr;
  return stretch;
}

// Each stretch's addresses must all have been read, and every stretch must be one of this
// source's own, in order.
bool TextAddressSource::TakeStretchesBack(const std::vector<AddressStretch>& stretches) {
  std::vector<std::int64_t> starts;
  starts.reserve(static_cast<std::size_t>(blockAddresses));
  std::int64_t next = nextBlockPosition;
  for (const AddressStretch& stretch : stretches) {
    const auto* text = dynamic_cast<const TextAddressSource*>(stretch.source.get());
    if (!text || stretch.first != static_cast<std::int32_t>(starts.size()) ||
        static_cast<std::int32_t>(text->addressStarts.size()) != stretch.count) {
      return false;
    }
    starts.insert(starts.end(), text->addressStarts.begin(), text->addressStarts.end());
    next = text->nextBlockPosition;
  }
  if (static_cast<std::int64_t>(starts.size()) != blockAddresses) return false;
  addressStarts = std::move(starts);
  nextBlockPosition = next;
  return true;
}

// The readers take nothing of this source but its layout and where its block's addresses start,
// read only; each has a file of its own.
std::vector<std::unique_ptr<AddressSource>> TextAddressSource::TextReaders(int count) {
  std::vector<std::unique_ptr<AddressSource>> readers;
  for (int k = 0; k < count && reader; ++k) {
    std::unique_ptr<TextReader> opened = TextReader::Open(path);
    FileStamp now;
    if (!opened || (stamped && (!opened->Stamp(now) || now != countedStamp))) return {};
    auto text = std::make_unique<TextAddressSource>(std::move(opened));
    text->SetLayout(layout, linesPerAddress);
    text->ReadAsUtf8(readsUtf8);
    text->readsFor = &Block();
    readers.push_back(std::move(text));
  }
  return readers;
}

bool TextAddressSource::SeekAddress(std::int32_t index) {
  const std::vector<std::int64_t>& starts = Block().addressStarts;
  if (!reader || index < 0 || static_cast<std::size_t>(index) >= starts.size()) return false;
  reader->Seek(starts[static_cast<std::size_t>(index)]);
  return !Exhausted();
}

bool TextAddressSource::FetchText(std::int32_t index, DbfFetchMode, std::string& text) {
  if (!SeekAddress(index)) return false;
  FetchTextAddress(layout, nullptr, 0, nullptr, &text, 1);
  return true;
}

// The address exactly as it stands in the input: from where it starts to where the next one
// starts, its own line ends and the blank lines behind it included; the last address of the
// input runs to the end of the file. The output and dup files together thus hold every byte.
bool TextAddressSource::FetchResultText(std::int32_t index, std::string& text) {
  text.clear();
  const TextAddressSource& block = Block();
  const std::vector<std::int64_t>& starts = block.addressStarts;
  if (!reader || index < 0 || static_cast<std::size_t>(index) >= starts.size()) return false;
  const auto at = static_cast<std::size_t>(index);
  std::int64_t end = block.nextBlockPosition;
  if (at + 1 < starts.size()) end = starts[at + 1];
  if (block.rangeEndsInput && block.blockFirst + index + 1 >= block.addressCount) end = INT64_MAX;
  return reader->ReadSpan(starts[at], end, text);
}

long TextAddressSource::RecordNumber(std::int32_t index) const {
  const TextAddressSource& block = Block();
  return static_cast<long>(block.rangeFirst + block.blockFirst + index + 1);
}
