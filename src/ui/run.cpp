// The processing run as the window drives it: checks the input and the result files, runs the
// duplicate finder over the text or table input with the review dialog as its reviewer and this
// dialog as its observer, and ends with the summary. Interrupt runs nested inside the finder's
// drains: it stops the finder, which frees the word index and the hit matrix at once and touches
// neither again, and closes the files.

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/thousand_unit.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "kit/static_text.h"
#include "resources/ids/clean_up_wait_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/result_set.h"
#include "results/run_failure_text.h"
#include "results/text_result_sink.h"
#include "run/finder_run.h"
#include "run/parallel_blocks.h"
#include "run/preview_run.h"
#include "sources/csv_address_source.h"
#include "sources/db_file.h"
#include "sources/dbf_address_source.h"
#include "sources/opened_input.h"
#include "sources/text_address_source.h"
#include "ui/db_opt_dlg.h"
#include "ui/dialog_reviewer.h"
#include "ui/dup_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/field_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/thr_dlg.h"
#include "ui/xr_long_ctr.h"
#include "ui/xr_prog_bar.h"

namespace {

// How the window shows a phase: its two words, their colour and the colour of its bar.
struct PhaseLook {
  const char* firstWord;
  const char* secondWord;
  kit::Color phaseColor;
  kit::Color barColor;
};

const PhaseLook& LookOf(RunPhase phase) {
  static const PhaseLook looks[] = {
      {"Building", "Index", {25, 120, 220}, {25, 120, 220}},
      {"Filling", "Matrix", {210, 210, 0}, {250, 250, 0}},
      {"Finding", "Duplicates", {190, 95, 0}, {250, 175, 0}},
      {"Writing", "Output", {250, 10, 0}, {250, 10, 0}},
  };
  return looks[static_cast<int>(phase)];
}

}  // namespace

// The wait cursor and the "Kormidex is Cleaning Up Memory..." notice, for as long as it lives.
class KormidexDlg::BusyNotice {
 public:
  explicit BusyNotice(KormidexDlg& owner)
      : platform(owner.platform),
        savedCursor(platform.SetCursor(kit::Cursor::Wait)),
        notice(&owner, res::Dialog(clean_up_wait_ids::kTemplate)) {
    owner.EnableButtons(Availability::kDisabled);
    notice.Show();
  }
  ~BusyNotice() { platform.SetCursor(savedCursor); }

 private:
  kit::Platform& platform;
  kit::Cursor savedCursor;
  kit::DialogFrame notice;
};

RunOptions KormidexDlg::CurrentRunOptions() const {
  RunOptions options = runOptions;
  options.wholeList = matching.wholeList;
  options.rules = matching.rules;
  // The whole list's search gives the same results on any number of threads, and the window
  // resolves and shows its pairs on its own thread, so it takes every processor.
  options.searchThreads = searchThreads;
  return options;
}

bool KormidexDlg::StopRequested() const {
  return stopRequested != 0 || (run && run->Finder().StopRequested()) ||
         (previewRun && previewRun->Finder().StopRequested());
}

bool KormidexDlg::HasWordIndex() const { return run && run->Finder().HasWordIndex(); }

bool KormidexDlg::HasHitMatrix() const { return run && run->Finder().HasHitMatrix(); }

void KormidexDlg::FindDups() {
  // A Begin that reaches us while a run is suspended in a drain must not start a second one.
  if (runInProgress) return;
  {
    BusyNotice busy(*this);
    platform.CompactMemory();
    EnableButtons(Availability::kEnabled);
  }
  ClearDisplay();
  totalCounter->DoCt(addressCount);
  if (!inputReady)
    DoInFile(inputFileName.empty() ? NamePrompt::kAskForName : NamePrompt::kUseCurrentName);
  if (!inputReady || !OpenResultFiles()) return;

  stopRequested = 0;
  runInProgress = true;
  const kit::Cursor savedCursor = platform.SetCursor(kit::Cursor::Wait);
  EnableButtons(Availability::kDisabled);
  RunFinder();
  runInProgress = false;
  EnableButtons(Availability::kEnabled);
  platform.SetCursor(savedCursor);
}

