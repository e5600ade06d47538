#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pairs_by_tenth.h"

// A removed address, with what its log entry says. The texts and words are views, valid only
// during the call that hands it over.
struct RemovedAddress {
  long index = 0;  // within the block
  long partnerIndex = 0;
  long recordNumber = 0;
  std::string_view resultText;  // as the dup file holds it; empty unless WantsRemovedText
  long partnerRecordNumber = 0;
  bool partnerRemoved = false;  // both of the pair went, each in favour of the other
  bool logged = false;          // a log entry is due (a pair that both left is logged once)
  std::string_view displayText, partnerDisplayText;  // lines ending in LF; only when logged
  std::span<const std::string_view> words;           // the shared words; only when logged
  float ratio = 0;
  // The log entry made ahead by the sink's FormatLogEntry, if it was.
  std::optional<std::string_view> logEntry;
};

// Where the results of a block go, in block order: every kept and every removed address, then
// the end of the block. The sink says which texts it writes, so that nothing is read for a
// file that is not written. A false return means a write failed: the sink has told its owner,
// and the run stops.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  // Whether kept addresses come to the sink, and whether with their result text.
  virtual bool WantsKept() const = 0;
  virtual bool WantsKeptText() const { return WantsKept(); }
  // Whether a removed address that is not logged comes to the sink, and whether a removed
  // address comes with its result text.
  virtual bool WantsRemoved() const { return WantsRemovedText(); }
  virtual bool WantsRemovedText() const = 0;
  virtual bool WantsLog() const = 0;
  // A kept address; `resultText` is empty unless WantsKeptText.
  virtual bool Kept(long index, long recordNumber, std::string_view resultText) = 0;
  virtual bool Removed(const RemovedAddress& address) = 0;
  // Whether the sink's log entries can be made ahead, on any thread, by FormatLogEntry, which
  // appends the entry to `into`; the entry then comes to Removed with the address.
  virtual bool FormatsLogEntries() const { return false; }
  virtual void FormatLogEntry(const RemovedAddress& /*address*/, std::string& /*into*/) const {}
  // The block is written: everything so far reaches the files.
  virtual bool EndBlock() = 0;
  // Before a block's addresses: the words left out of its comparison as common (the most
  // frequent first), when there are any.
  virtual bool CommonWords(const std::vector<std::string>& /*words*/) { return true; }
  // Before the last block's addresses (and its common words), once the search has found every
  // pair of the run, under rules other than the classic ones: the pairs found in each tenth of
  // the scale, none of them below `threshold` (percent).
  virtual bool PairsFound(const PairsByTenth& /*pairs*/, int /*threshold*/) { return true; }
};
