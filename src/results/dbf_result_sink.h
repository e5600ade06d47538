#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/option_kinds.h"
#include "engine/result_sink.h"

class DbfAddressSource;
class ResultTables;

// What went wrong in a table run's results, for the owner to tell the user.
enum class DbfSinkFailure {
  kOutputTable,   // a kept record could not be appended to the output table
  kDupTable,      // a removed record could not be appended to the dup table
  kResultTables,  // the tables' records or counts could not be written at the end of a block
};

// The results of a run over a dBase table. In the table form (FileMode::FM_DBF) a kept record is
// appended to the output table and a removed one to the dup table, each an exact copy with its
// deletion flag cleared (the owner's ResultTables); in the text form
// (FileMode::FM_ASCII) both go to the text sink as the source's result text. Either way the log
// entries go to the text sink, whose output and dup files the owner leaves closed in the table
// form.
//
// A kept record that is marked deleted in the input never reaches the output, in either form;
// a removed one reaches the dup file whether marked or not. The end of each block hands the
// block's results to the files; the marks of removed records are the MarkingSink's, above.
//
// The text sink reports its own write failures; the table failures go to `failed` with the
// record concerned (0 when none is), and end the run.
class DbfResultSink : public ResultSink {
 public:
  struct Settings {
    FileMode form = FileMode::FM_DBF;
    bool outputTable = false;  // the output table is wanted (table form)
    bool dupTable = false;     // the dup table is wanted (table form)
  };
  using FailureHandler = std::function<void(DbfSinkFailure failure, std::int64_t recordNumber)>;

  DbfResultSink(DbfAddressSource& source, ResultTables& tables, ResultSink& text,
                const Settings& settings, FailureHandler failed = {});

  bool WantsKept() const override;
  bool WantsKeptText() const override;
  bool WantsRemoved() const override;
  bool WantsRemovedText() const override;
  bool WantsLog() const override;
  bool Kept(long index, long recordNumber, std::string_view resultText) override;
  bool Removed(const RemovedAddress& address) override;
  bool FormatsLogEntries() const override { return text.FormatsLogEntries(); }
  void FormatLogEntry(const RemovedAddress& address, std::string& into) const override {
    text.FormatLogEntry(address, into);
  }
  bool EndBlock() override;
  bool CommonWords(const std::vector<std::string>& words) override {
    return text.CommonWords(words);
  }
  bool PairsFound(const PairsByTenth& pairs, int threshold) override {
    return text.PairsFound(pairs, threshold);
  }

  // The kept records left out of the output because they are marked deleted in the input: the
  // kept count above this sink less these is what the output holds.
  long DeletedLeftOut() const { return deletedLeftOut; }

 private:
  bool TableForm() const { return settings.form == FileMode::FM_DBF; }
  bool WritesOutputTable() const;
  bool WritesDupTable() const;
  bool Append(WriteOutMode mode, long recordNumber);
  void Fail(DbfSinkFailure failure, std::int64_t recordNumber) const;

  DbfAddressSource& source;
  ResultTables& tables;
  ResultSink& text;
  Settings settings;
  FailureHandler failed;
  long deletedLeftOut = 0;
};
