#pragma once

#include <string>
#include <vector>

// A removed address, with what its log entry says.
struct RemovedAddress {
  long index = 0;  // within the block
  long recordNumber = 0;
  std::string resultText;  // as the dup file holds it; empty unless WantsRemovedText
  long partnerRecordNumber = 0;
  bool partnerRemoved = false;  // both of the pair went, each in favour of the other
  bool logged = false;          // a log entry is due (a pair that both left is logged once)
  std::string displayText, partnerDisplayText;  // lines ending in LF; only when logged
  std::vector<std::string> words;               // the shared words; only when logged
  float ratio = 0;
};

// Where the results of a block go, in block order: every kept and every removed address, then
// the end of the block. The sink says which texts it needs, so that nothing is read for a file
// that is not written. A false return means a write failed: the sink has told its owner, and
// the run stops.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  virtual bool WantsKept() const = 0;
  virtual bool WantsRemovedText() const = 0;
  virtual bool WantsLog() const = 0;
  // A kept address.
  virtual bool Kept(long index, long recordNumber, const std::string& resultText) = 0;
  virtual bool Removed(const RemovedAddress& address) = 0;
  // The block is written: everything so far reaches the files.
  virtual bool EndBlock() = 0;
};
