#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/matching_rules.h"

class AddressSource;
class WordCollector;

// A stretch of the current block, read by a source of its own: its addresses are the block's
// `first` to `first + count - 1`, and the stretch's source reads them as its block 0 to
// count - 1, in order, on any thread.
struct AddressStretch {
  std::unique_ptr<AddressSource> source;
  std::int32_t first = 0;
  std::int32_t count = 0;
};

// Which part of an address is fetched: the whole record (what is shown and logged) or the
// fields selected for comparison. A text address has no fields: both give the same text.
enum class DbfFetchMode : int {
  DF_WHOLE_RECORD = 0,
  DF_SELECTED_FIELDS = 1,
};

// Where the finder's addresses come from. The finder walks the input block by block and names
// an address by its index within the current block; the source knows how to find it again
// (a file position, a record number through a sort order) and what its number in the input
// is. Counting, opening and what the user is told about them are the source's and its owner's.
class AddressSource {
 public:
  virtual ~AddressSource() = default;

  // The addresses of the input, as counted when it was opened.
  virtual std::int32_t AddressCount() const = 0;
  // Goes back to the first address; false when the input cannot be read from its start.
  virtual bool StartRun() = 0;
  // Makes the `count` addresses from `first` (0-based, in the input's order) the current
  // block. Text is read in order, so `first` is always where the previous block ended.
  virtual bool BeginBlock(std::int64_t first, std::int32_t count) = 0;
  // Reads address `index` of the block, the next one in order, entering its words into
  // `words` under `index`; sets `wordCount` to its distinct words that are not excluded.
  // False when the input ran out before it.
  virtual bool FetchWords(std::int32_t index, WordCollector& words, int& wordCount) = 0;
  // The address's display text (non-text bytes as blanks, a line feed after each line or
  // field); false when it cannot be read.
  virtual bool FetchText(std::int32_t index, DbfFetchMode mode, std::string& text) = 0;
  // The address as the result files hold it; false when it cannot be read.
  virtual bool FetchResultText(std::int32_t index, std::string& text) = 0;
  // The address's 1-based number in the input, as the review dialog and the log name it.
  virtual long RecordNumber(std::int32_t index) const = 0;

  // Whether an address is made of fields, so that the fields compared differ from the whole
  // record shown.
  virtual bool HasFields() const { return false; }
  // Deletion marks of records: a text address has none.
  virtual bool IsDeleted(std::int32_t /*index*/) { return false; }
  // Clears the deletion mark of the address's record, where the source allows it.
  virtual void Undelete(std::int32_t /*index*/) {}
  // Why BeginBlock failed: the input is no longer what was counted.
  virtual bool InputChanged() const { return false; }

  // Up to `most` stretches that together make the current block, begun and not yet read,
  // so that its words can be read on several threads; none where the source cannot be read so.
  virtual std::vector<AddressStretch> Stretches(int /*most*/) { return {}; }
  // The stretches, each read to its end, are taken back: the block goes on as if this source
  // had read all its addresses in order. False when that cannot be (the caller reads the block
  // from its start instead).
  virtual bool TakeStretchesBack(const std::vector<AddressStretch>& /*stretches*/) { return false; }
  // Up to `count` sources of their own over the same input that read the texts of the block
  // this one has read (FetchText, FetchResultText) as this one would, each on any thread while
  // this one reads on another; none where the input cannot be read so. They read only while the
  // block stays the current one.
  virtual std::vector<std::unique_ptr<AddressSource>> TextReaders(int /*count*/) { return {}; }

  // Before a run: the input is read under the run's alphabet; a source counted under another
  // one counts again. False when that fails.
  virtual bool UseAlphabet(WordAlphabet /*alphabet*/) { return true; }
  // Whether the words and texts are read as UTF-8: an input of valid UTF-8 read under
  // WordAlphabet::kUnicode. Its display texts then keep every byte of 128 and up.
  virtual bool ReadsUtf8() const { return false; }
};
