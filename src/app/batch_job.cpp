#include "app/batch_job.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/batch_csv.h"
#include "app/batch_input_copy.h"
#include "app/batch_messages.h"
#include "app/batch_preview.h"
#include "app/batch_progress.h"
#include "app/batch_rules.h"
#include "app/batch_signals.h"
#include "app/batch_table.h"
#include "engine/duplicate_finder.h"
#include "engine/exclusion_list.h"
#include "engine/thousand_unit.h"
#include "kit/platform.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "results/file_names.h"
#include "results/list_header.h"
#include "results/result_file.h"
#include "results/result_set.h"
#include "results/run_failure_text.h"
#include "results/text_result_sink.h"
#include "run/finder_run.h"
#include "run/parallel_blocks.h"
#include "run/whole_list_memory.h"
#include "settings/exclusion_file.h"
#include "settings/options_file.h"
#include "settings/stored_options.h"
#include "sources/csv_address_source.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/opened_input.h"
#include "sources/text_address_source.h"

namespace {

// The threshold of a startup options file that gives none (there is no file, or its number is
// out of range): the run's rules then choose it.
constexpr int kNoStoredThreshold = -1;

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
  void TellCopyFailure(const InputCopyFailure& failure);
  int OpenTable(const std::string& path, const RunOptions& runOptions);
  int OpenCsv(const std::string& path, const RunOptions& runOptions);
  // A CSV list by its name or by --input-format, told before the list is opened.
  bool CsvByName() const { return options.csvInput || OpenedInput::IsCsvName(options.input); }
  int CountInput(const RunOptions& runOptions);
  void FallBackToBlocksUnlessItFits(RunOptions& runOptions);
  // The opened input's parts, null where it has none.
  TextAddressSource* TextInput() const { return input ? input->Text() : nullptr; }
  DbFile* InputTable() const { return input ? input->Table() : nullptr; }
  DbfAddressSource* TableInput() const { return input ? input->TableSource() : nullptr; }
  CsvAddressSource* CsvInput() const { return input ? input->Csv() : nullptr; }
  bool TableForm() const {
    return InputTable() && options.format.value_or(FileMode::FM_DBF) == FileMode::FM_DBF;
  }
  // A file that cannot be written is told once: the write that failed, the flush and the close
  // each see the same failure. A write that gave up for an interrupt is told as the interrupt.
  bool FirstWriteFailure(const std::string& name) {
    return InterruptSignal() == 0 && failedWrites.insert(name).second;
  }
  void WriteFailed(const std::string& name) {
    if (FirstWriteFailure(name)) Message(res::kStrCaptionError, res::kStrErrorWritingFile, name);
  }
  // Result tables for a table in the table form, else text files.
  ResultForm FormFor(bool tableInput) const {
    const bool tables = tableInput && options.format.value_or(FileMode::FM_DBF) == FileMode::FM_DBF;
    return tables ? ResultForm::kTables : ResultForm::kText;
  }
  int CheckResultFiles(ResultForm form);
  bool OpenResultFiles();
  bool CloseResultFiles();
  // A CSV list's output and dup files start with its header row.
  bool WriteCsvHeaders();
  bool RunFinder(const RunOptions& runOptions, BatchProgress& progress);
  int Preview(RunOptions runOptions);
  int CommitResults();
  void TellExisting(const std::string& name);
  bool MarkRemovedDeleted();
  bool InputStillAsCounted() const;
  bool PrintSummary();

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
  // Each written under a temporary name and put in place once the run has completed.
  ResultSet results{ResultWriting::kReplacing};
  ResultFile& output = results.File(ResultKind::kOutput);
  ResultFile& log = results.File(ResultKind::kLog);
  ResultFile& dups = results.File(ResultKind::kDups);
  std::unique_ptr<FinderRun> run;  // on one thread; it keeps the marks to be written
  // What the run found, for the summary.
  long found = 0;
  long kept = 0;  // what the output holds
  long removed = 0;
  long deletedLeftOut = 0;             // kept records of a table that are marked deleted
  std::set<std::string> failedWrites;  // the files whose write failure has been told
};

