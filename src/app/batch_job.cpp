#include "app/batch_job.h"

#include <array>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/batch_input_copy.h"
#include "app/batch_messages.h"
#include "app/batch_progress.h"
#include "app/batch_signals.h"
#include "app/batch_table.h"
#include "engine/automatic_reviewer.h"
#include "engine/duplicate_finder.h"
#include "engine/exclusion_list.h"
#include "engine/reviewer.h"
#include "engine/thousand_unit.h"
#include "kit/platform.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "results/dbf_result_sink.h"
#include "results/file_names.h"
#include "results/file_replacement.h"
#include "results/result_file.h"
#include "results/result_tables.h"
#include "results/run_failure_text.h"
#include "results/text_result_sink.h"
#include "run/parallel_blocks.h"
#include "settings/exclusion_file.h"
#include "settings/options_file.h"
#include "settings/stored_options.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/opened_input.h"
#include "sources/text_address_source.h"

namespace {

constexpr int kDefaultThreshold = 50;

// Counts what the sink passes on, for the summary, and keeps the record numbers of the removed
// addresses when they are to be marked deleted once the run has completed.
class CountingSink : public ResultSink {
 public:
  explicit CountingSink(bool keepsRemoved) : keepsRemoved(keepsRemoved) {}
  void SetInner(ResultSink& sink) { inner = &sink; }
  bool WantsKept() const override { return inner->WantsKept(); }
  bool WantsRemovedText() const override { return keepsRemoved || inner->WantsRemovedText(); }
  bool WantsLog() const override { return inner->WantsLog(); }
  bool Kept(long index, long record, const std::string& text) override {
    ++kept;
    return inner->Kept(index, record, text);
  }
  bool Removed(const RemovedAddress& address) override {
    ++removed;
    if (keepsRemoved) removedRecords.push_back(address.recordNumber);
    return inner->Removed(address);
  }
  bool EndBlock() override { return inner->EndBlock(); }

  long kept = 0;
  long removed = 0;
  std::vector<std::int64_t> removedRecords;

 private:
  ResultSink* inner = nullptr;
  bool keepsRemoved;
};

struct NamedResult {
  const ResultFileChoice& choice;
  const char* defaultName;
  int sameAsInputMessage;
  ResultFile file;
  // Where the file is written until the run has completed.
  std::unique_ptr<FileReplacement> replacement;
};

bool Exists(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(name, error);
}

// The folder of the automatic result names: the input's, or for an input that is read as it
// comes (standard input, a pipe) the current directory.
std::string ResultFolderOf(const std::string& path) {
  if (InputNeedsACopy(path)) return CurrentFolder();
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "/" : folder;
}

class BatchJob {
 public:
  BatchJob(const BatchOptions& options, std::FILE* out, std::FILE* err, bool showProgress)
      : options(options), out(out), err(err), showProgress(showProgress) {}

  int Run();

 private:
  void Problem(const std::string& line) { std::fprintf(err, "%s\n", line.c_str()); }
  void Message(int captionId, int textId, const std::string& after = "") {
    Problem(MessageLine(res::String(captionId), res::String(textId) + after));
  }
  const StoredOptions& Stored();
  int Interrupted(int signal);  // says so; the exit status
  long BlockCount(const RunOptions& runOptions) const;
  RunOptions ReadRunOptions();
  void LoadExclusions();
  int OpenInput(const RunOptions& runOptions);
  int OpenTable(const std::string& path, const RunOptions& runOptions);
  int CountInput(const RunOptions& runOptions);
  // The opened input's parts, null where it has none.
  TextAddressSource* TextInput() const { return input ? input->Text() : nullptr; }
  DbFile* InputTable() const { return input ? input->Table() : nullptr; }
  DbfAddressSource* TableInput() const { return input ? input->TableSource() : nullptr; }
  bool TableForm() const { return InputTable() && options.format.value_or(FM_DBF) == FM_DBF; }
  void TableFailed(DbfSinkFailure failure, std::int64_t record);
  bool RunParallel(const RunOptions& runOptions, BatchProgress& progress, long& found,
                   CountingSink& counted);
  int CheckResultFiles();
  bool OpenResultFiles();
  bool CloseResultFiles();
  bool RunFinder(const RunOptions& runOptions, BatchProgress& progress, long& found,
                 CountingSink& counted);
  bool PutResultFilesInPlace();
  bool MarkRemovedDeleted(const CountingSink& counted);
  bool PrintSummary(long found, const CountingSink& counted);

