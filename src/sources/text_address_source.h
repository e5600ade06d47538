#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/address_source.h"
#include "engine/option_kinds.h"
#include "sources/text_reader.h"

// What the counting pass tells whoever shows it: one more address, and a chance to let other
// programs run.
class CountProgress {
 public:
  virtual ~CountProgress() = default;
  virtual void Counted() = 0;
  virtual void Yield() {}
};

// A text address file as the finder's source, in its two layouts: addresses separated by a
// blank line (SizeStatusType::ST_DYNA) and addresses of a constant number of lines
// (SizeStatusType::ST_CONST). It is counted once per opening; a run then reads it block by block in
// file order, remembering where each address of the block starts so that its text can be read
// again. Line ends and non-text bytes are the reader's (TextReader); what a word is comes from the
// word rule (engine/words.h).
class TextAddressSource : public AddressSource {
 public:
  explicit TextAddressSource(std::unique_ptr<TextReader> reader);
  ~TextAddressSource() override;

  void SetLayout(SizeStatusType layout, int linesPerAddress);
  SizeStatusType Layout() const { return layout; }

  // The alphabet the next Count reads the list under. Under WordAlphabet::kUnicode the count
  // also checks that the whole file is UTF-8: one that is read as UTF-8 from then on, and a
  // file that is not (a byte that begins or continues no character, a character cut short) is
  // counted again under the byte rule.
  void SetWordAlphabet(WordAlphabet alphabet) { wordAlphabet = alphabet; }
  bool ReadsUtf8() const override { return readsUtf8; }
  bool UseAlphabet(WordAlphabet alphabet) override;

  // The counting passes of the two layouts; both start from the beginning of the file, count
  // the non-text bytes met and leave the file rewound. 1, or 0 without an open file.
  int CountAdrs(CountProgress* progress);
  int StaticCountAdrs(CountProgress* progress);
  // The pass of the current layout; 0 also when the file could not be read whole or rewound.
  int Count(CountProgress* progress);
  std::int64_t GarbageCount() const { return garbageCount; }

  // With a block size set before counting, the count also finds where each block of that size
  // starts in the file (block 0 at 0), so that blocks can be read apart from each other.
  void SetCountedBlockSize(std::int32_t size) { countedBlockSize = size; }
  std::int32_t CountedBlockSize() const { return countedBlockSize; }
  const std::vector<std::int64_t>& BlockStarts() const { return blockStarts; }
  // The blank-line count of a list, where nothing is told of its progress, on up to `threads`
  // threads (split_count.h): the same count, block starts and non-text bytes as on one.
  void CountOnThreads(int threads) { countThreads = threads; }

  // A stretch of a counted input, read as an input of its own: `count` addresses from the
  // file position `startPosition`, the first of them the input's address `firstAddress + 1`.
  // The stretch that holds the input's last address runs to the end of the file.
  struct Range {
    std::int64_t startPosition = 0;
    std::int64_t firstAddress = 0;
    std::int32_t count = 0;
    bool endsTheInput = true;
    bool readsUtf8 = false;  // as the count of the whole list decided
  };
  void SetRange(const Range& range);

  // Reads one address from where the file stands and leaves it at the start of the next. With
  // `words` its words are entered under `address`; with `text` its display text is gathered,
  // line ends as LF with `rawLineEnds`, else CR LF. 1 when a line end of its own ended it.
  int FetchAddr(WordCollector* words, int address, int* wordCount, std::string* text,
                int rawLineEnds);
  int StaticFetchAddr(WordCollector* words, int address, int* wordCount, std::string* text,
                      int rawLineEnds);