// The startup options file, read when first needed; its numbers out of range are told once.
const StoredOptions& BatchJob::Stored() {
  if (stored) return *stored;
  stored.emplace();
  stored->run.threshold = kNoStoredThreshold;
  std::vector<OutOfRangeNumber> outOfRange;
  ReadStoredOptions(kOptionsFileName, *stored, &outOfRange);
  if (!outOfRange.empty()) {
    Problem(MessageLine(res::String(res::kStrCaptionWarning),
                        OutOfRangeWarning(kOptionsFileName, outOfRange)));
  }
  return *stored;
}

// The threshold of the command line, else the startup options file's first number, else the
// default of the run's rules (50 for the classic ones). The block size is kept also for the
// whole list, for the blocks it may fall back to.
RunOptions BatchJob::ReadRunOptions() {
  RunOptions run;
  run.removalMode = options.keep;
  run.blockSize = options.blockSize ? *options.blockSize
                                    : ThousandUnitForFreeMemory(kit::AvailableMemoryBytes());
  run.layout = options.linesPerAddress > 0 ? SizeStatusType::ST_CONST : SizeStatusType::ST_DYNA;
  run.linesPerAddress = options.linesPerAddress;
  const MatchingSettings matching =
      ChosenMatching(options,
                     options.rules.classic ? ClassicMatchingSettings() : ReadBatchRulesFile(err));
  run.wholeList = matching.wholeList;
  run.rules = matching.rules;
  run.searchThreads = std::min(options.jobs, DefaultJobs());
  const int stored = Stored().run.threshold;
  run.threshold = options.threshold ? *options.threshold
                  : stored >= 0     ? stored
                                    : DefaultThreshold(run.rules);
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

// A temporary folder that is missing or full is named, with the reason, as what the user has
// to change; an input that cannot be read is told as one that cannot be opened.
void BatchJob::TellCopyFailure(const InputCopyFailure& failure) {
  const std::string reason = std::string(": ") + std::strerror(failure.error) + ".";
  if (failure.where == InputCopyFailure::Where::kInput) {
    Message(res::kStrCaptionError, res::kStrCannotOpenInput, "  " + options.input + reason);
    return;
  }
  Problem("kormidex-batch: the input cannot be copied into the temporary folder " +
          TemporaryFolder() + " (TMPDIR)" + reason);
}

// 0 when the input is open and counted, 1 when it cannot be used, 2 for a usage error.
int BatchJob::OpenInput(const RunOptions& runOptions) {
  readPath = options.input;
  if (InputNeedsACopy(options.input)) {
    if (const InputCopyFailure failure = inputCopy.Make(options.input)) {
      TellCopyFailure(failure);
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
  if (CsvByName()) return OpenCsv(readPath, runOptions);
  input = std::make_unique<OpenedInput>(readPath, InputForm::kText);
  TellInputMessages(*input, err);
  if (!input->Opened()) return 1;
  // Blocks run apart from each other need to know where each starts (also for the whole list,
  // which may fall back to blocks once it is counted); the count runs on as many threads.
  if (options.jobs > 1) {
    TextInput()->SetCountedBlockSize(runOptions.blockSize);
    TextInput()->CountOnThreads(std::min(options.jobs, DefaultJobs()));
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
  // Only a run that marks records writes into the table; any other searches a read-only one too.
  OpenedInput::Options how;
  how.tableAccess = options.deleteDuplicates ? DbAccess::kReadWrite : DbAccess::kReadOnly;
  input = std::make_unique<OpenedInput>(path, InputForm::kTable, how);
  const TableOpening opening =
      SetUpBatchTable(tableOptions, Stored().selectedFields, Stored().sortFields, *input, err);
  if (opening == TableOpening::kUsageError) return 2;
  if (opening == TableOpening::kFailed) return 1;
  return CountInput(runOptions);
}

// A CSV list's blocks are searched one after the other, on this thread.
int BatchJob::OpenCsv(const std::string& path, const RunOptions& runOptions) {
  OpenedInput::Options how;
  how.csvDelimiter = options.delimiter;
  input = std::make_unique<OpenedInput>(path, InputForm::kCsv, how);
  const TableOpening opening = SetUpBatchCsv(options, Stored().selectedFields, *input, err);
  if (opening == TableOpening::kUsageError) return 2;
  if (opening == TableOpening::kFailed) return 1;
  return CountInput(runOptions);
}

int BatchJob::CountInput(const RunOptions& runOptions) {
  input->SetWordAlphabet(runOptions.rules.alphabet);
  const CountOutcome counted = input->Count(runOptions.layout, runOptions.linesPerAddress, nullptr);
  TellInputMessages(*input, err);
  if (counted != CountOutcome::kCounted) return 1;
  source = &input->Source();
  return 0;
}

// Names every wanted result file and refuses, before anything is written, a name that exists
// (without --replace) or that is the input's or another result file's.
int BatchJob::CheckResultFiles(ResultForm form) {
  const ResultFileChoice* choices[] = {&options.output, &options.log, &options.dups};
  static const char* const optionNames[] = {"--output", "--log", "--dups"};
  for (const ResultKind kind : kResultKinds) {
    const ResultFileChoice& choice = *choices[static_cast<int>(kind)];
    // "-" is standard input as the input; as a result it would be a file of that name.
    if (choice.mode == ResultFileChoice::kNamed && choice.name == "-") {
      Problem(std::string("kormidex-batch: ") + optionNames[static_cast<int>(kind)] +
              " -: a result file needs a file name; results are never written to standard "
              "output");
      return 2;
    }
  }
  for (const ResultKind kind : kResultKinds) {
    const ResultFileChoice& choice = *choices[static_cast<int>(kind)];
    ResultFile& file = results.File(kind);
    file.enabled = choice.mode != ResultFileChoice::kDisabled;
    file.nameIsDefault = choice.mode != ResultFileChoice::kNamed;
    file.name = choice.name;
  }
  results.SetForm(form);
  if (CsvByName()) {
    results.SetListExtension(OpenedInput::ResultExtension(options.input, InputForm::kCsv));
  }
  results.NameInFolder(ResultFolderOf(options.input));
  const int clashes =
      results.CheckNames(options.input, NameClashRule::kReportOnly,
                         [this](int message, const std::string& name, const std::string& other) {
                           Message(res::kStrCaptionError, message,
                                   " (" + (name == other ? name : name + " and " + other) + ")");
                         });
  if (clashes) return 1;
  int status = 0;
  for (const ResultKind kind : kResultKinds) {
    const ResultFile& file = results.File(kind);
    if (!file.enabled || options.replace || !Exists(file.name)) continue;
    TellExisting(file.name);
    status = 2;
  }
  return status;
}

// Each result file is written under a temporary name beside it and put in place only when the
// run has completed. One that cannot be made stops the run before it starts.
bool BatchJob::OpenResultFiles() {
  for (const ResultKind kind : kResultKinds) {
    const ResultFile& file = results.File(kind);
    if (!file.enabled) continue;
    const ResultOpening opened = results.Open(kind, TableForm() ? InputTable() : nullptr);
    if (opened) continue;
    switch (results.RefusalOf(kind)) {
      case ReplacementRefusal::kPipeWithoutReader:
        Problem("kormidex-batch: " + file.name + " is a pipe that nothing reads from");
        break;
      case ReplacementRefusal::kNameTooLong:
        Problem("kormidex-batch: " + file.name + ": the name is too long for its folder");
        break;
      default:
        Message(res::kStrCaptionError, ResultSet::CannotOpenMessage(kind),
                file.name + ": " + std::strerror(opened.error) + ".");
    }
    return false;
  }
  if (log.enabled && !WriteLogHeader(log, options.input)) {
    WriteFailed(log.name);
    return false;
  }
  return WriteCsvHeaders();
}

bool BatchJob::WriteCsvHeaders() {
  if (!CsvInput()) return true;
  std::string header;
  if (!CsvInput()->HeaderBytes(header)) {
    Message(res::kStrCaptionError, res::kStrCannotOpenInput);
    return false;
  }
  for (ResultFile* file : {&output, &dups}) {
    if (WriteListHeader(*file, header)) continue;
    WriteFailed(file->name);
    return false;
  }
  return true;
}

bool BatchJob::CloseResultFiles() {
  bool closed = true;
  for (const ResultKind kind : kResultKinds) {
    if (results.CloseText(kind)) continue;
    WriteFailed(results.File(kind).name);
    closed = false;
  }
  if (!results.CloseTables()) {
    WriteFailed(output.name);
    closed = false;
  }
  return closed;
}

// "34 duplicates found in 1000 addresses; kept 966 in kept.txt, removed 34 to removed.txt,
// log in removals.log", naming only the files written.
bool BatchJob::PrintSummary() {
  std::string line =
      found == 0 ? "No Duplicates Found"
                 : std::to_string(found) + (found == 1 ? " duplicate" : " duplicates") + " found";
  line += " in " + std::to_string(source->AddressCount()) + " addresses";
  std::string parts;
  const auto add = [&parts](const std::string& part) {
    parts += (parts.empty() ? "; " : ", ") + part;
  };
  if (output.enabled) add("kept " + std::to_string(kept) + " in " + output.name);
  if (dups.enabled) add("removed " + std::to_string(removed) + " to " + dups.name);
  // A table's kept records that are marked deleted are left out of its output.
  if (output.enabled && deletedLeftOut > 0) {
    add(std::to_string(deletedLeftOut) +
        (deletedLeftOut == 1 ? " deleted record" : " deleted records") + " left out");
  }
  if (log.enabled) add("log in " + log.name);
  line += parts + "\n";
  return std::fputs(line.c_str(), out) >= 0 && std::fflush(out) == 0;
}

// With --delete-duplicates, once the result tables hold the removed records; marks are never
// written into a table that another program changed since it was opened.
bool BatchJob::MarkRemovedDeleted() {
  if (!run) return true;
  if (!InputStillAsCounted()) {
    Message(res::kStrCaptionError, RunFailureMessage(RunFailure::kInputChanged));
    return false;
  }
  return run->Results().WriteMarks();
}

bool BatchJob::InputStillAsCounted() const { return !input || input->StillAsCounted(); }

// The whole list is one block.
long BatchJob::BlockCount(const RunOptions& runOptions) const {
  if (runOptions.wholeList) return 1;
  return (source->AddressCount() + runOptions.blockSize - 1) / runOptions.blockSize;
}

int BatchJob::Interrupted(int signal) {
  std::fputs(InterruptedLine(), err);
  return InterruptedStatus(signal);
}

// The whole list whose search would not fit in the free memory is searched in blocks.
void BatchJob::FallBackToBlocksUnlessItFits(RunOptions& runOptions) {
  if (!runOptions.wholeList) return;
  const std::int64_t addresses = source->AddressCount();
  const std::int64_t bytes = ListBytesOf(readPath);
  const std::uint64_t available = kit::AvailableMemoryBytes();
  if (WholeListFits(addresses, bytes, available)) return;
  Problem("kormidex-batch: " +
          WholeListFallbackNotice(addresses, bytes, available, runOptions.blockSize));
  runOptions.wholeList = false;
}

int BatchJob::Run() {
  // The settings files are the start folder's, as the window reads them.
  RunOptions runOptions = ReadRunOptions();
  LoadExclusions();
  if (options.previewLowest) return Preview(runOptions);
  // An input read from a pipe shows what it is only once it has been copied: until then its
  // result files are named as text files, and checked again under their table names after.
  const bool tableExpected =
      !InputNeedsACopy(options.input) && OpenedInput::FormOf(options.input) == InputForm::kTable;
  if (const int refused = CheckResultFiles(FormFor(tableExpected))) return refused;
  if (const int refused = OpenInput(runOptions)) return refused;
  if (FormFor(TableForm()) != results.Form()) {
    if (const int refused = CheckResultFiles(FormFor(TableForm()))) return refused;
  }
  FallBackToBlocksUnlessItFits(runOptions);
  SetResultsPending(true);
  if (const int signal = InterruptSignal()) return Interrupted(signal);
  if (!OpenResultFiles()) return 1;
  BatchProgress progress(err, showProgress, BlockCount(runOptions));
  bool completed = RunFinder(runOptions, progress);
  progress.Clear();
  if (completed && found == 0 && log.stream && !WriteNoDuplicatesLine(log)) {
    WriteFailed(log.name);
    completed = false;
  }
  if (!CloseResultFiles()) completed = false;
  // A list or a table cut short, rewritten or replaced during the last block would give
  // incomplete results.
  if (completed && !InputStillAsCounted()) {
    Message(res::kStrCaptionError, RunFailureMessage(RunFailure::kInputChanged));
    completed = false;
  }
  if (const int signal = InterruptSignal()) return Interrupted(signal);
  if (!completed) return 1;
  if (const int refused = CommitResults()) return refused;
  if (!MarkRemovedDeleted()) return 1;
  return PrintSummary() ? 0 : 1;
}

// All result files or none. Without --replace a name that another program took during the run
// is told as existing, as it would have been at the start.
int BatchJob::CommitResults() {
  std::string notPlaced;
  const PlaceOutcome placed =
      results.Commit(options.replace, [&notPlaced](const std::string& name) { notPlaced = name; });
  if (placed == PlaceOutcome::kPlaced) return 0;
  if (placed == PlaceOutcome::kFailed) {
    WriteFailed(notPlaced);
    return 1;
  }
  TellExisting(notPlaced);
  return 2;
}

void BatchJob::TellExisting(const std::string& name) {
  Problem("kormidex-batch: " + name + " already exists; give --replace to replace it");
}

bool BatchJob::RunFinder(const RunOptions& runOptions, BatchProgress& progress) {
  const auto reportWriteFailure = [this, &progress](const std::string& name) {
    if (!FirstWriteFailure(name)) return;
    progress.Report(MessageLine(res::String(res::kStrCaptionError),
                                res::String(res::kStrErrorWritingFile) + name));
  };
  // Blocks of a table are searched one after the other: its file is one stream.
  if (BlocksRunApart(TextInput(), runOptions, options.jobs)) {
    const ParallelOutcome outcome =
        RunBlocksInParallel(ParallelInputOf(*TextInput(), readPath), runOptions, exclusions,
                            results, options.jobs, progress, reportWriteFailure,
                            [] { return InterruptSignal() != 0; });
    found = outcome.duplicates;
    kept = outcome.kept;
    removed = outcome.removed;
    return outcome.completed;
  }
  RunSetup setup;
  setup.options = runOptions;
  setup.exclusions = &exclusions;
  setup.Read(*input);
  setup.results = &results;
  setup.form = options.format.value_or(FileMode::FM_DBF);
  setup.observer = &progress;
  // The removed records are marked deleted only once the result files are in place.
  setup.marking = MarkTime::kWhenTold;
  setup.writeFailed = reportWriteFailure;
  setup.markFailed = [this](std::int64_t record) {
    Message(res::kStrCaptionError, res::kStrErrorDeletingRecord, std::to_string(record));
  };
  run = std::make_unique<FinderRun>(setup);
  DuplicateFinder& finder = run->Finder();
  progress.StopWhen([] { return InterruptSignal() != 0; }, [&finder] { finder.Stop(); });
  finder.Run();
  progress.StopWhen({}, {});
  found = finder.DuplicatesFound();
  kept = run->KeptWritten();
  deletedLeftOut = run->DeletedLeftOut();
  removed = run->Results().RemovedCount();
  return !finder.StopRequested();
}

// The search of --preview on this thread, its table and examples on standard output; no result
// file is named, opened or written.
int BatchJob::Preview(RunOptions runOptions) {
  if (const int refused = OpenInput(runOptions)) return refused;
  FallBackToBlocksUnlessItFits(runOptions);
  if (const int signal = InterruptSignal()) return Interrupted(signal);
  BatchProgress progress(err, showProgress, BlockCount(runOptions));
  PreviewRun preview(runOptions, *options.previewLowest, &exclusions, *source, progress);
  DuplicateFinder& finder = preview.Finder();
  progress.StopWhen([] { return InterruptSignal() != 0; }, [&finder] { finder.Stop(); });
  const bool printed = PrintPreview(preview, options.previewTsv, out, &progress);
  progress.StopWhen({}, {});
  if (const int signal = InterruptSignal()) return Interrupted(signal);
  return printed ? 0 : 1;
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