  const BatchOptions& options;
  std::FILE* out;
  std::FILE* err;
  bool showProgress;
  ExclusionList exclusions;
  std::optional<StoredOptions> stored;  // the startup options file, once read
  InputCopy inputCopy;                  // of an input that cannot be read twice
  std::string readPath;                 // the input's name, or its copy's
  std::unique_ptr<OpenedInput> input;
  AddressSource* source = nullptr;  // the opened input's, once it is counted
  std::array<NamedResult, 3> results{{
      {options.output, "KORMIDEX.OUT", res::kStrInputEqualsOutput, {}, {}},
      {options.log, "KORMIDEX.LOG", res::kStrInputEqualsLog, {}, {}},
      {options.dups, "KORMIDEX.DUP", res::kStrInputEqualsDup, {}, {}},
  }};
  ResultFile& output = results[0].file;
  ResultFile& log = results[1].file;
  ResultFile& dups = results[2].file;
  ResultTables resultTables;  // the output and dup files in the table form
};

// The startup options file, read when first needed; its numbers out of range are told once.
const StoredOptions& BatchJob::Stored() {
  if (stored) return *stored;
  stored.emplace();
  stored->run.threshold = kDefaultThreshold;
  std::vector<OutOfRangeNumber> outOfRange;
  ReadStoredOptions(kOptionsFileName, *stored, &outOfRange);
  if (!outOfRange.empty()) {
    Problem(MessageLine(res::String(res::kStrCaptionWarning),
                        OutOfRangeWarning(kOptionsFileName, outOfRange)));
  }
  return *stored;
}

// The threshold of the command line, else the startup options file's first number, else 50.
RunOptions BatchJob::ReadRunOptions() {
  RunOptions run;
  run.threshold = options.threshold ? *options.threshold : Stored().run.threshold;
  run.removalMode = options.keep;
  run.blockSize = options.blockSize ? *options.blockSize
                                    : ThousandUnitForFreeMemory(kit::AvailableMemoryBytes());
  run.layout = options.linesPerAddress > 0 ? ST_CONST : ST_DYNA;
  run.linesPerAddress = options.linesPerAddress;
  run.wholeList = options.wholeList;
  return run;
}

void BatchJob::LoadExclusions() {
  const ExclusionFileResult loaded = LoadExclusionList(kExclusionFileName, exclusions);
  if (loaded == ExclusionFileResult::CannotOpen) {
    Message(res::kStrCaptionError, res::kStrExclusionOpenError);
  }
  if (loaded == ExclusionFileResult::Failed) {
    Message(res::kStrCaptionError, res::kStrExclusionReadError);
  }
}

// 0 when the input is open and counted, 1 when it cannot be used, 2 for a usage error.
int BatchJob::OpenInput(const RunOptions& runOptions) {
  readPath = options.input;
  if (InputNeedsACopy(options.input)) {
    if (!inputCopy.Make(options.input)) {
      Message(res::kStrCaptionError, res::kStrCannotOpenInput);
      return 1;
    }
    readPath = inputCopy.Path();
  }
  // A table is recognised by its first bytes, as in the window; --layout does not apply to it.
  if (OpenedInput::FormOf(readPath) == InputForm::kTable) {
    // A table's sort index lives in a folder of its own: an interrupt from here on stops the
    // sort at its next step and the run before its first block, so that the folder is removed.
    SetResultsPending(true);
    return OpenTable(readPath, runOptions);
  }
  input = std::make_unique<OpenedInput>(readPath, InputForm::kText);
  TellInputMessages(*input, err);
  if (!input->Opened()) return 1;
  // Blocks run apart from each other need to know where each starts.
  if (options.jobs > 1 && !runOptions.wholeList) {
    TextInput()->SetCountedBlockSize(runOptions.blockSize);
  }
  return CountInput(runOptions);
}

int BatchJob::OpenTable(const std::string& path, const RunOptions& runOptions) {
  // Marks written into a private copy would reach no table of the user's.
  if (options.deleteDuplicates && path != options.input) {
    Problem("kormidex-batch: --delete-duplicates marks records in a table file; " + options.input +
            " is not one");
    return 2;
  }
  BatchOptions tableOptions = options;
  tableOptions.input = path;
  // The removed records are marked deleted only once the result files are in place.
  tableOptions.deleteDuplicates = false;
  input = std::make_unique<OpenedInput>(path, InputForm::kTable);
  const TableOpening opening =
      SetUpBatchTable(tableOptions, Stored().selectedFields, Stored().sortFields, *input, err);
  if (opening == TableOpening::kUsageError) return 2;
  if (opening == TableOpening::kFailed) return 1;
  return CountInput(runOptions);
}

int BatchJob::CountInput(const RunOptions& runOptions) {
  const CountOutcome counted = input->Count(runOptions.layout, runOptions.linesPerAddress, nullptr);
  TellInputMessages(*input, err);
  if (counted != CountOutcome::kCounted) return 1;
  source = &input->Source();
  return 0;
}

void BatchJob::TableFailed(DbfSinkFailure failure, std::int64_t record) {
  if (failure == DbfSinkFailure::kDeletion) {
    Message(res::kStrCaptionError, res::kStrErrorDeletingRecord, std::to_string(record));
    return;
  }
  const std::string name = failure == DbfSinkFailure::kDupTable ? dups.name : output.name;
  Message(res::kStrCaptionError, res::kStrErrorWritingFile, name);
}

// Names every wanted result file and refuses, before anything is written, a name that exists
// (without --replace) or that is the input's or another result file's.
int BatchJob::CheckResultFiles() {
  const std::string folder = ResultFolderOf(options.input);
  for (NamedResult& result : results) {
    result.file.enabled = result.choice.mode != ResultFileChoice::kDisabled;
    result.file.name = result.choice.mode == ResultFileChoice::kNamed
                           ? result.choice.name
                           : NameInFolder(folder, result.defaultName);
  }
  int status = 0;
  for (const NamedResult& result : results) {
    if (!result.file.enabled) continue;
    if (SameFile(result.file.name, options.input)) {
      Message(res::kStrCaptionError, result.sameAsInputMessage);
      status = 1;
    }
  }
  const struct {
    const ResultFile& one;
    const ResultFile& other;
    int message;
  } pairs[] = {{log, output, res::kStrOutputEqualsLog},
               {dups, output, res::kStrOutputEqualsDup},
               {dups, log, res::kStrDupEqualsLog}};
  for (const auto& pair : pairs) {
    if (pair.one.enabled && pair.other.enabled && SameFile(pair.one.name, pair.other.name)) {
      Message(res::kStrCaptionError, pair.message);
      status = 1;
    }
  }
  if (status) return status;
  for (const NamedResult& result : results) {
    if (!result.file.enabled || options.replace || !Exists(result.file.name)) continue;
    Problem("kormidex-batch: " + result.file.name +
            " already exists; give --replace to replace it");
    status = 2;
  }
  return status;
}

// Each result file is written under a temporary name beside it (FileReplacement) and put in
// place only when the run has completed. One that cannot be made stops the run before it starts.
bool BatchJob::OpenResultFiles() {
  const int cannotOpen[] = {res::kStrCannotOpenSaveFile, res::kStrCannotOpenLog,
                            res::kStrCannotOpenDupFile};
  for (std::size_t k = 0; k < results.size(); ++k) {
    ResultFile& file = results[k].file;
    if (!file.enabled) continue;
    results[k].replacement = std::make_unique<FileReplacement>(file.name);
    const FileReplacement& replacement = *results[k].replacement;
    // A table's output and dup files are tables in the table form; its log is text.
    bool opened = false;
    if (!replacement.Ready()) {
      opened = false;
    } else if (TableForm() && &file != &log) {
      opened = resultTables.Open(&file == &output ? TO_OUTFILE : TO_DUPFILE,
                                 replacement.TemporaryName(), *InputTable());
    } else {
      file.stream = TextWriter::Open(replacement.TemporaryName());
      opened = file.stream != nullptr;
    }
    if (!opened) {
      Message(res::kStrCaptionError, cannotOpen[k], file.name);
      return false;
    }
  }
  if (log.enabled && !WriteLogHeader(log, options.input)) {
    Message(res::kStrCaptionError, res::kStrErrorWritingFile, log.name);
    return false;
  }
  return true;
}

bool BatchJob::CloseResultFiles() {
  bool closed = true;
  for (NamedResult& result : results) {
    ResultFile& file = result.file;
    if (!file.stream) continue;
    if (!file.stream->Close()) {
      Message(res::kStrCaptionError, res::kStrErrorWritingFile, file.name);
      closed = false;
    }
    file.stream.reset();
  }
  if (resultTables.AnyOpen() && !resultTables.Close()) {
    Message(res::kStrCaptionError, res::kStrErrorWritingFile, output.name);
    closed = false;
  }
  return closed;
}

// "34 duplicates found in 1000 addresses; kept 966 in kept.txt, removed 34 to removed.txt,
// log in removals.log", naming only the files written.
bool BatchJob::PrintSummary(long found, const CountingSink& counted) {
  std::string line =
      found == 0 ? "No Duplicates Found"
                 : std::to_string(found) + (found == 1 ? " duplicate" : " duplicates") + " found";
  line += " in " + std::to_string(source->AddressCount()) + " addresses";
  std::string parts;
  const auto add = [&parts](const std::string& part) {
    parts += (parts.empty() ? "; " : ", ") + part;
  };
  if (output.enabled) add("kept " + std::to_string(counted.kept) + " in " + output.name);
  if (dups.enabled) add("removed " + std::to_string(counted.removed) + " to " + dups.name);
  if (log.enabled) add("log in " + log.name);
  line += parts + "\n";
  return std::fputs(line.c_str(), out) >= 0 && std::fflush(out) == 0;
}

// Every result file of a completed run takes the place of the file of its name.
bool BatchJob::PutResultFilesInPlace() {
  for (NamedResult& result : results) {
    if (!result.replacement || result.replacement->Commit()) continue;
    Message(res::kStrCaptionError, res::kStrErrorWritingFile, result.file.name);
    return false;
  }
  return true;
}

// With --delete-duplicates, once the result tables hold the removed records.
bool BatchJob::MarkRemovedDeleted(const CountingSink& counted) {
  for (const std::int64_t record : counted.removedRecords) {
    if (InputTable()->SetDelete(record)) continue;
    Message(res::kStrCaptionError, res::kStrErrorDeletingRecord, std::to_string(record));
    return false;
  }
  return true;
}

// The whole list is one block.
long BatchJob::BlockCount(const RunOptions& runOptions) const {
  if (runOptions.wholeList) return 1;
  return (source->AddressCount() + runOptions.blockSize - 1) / runOptions.blockSize;
}

int BatchJob::Interrupted(int signal) {
  std::fputs(InterruptedLine(), err);
  return InterruptedStatus(signal);
}

int BatchJob::Run() {
  // The settings files are the start folder's, as the window reads them.
  const RunOptions runOptions = ReadRunOptions();
  LoadExclusions();
  if (const int refused = CheckResultFiles()) return refused;
  if (const int refused = OpenInput(runOptions)) return refused;
  SetResultsPending(true);
  if (const int signal = InterruptSignal()) return Interrupted(signal);
  if (!OpenResultFiles()) return 1;
  BatchProgress progress(err, showProgress, BlockCount(runOptions));
  CountingSink counted(options.deleteDuplicates && TableInput());
  long found = 0;
  bool completed = RunFinder(runOptions, progress, found, counted);
  progress.Clear();
  if (completed && found == 0 && log.stream && !WriteNoDuplicatesLine(log)) {
    Message(res::kStrCaptionError, res::kStrErrorWritingFile, log.name);
    completed = false;
  }
  if (!CloseResultFiles()) completed = false;
  // A list cut short or rewritten during the last block would give incomplete results.
  if (completed && TextInput() && !TextInput()->StillAsCounted()) {
    Message(res::kStrCaptionError, RunFailureMessage(RunFailure::kInputChanged));
    completed = false;
  }
  if (const int signal = InterruptSignal()) return Interrupted(signal);
  if (!completed || !PutResultFilesInPlace()) return 1;
  if (!MarkRemovedDeleted(counted)) return 1;
  return PrintSummary(found, counted) ? 0 : 1;
}

bool BatchJob::RunFinder(const RunOptions& runOptions, BatchProgress& progress, long& found,
                         CountingSink& counted) {
  AutomaticReviewer reviewer(runOptions.removalMode);
  TextResultSink files(output, dups, log, [this, &progress](const std::string& name) {
    progress.Report(MessageLine(res::String(res::kStrCaptionError),
                                res::String(res::kStrErrorWritingFile) + name));
  });
  // A table's results go through its own sink, which leaves kept deleted records out; its log
  // goes on through the text files.
  std::unique_ptr<DbfResultSink> tableSink;
  if (TableInput()) {
    tableSink = std::make_unique<DbfResultSink>(
        *TableInput(), resultTables, files,
        DbfResultSink::Settings{options.format.value_or(FM_DBF), output.enabled != 0,
                                dups.enabled != 0},
        [this](DbfSinkFailure failure, std::int64_t record) { TableFailed(failure, record); });
  }
  counted.SetInner(tableSink ? static_cast<ResultSink&>(*tableSink) : files);
  // Blocks of a table are searched one after the other: its file is one stream.
  const long blocks = BlockCount(runOptions);
  const bool blocksFound =
      TextInput() && static_cast<long>(TextInput()->BlockStarts().size()) >= blocks;
  if (options.jobs > 1 && blocks > 1 && blocksFound) {
    return RunParallel(runOptions, progress, found, counted);
  }
  DuplicateFinder finder(runOptions, &exclusions, *source, reviewer, counted, progress);
  progress.StopWhen([] { return InterruptSignal() != 0; }, [&finder] { finder.Stop(); });
  finder.Run();
  progress.StopWhen({}, {});
  found = finder.DuplicatesFound();
  return !finder.StopRequested();
}

bool BatchJob::RunParallel(const RunOptions& runOptions, BatchProgress& progress, long& found,
                           CountingSink& counted) {
  const ParallelInput parallelInput{readPath, TextInput()->BlockStarts(),
                                    TextInput()->AddressCount(), TextInput()->CountedStamp()};
  const ParallelOutcome outcome = RunBlocksInParallel(
      parallelInput, runOptions, exclusions, output, dups, log, options.jobs, progress,
      [this, &progress](const std::string& name) {
        progress.Report(MessageLine(res::String(res::kStrCaptionError),
                                    res::String(res::kStrErrorWritingFile) + name));
      },
      [] { return InterruptSignal() != 0; });
  found = outcome.duplicates;
  counted.kept = outcome.kept;
  counted.removed = outcome.removed;
  return outcome.completed;
}

}  // namespace

// Memory that runs out outside the hit matrix ends the run as a failure: the job's temporary
// files go with it, and every existing file stays as it was.
int RunBatchJob(const BatchOptions& options, std::FILE* out, std::FILE* err, bool showProgress) {
  BatchJob job(options, out, err, showProgress);
  try {
    return job.Run();
  } catch (const std::bad_alloc&) {
    std::fprintf(
        err, "%s\n",
        MessageLine(res::String(res::kStrCaptionError), res::String(res::kStrOutOfMemory)).c_str());
    return 1;
  }
}
