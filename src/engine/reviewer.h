#pragma once

#include <string>

#include "engine/option_kinds.h"

// A probable duplicate pair as the reviewer sees it: first has the lower record number.
struct DuplicatePair {
  long first = 0;  // indexes within the block
  long second = 0;
  float ratio = 0;  // the share of common words, at most 1
  long firstRecord = 0;
  long secondRecord = 0;
  std::string fullText1, fullText2;      // the whole records, lines ending in LF
  std::string fieldsText1, fieldsText2;  // the fields compared
  std::string matchWords;                // each shared word followed by one blank
  bool deleted1 = false, deleted2 = false;
};

enum class Decision { kKeepFirst, kKeepSecond, kKeepBoth, kKeepNeither, kAutomatic, kInterrupt };

struct ReviewAnswer {
  Decision decision = Decision::kKeepBoth;
  // kAutomatic only: the mode chosen for this pair and the rest of the run. DupPrefMode::DP_MANUAL
  // leaves the pair unresolved and keeps asking.
  DupPrefMode mode = DupPrefMode::DP_MANUAL;
};

// Decides the pairs the finder cannot decide by itself (manual removal). Deciding may run a
// modal dialog and so drain messages: the run may have been stopped when it returns.
class Reviewer {
 public:
  virtual ~Reviewer() = default;
  virtual ReviewAnswer Decide(const DuplicatePair& pair) = 0;
  // The scan of a block is over: the reviewer may put its pair away.
  virtual void ScanEnded() {}
};
