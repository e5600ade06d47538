#pragma once

#include <functional>
#include <string>
#include <string_view>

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
  bool EndBlock() override;
  // A line of the log names them.
  bool CommonWords(const std::vector<std::string>& words) override;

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
// The closing line of a log whose run found nothing.
bool WriteNoDuplicatesLine(ResultFile& log);