void KormidexDlg::RunFinder() {
  DialogReviewer reviewer(*dupDialog);
  RunSetup setup;
  setup.options = RunOptionsForTheList();
  setup.exclusions = &exclusions;
  setup.source = &RunInput();
  setup.table = TableInput();
  setup.results = &results;
  setup.form = outputMode;
  setup.reviewer = &reviewer;
  setup.observer = this;
  // A table's removed records are marked deleted after each block, once its results are
  // written, when the deletion options ask for it.
  setup.marking = MarkTime::kAfterEachBlock;
  setup.writeFailed = [this](const std::string& name) { WriteFailed(name); };
  setup.markFailed = [this](std::int64_t record) {
    if (openedInput && !openedInput->StillAsCounted()) {
      Failed(RunFailure::kInputChanged);
    } else {
      platform.MessageBox(res::String(res::kStrErrorDeletingRecord) + std::to_string(record),
                          res::String(res::kStrCaptionError), kit::Buttons::Ok,
                          kit::Icon::Exclamation);
    }
    stopRequested = 1;
    if (run) run->Finder().Stop();
  };
  // One block after the other, as the review dialog, the phase display and Interrupt in every
  // phase need.
  run = std::make_unique<FinderRun>(setup);
  // Memory that runs out outside the hit matrix ends the run as an Interrupt would.
  try {
    run->Finder().Run();
  } catch (const std::bad_alloc&) {
    platform.MessageBox(res::String(res::kStrOutOfMemory), res::String(res::kStrCaptionError),
                        kit::Buttons::Ok, kit::Icon::Stop);
    StopAsInterrupted();
  }
  if (run->Finder().StopRequested()) stopRequested = 1;
  // As the batch does: an input cut short, rewritten or replaced during the last block, after
  // the finder's own checks, would leave its results incomplete.
  if (!stopRequested && openedInput && !openedInput->StillAsCounted()) {
    Failed(RunFailure::kInputChanged);
    stopRequested = 1;
  }
  RunTally tally;
  tally.duplicates = run->Finder().DuplicatesFound();
  tally.written = run->Results().KeptCount() + run->Results().RemovedCount();
  tally.marked = run->Results().MarkedCount();
  tally.undeleted = TableInput() ? TableInput()->UndeletedCount() : 0;
  run.reset();
  EndRun(tally);
}

AddressSource& KormidexDlg::RunInput() {
  if (CsvInput()) {
    SelectCheckedColumns();
    return *CsvInput();
  }
  if (!TableInput()) return *TextInput();
  std::vector<int> fields;
  if (fieldDialog) {
    for (const std::string& name : fieldDialog->CheckedLabels()) {
      if (const int index = InputTable()->GetFieldNum(name); index >= 0) fields.push_back(index);
    }
  }
  // No box checked (the dialog cannot leave it so) would compare nothing: every field is
  // compared instead.
  if (fields.empty()) {
    for (int k = 0; k < InputTable()->GetNumFields(); ++k) fields.push_back(k);
  }
  TableInput()->SetSelectedFields(fields);
  TableInput()->SetDeletionOptions({dbOptionsDialog->AllowDel() != 0,
                                    dbOptionsDialog->AllowUndel() != 0,
                                    dbOptionsDialog->WantsDel() != 0});
  return *TableInput();
}

bool KormidexDlg::TableForm() const { return InputTable() && outputMode == FileMode::FM_DBF; }

void KormidexDlg::CloseResultTables() {
  if (!results.CloseTables()) {
    platform.MessageBox(res::String(res::kStrErrorWritingFile) + output.name,
                        res::String(res::kStrCaptionError), kit::Buttons::Ok,
                        kit::Icon::Exclamation);
  }
}

// Makes sure every enabled result file is open; false when the run must not start. Result
// tables that are open stay so from one run to the next, and each run appends to them. A text
// list's run goes on without an output or dup file that could not be opened; without its log,
// without a table's result table, or without any result file at all, it does not start. What
// cannot be created is told in one message, with what that means for the run.
bool KormidexDlg::OpenResultFiles() {
  std::string failures;
  bool starts = true;
  for (const ResultKind kind : kResultKinds) {
    const ResultFile& file = results.File(kind);
    if (!file.enabled || results.IsOpen(kind, TableForm())) continue;
    const std::string failure =
        OpenResultFile(kind,
                       file.name.empty() ? NamePrompt::kAskForName : NamePrompt::kUseCurrentName);
    if (!failure.empty()) failures += (failures.empty() ? "" : "\n") + failure;
    if (results.IsOpen(kind, TableForm())) continue;
    if (kind == ResultKind::kLog || InputTable()) {
      starts = false;
      break;
    }
  }
  if (failures.empty()) return starts;
  const auto isOpen = [this](ResultKind kind) { return results.IsOpen(kind, TableForm()); };
  if (!isOpen(ResultKind::kOutput) && !isOpen(ResultKind::kLog) && !isOpen(ResultKind::kDups)) {
    starts = false;
  }
  ShowCannotCreate(failures +
                   res::String(starts ? res::kStrRunGoesOnWithout : res::kStrRunNotStarted));
  return starts;
}

