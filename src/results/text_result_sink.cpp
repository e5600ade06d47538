/*
 * Turns the calls of a run into text for three result files that it holds by reference, so they
 * must outlive it. Kept, Removed and CommonWords go through Write, which reports a failure to the
 * handler; the free functions at the end only return false. For a log with pair counts the order
 * is WriteLogHeader, HoldLogForPairCounts, the entries, then WritePairCounts.
 */
#include "results/text_result_sink.h"

#include <utility>

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "results/date_time.h"
#include "results/log_format.h"
#include "results/result_file.h"

TextResultSink::TextResultSink(ResultFile& output, ResultFile& dups, ResultFile& log,
                               WriteFailureHandler writeFailed)
    : output(output), dups(dups), log(log), writeFailed(std::move(writeFailed)) {}

bool TextResultSink::WantsKept() const { return output.Writes(); }

bool TextResultSink::WantsRemovedText() const { return dups.Writes(); }

bool TextResultSink::WantsLog() const { return log.Writes(); }

// False means that the handler, if there is one, has already been told, so callers only pass the
// result on.
bool TextResultSink::Write(ResultFile& file, std::string_view text) {
  if (!file.Writes()) return true;
  if (file.stream->Write(text)) return true;
  // The file's own name: the stream may be writing a temporary file that is to replace it.
  if (writeFailed) writeFailed(file.name);
  return false;
}

bool TextResultSink::Kept(long, long, std::string_view resultText) {
  return Write(output, resultText);
}

namespace {

// Both ways of formatting an entry start here, so they give the same fields and the same
// percentage for an address.
LogEntry EntryOf(const RemovedAddress& address) {
  LogEntry entry;
  entry.removedNumber = address.recordNumber;
  entry.removedText = address.displayText;
  entry.partnerRemoved = address.partnerRemoved;
  entry.partnerNumber = address.partnerRecordNumber;
  entry.partnerText = address.partnerDisplayText;
  entry.percent = MatchPercent(address.ratio);
  entry.words = address.words;
  return entry;
}

}  // namespace

std::string LogEntryFor(const RemovedAddress& address) { return LogEntryText(EntryOf(address)); }

void TextResultSink::FormatLogEntry(const RemovedAddress& address, std::string& into) const {
  AppendLogEntryText(into, EntryOf(address));
}

// The log entry first, then the dup file; a failure of the one does not keep the other back.
bool TextResultSink::Removed(const RemovedAddress& address) {
  bool logged = true;
  if (address.logged) {
    std::string_view entry;
    // An entry that arrives already formatted is written as it stands; otherwise it is formatted
    // here.
    if (address.logEntry) {
      entry = *address.logEntry;
    } else {
      // Cleared because the entry is added to what the string holds. The view taken below points
      // into this string, which must not change until Write returns.
      entryText.clear();
      FormatLogEntry(address, entryText);
      entry = entryText;
    }
    logged = Write(log, entry);
  }
  const bool written = Write(dups, address.resultText);
  return logged && written;
}

// Hands each block's results to the system, so that a failing disk stops the run at the block
// where it fails rather than at its end.
bool TextResultSink::EndBlock() {
  for (ResultFile* file : {&log, &output, &dups}) {
    // The first failure ends the loop, so the handler hears of one file at most and the files
    // after it are not flushed.
    if (!file->stream || file->stream->Flush()) continue;
    if (writeFailed) writeFailed(file->name);
    return false;
  }
  return true;
}

bool TextResultSink::CommonWords(const std::vector<std::string>& words) {
  return Write(log, CommonWordsText(words));
}

bool TextResultSink::PairsFound(const PairsByTenth& pairs, int threshold) {
  if (WritePairCounts(log, pairs, threshold)) return true;
  // WritePairCounts does not go through Write, so the handler has to be called here.
  if (writeFailed) writeFailed(log.name);
  return false;
}

void HoldLogForPairCounts(ResultFile& log, const MatchingRules& rules) {
  if (log.Writes() && !rules.IsClassic()) log.stream->HoldBack();
}

bool WritePairCounts(ResultFile& log, const PairsByTenth& pairs, int threshold) {
  // True, since PairsFound would take false for a failed write.
  if (!log.Writes() || !log.stream->HoldsBack()) return true;
  return log.stream->Release(PairCountsText(pairs, threshold));
}

// Unlike Write, this returns false for a log without a stream, as does WriteNoDuplicatesLine.
bool WriteLogHeader(ResultFile& log, const std::string& inputFileName) {
  return log.stream && log.stream->Write(LogHeaderText(inputFileName, LocalNow()));
}

bool WriteNoDuplicatesLine(ResultFile& log) {
  return log.stream && log.stream->Write(res::String(res::kStrNoDuplicatesFound) + "\n\n");
}
