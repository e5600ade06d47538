#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/matching_rules.h"
#include "engine/result_sink.h"

struct ResultFile;

// The results of a text run: kept addresses to the output file, removed ones to the dup file
// and one entry per removal to the log, through the streams their owner opened. A file that is
// not enabled or not open is passed over. A failed write is handed to `writeFailed` with the
// file's name (the owner tells the user and closes that file) and ends the run.
class TextResultSink : public ResultSink {
 public:
  using WriteFailureHandler = std::function<void(const std::string& fileName)>;

  TextResultSink(ResultFile& output, ResultFile& dups, ResultFile& log,
                 WriteFailureHandler writeFailed);

  bool WantsKept() const override;
  bool WantsRemovedText() const override;
  bool WantsLog() const override;
  bool Kept(long index, long recordNumber, std::string_view resultText) override;
  bool Removed(const RemovedAddress& address) override;
  bool FormatsLogEntries() const override { return true; }
  void FormatLogEntry(const RemovedAddress& address, std::string& into) const override;
  bool EndBlock() override;
  // A line of the log names them.
  bool CommonWords(const std::vector<std::string>& words) override;
  // The last line of the log's header, in front of what the run held back (HoldLogForPairCounts).
  bool PairsFound(const PairsByTenth& pairs, int threshold) override;

 private:
  bool Write(ResultFile& file, std::string_view text);

  ResultFile& output;
  ResultFile& dups;
  ResultFile& log;
  WriteFailureHandler writeFailed;
  std::string entryText;  // the log entry being written, its room kept from one to the next
};

// The log entry of a removed address.
std::string LogEntryFor(const RemovedAddress& address);

// The start of a new log: the input's name, the date and the time.
bool WriteLogHeader(ResultFile& log, const std::string& inputFileName);
// Under rules other than the classic ones the log's header ends with the pairs the run found in
// each tenth of the scale, known only once every block is searched: from the header on, what
// the run writes to the log is held back until WritePairCounts puts the line in front of it.
// A log that does not hold back (the classic rules, a stretch of the list whose writer puts
// the stretches together) gets no such line. A run that ends before its last block is searched
// leaves what it wrote without the line when the log is closed.
void HoldLogForPairCounts(ResultFile& log, const MatchingRules& rules);
bool WritePairCounts(ResultFile& log, const PairsByTenth& pairs, int threshold);
// The closing line of a log whose run found nothing.
bool WriteNoDuplicatesLine(ResultFile& log);