void KormidexDlg::EnterPhase(RunPhase phase) {
  const PhaseLook& look = LookOf(phase);
  XrProgBar* bars[] = {indexBar.get(), fillBar.get(), findBar.get(), writeBar.get()};
  bars[static_cast<int>(phase)]->SetColor(look.barColor);
  phaseColor = look.phaseColor;
  phaseText1->SetText(look.firstWord);
  phaseText2->SetText(look.secondWord);
}

void KormidexDlg::PhaseProgress(RunPhase phase, float fraction) {
  XrProgBar* bars[] = {indexBar.get(), fillBar.get(), findBar.get(), writeBar.get()};
  bars[static_cast<int>(phase)]->DoPct(fraction);
  Repaint();
}

void KormidexDlg::OverallProgress(float fraction) { overallBar->DoPct(fraction); }

void KormidexDlg::NextBlock() {
  for (XrProgBar* bar : {indexBar.get(), fillBar.get(), findBar.get(), writeBar.get()})
    bar->DoPct(0);
  Repaint();
}

void KormidexDlg::DuplicateFound() { dupCounter->Inc(); }

void KormidexDlg::Failed(RunFailure failure) {
  platform.MessageBox(res::String(RunFailureMessage(failure)), res::String(res::kStrCaptionError),
                      kit::Buttons::Ok, kit::Icon::Stop);
}

void KormidexDlg::Yield() { platform.Yield(); }

void KormidexDlg::Drain() { platform.DrainMessages(); }

void KormidexDlg::CloseResultStream(ResultKind kind) {
  const std::string name = results.File(kind).name;
  if (!results.CloseText(kind)) WriteFailed(name);
}

void KormidexDlg::EndRun(const RunTally& tally) {
  if (!stopRequested) overallBar->DoPct(1);
  // No phase is in progress any more; the bars keep showing how far the run went.
  phaseText1->SetText("");
  phaseText2->SetText("");
  dupDialog->Hide();
  if (!stopRequested && tally.duplicates == 0 && log.IsOpen() && !WriteNoDuplicatesLine(log)) {
    WriteFailed(log.stream->Path());
  }
  for (const ResultKind kind : kResultKinds) CloseResultStream(kind);
  // The result tables stay open for the next run, unless this one was stopped.
  if (stopRequested) CloseResultTables();
  dupPrefDialog->SetMode(DupPrefMode::DP_MANUAL);
  if (stopRequested) {
    ShowPartialResults(tally);
    return;
  }
  ShowSummary(tally);
}

bool KormidexDlg::InterruptPressed() {
  if (StopRequested()) return true;
  interruptButton->Disable();
  const kit::Answer answer = platform.MessageBox(res::String(res::kStrSearchInterruptQuestion),
                                                 res::String(res::kStrCaptionInterrupt),
                                                 kit::Buttons::YesNo, kit::Icon::Stop);
  if (answer != kit::Answer::Yes) {
    interruptButton->Enable();
    return false;
  }
  StopAsInterrupted();
  return true;
}

void KormidexDlg::StopAsInterrupted() {
  stopRequested = 1;
  if (run) run->Finder().Stop();
  if (previewRun) previewRun->Finder().Stop();
  // The controls stay locked: the suspended run releases them when it has unwound.
  BusyNotice busy(*this);
  ClearDisplay();
  totalCounter->DoCt(addressCount);
  CloseResultStream(ResultKind::kLog);
  // The source stays for the suspended run to unwind through; only its file goes.
  if (TextInput()) TextInput()->Close();
  // A CSV list keeps its file and its column choice for the next Begin.
  if (InputKind() != SizeStatusType::ST_DBF && !CsvInput()) inputReady = 0;
  CloseResultStream(ResultKind::kOutput);
  CloseResultStream(ResultKind::kDups);
  platform.CompactMemory();
}