  std::int32_t AddressCount() const override { return addressCount; }
  bool StartRun() override;
  bool BeginBlock(std::int64_t first, std::int32_t count) override;
  bool FetchWords(std::int32_t index, WordCollector& words, int& wordCount) override;
  // Stretches at the block starts the count found, of a block begun at one of them and not yet
  // read, each a source over the same file that expects it as counted.
  std::vector<AddressStretch> Stretches(int most) override;
  bool TakeStretchesBack(const std::vector<AddressStretch>& stretches) override;
  // Each a source over the same file, as long as it is still the file counted, that finds the
  // block's addresses where this one found them.
  std::vector<std::unique_ptr<AddressSource>> TextReaders(int count) override;
  bool FetchText(std::int32_t index, DbfFetchMode mode, std::string& text) override;
  bool FetchResultText(std::int32_t index, std::string& text) override;
  long RecordNumber(std::int32_t index) const override;
  // Asked when the input failed: changed when a block began, or by now.
  bool InputChanged() const override { return changed || !StampUnchanged(); }

  // The file's identity, size and modification time from before its first byte was counted.
  // Each block checks that the file still has them and that its name still leads to it: a file
  // cut short, rewritten or replaced since would give incomplete results.
  const FileStamp& CountedStamp() const { return countedStamp; }
  // For a source that reads a stretch of a file another source counted.
  void ExpectStamp(const FileStamp& stamp) {
    countedStamp = stamp;
    stamped = true;
  }
  // Whether the file is still the one that was counted (true when it never was): its stamp,
  // and for a file modified so lately before the count that its time could not show a
  // rewrite, its contents too (read once more: for the last check before the results).
  bool StillAsCounted() const;

  bool IsOpen() const { return reader != nullptr; }
  // Closes the file; the source reads nothing more.
  void Close();
  const std::string& Path() const { return path; }

 private:
  int FetchTextAddress(SizeStatusType addressLayout, WordCollector* words, int address,
                       int* wordCount, std::string* text, int rawLineEnds);
  // Positions the file at the block's address `index`; false when no byte of it is left.
  bool SeekAddress(std::int32_t index);
  bool Exhausted();
  void StartCounting();
  void FinishCounting();
  bool EndsABlock(std::int32_t counted) const;
  bool CountApart();
  bool StampUnchanged() const;
  int CountInLayout(CountProgress* progress);
  std::unique_ptr<TextAddressSource> StretchSource(std::int64_t firstAddress, std::int32_t count,
                                                   bool endsTheInput) const;
  void ReadAsUtf8(bool utf8);
  // The source that read the block: this one, or the one a text reader reads for.
  const TextAddressSource& Block() const { return readsFor ? *readsFor : *this; }

  std::unique_ptr<TextReader> reader;
  std::string path;
  SizeStatusType layout = SizeStatusType::ST_DYNA;
  int linesPerAddress = 0;
  std::int32_t addressCount = 0;
  std::int64_t garbageCount = 0;
  std::int64_t blockFirst = 0;
  std::int32_t blockAddresses = 0;  // of the block begun
  std::int64_t nextBlockPosition = 0;
  std::vector<std::int64_t> addressStarts;  // of the current block's addresses read so far
  std::int32_t countedBlockSize = 0;
  std::vector<std::int64_t> blockStarts{0};
  int countThreads = 1;
  std::int64_t apartGarbage = 0;  // the non-text bytes a count on several threads met
  std::int64_t rangeStart = 0;
  std::int64_t rangeFirst = 0;
  bool rangeEndsInput = true;
  bool countFailed = false;
  WordAlphabet wordAlphabet = WordAlphabet::kAscii;
  WordAlphabet countedAlphabet = WordAlphabet::kAscii;
  bool readsUtf8 = false;
  bool invalidUtf8Met = false;  // by the count that read the list as UTF-8
  bool readsARange = false;     // a stretch of a list counted elsewhere
  FileStamp countedStamp;
  bool stamped = false;
  bool fingerprinted = false;  // the file was too new for its time to show a rewrite
  std::uint64_t countedFingerprint = 0;
  bool changed = false;
  const TextAddressSource* readsFor = nullptr;  // a text reader's source
};
