/*
 * Builds the main window, reports on its open input and takes the window down again. The
 * constructor works in a fixed order: controls are bound first, then the default names and the
 * option dialogs are set up, then the menu and the progress display, and the startup options are
 * read last, over that state. A close request reaches the exit steps only when neither a sort nor
 * a run is under way; those steps close the results, drop the input, save the options and shut the
 * window down.
 */
#include "ui/kormidex_dlg.h"

#include <vector>

#include "kit/edit_box.h"
#include "kit/menu.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "kit/static_text.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/splash_dialog_ids.h"
#include "resources/ids/wait_sort_dialog_ids.h"
#include "resources/resources.h"
#include "results/file_names.h"
#include "run/finder_run.h"
#include "run/parallel_blocks.h"
#include "settings/exclusion_file.h"
#include "sources/db_file.h"
#include "sources/opened_input.h"
#include "sources/text_address_source.h"
#include "ui/bmp_pane.h"
#include "ui/db_opt_dlg.h"
#include "ui/dup_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/exclude_dlg.h"
#include "ui/field_dlg.h"
#include "ui/field_order_dlg.h"
#include "ui/main_layout.h"
#include "ui/matching_rules_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/thr_dlg.h"
#include "ui/wait_sort_dlg.h"
#include "ui/xr_long_ctr.h"
#include "ui/xr_prog_bar.h"

using namespace main_ids;

KormidexDlg::KormidexDlg(kit::Window* parent, kit::Platform& platform, std::int32_t blockSize)
    : kit::DialogFrame(parent, res::Dialog(kTemplate)), platform(platform) {
  runOptions.blockSize = blockSize;
  searchThreads = DefaultJobs();
  // A local object, so the splash lasts through all the steps below and is destroyed when the
  // constructor returns.
  kit::DialogFrame splash(this, res::Dialog(splash_ids::kTemplate));
  splash.Show();
  BindControls();
  SetDefaultNames();
  CreateDialogs();
  ClearRunState();
  SetMenu(std::make_unique<kit::Menu>(res::MainMenu()));
  SetAccelerators(res::Accelerators(kAccelerators));
  GetMenu()->Draw();
  CreateProgressWidgets();
  EnableButtons(Availability::kEnabled);
  // EnableButtons has just enabled the menus for the idle state, so these items are grayed after
  // it: with no input open yet they have nothing to act on.
  for (int item :
       {kDbfDeletion, kDbfFields, kSortOrder, kRemovalPreferences, kFileType, kPreviewMatches})
    GetMenu()->Gray(item);
  GetMenu()->Draw();
  SetOutputMode(FileMode::FM_DBF);
  ReadOpts();
  WantsOutLogDisp();
}

// Defined here because the header only forward-declares the classes its unique_ptr members own,
// and deleting them needs the complete types.
KormidexDlg::~KormidexDlg() = default;

void KormidexDlg::BindControls() {
  inputNameText = &Get<kit::EditBox>(kInputName);
  openButton = &Get<kit::PushButton>(kOpenButton);
  outputNameText = &Get<kit::EditBox>(kOutputName);
  outputChangeButton = &Get<kit::PushButton>(kOutputChange);
  logNameText = &Get<kit::EditBox>(kLogName);
  logChangeButton = &Get<kit::PushButton>(kLogChange);
  dupNameText = &Get<kit::EditBox>(kDupName);
  dupChangeButton = &Get<kit::PushButton>(kDupChange);
  exitButton = &Get<kit::PushButton>(kExitButton);
  beginButton = &Get<kit::PushButton>(kBeginButton);
  interruptButton = &Get<kit::PushButton>(kInterruptButton);
  phaseText1 = &Get<kit::StaticText>(kPhaseText1);
  phaseText2 = &Get<kit::StaticText>(kPhaseText2);
  inputNameText->Show();
}

void KormidexDlg::SetDefaultNames() {
  // Remembered now because the open-file form changes the current directory, while the startup
  // options file is still looked for in this folder.
  startDirectory = CurrentFolder();
  results.NameInFolder(startDirectory);
  // output, log and dups are references into results, so they already carry the names given by the
  // line above.
  outputNameText->SetText(output.name);
  logNameText->SetText(log.name);
  dupNameText->SetText(dups.name);
}

void KormidexDlg::CreateDialogs() {
  exclusionDialog = std::make_unique<ExcludeDlg>(this, exclusions);
  thresholdDialog = std::make_unique<ThrDlg>(this, runOptions);
  dupPrefDialog = std::make_unique<DupPrefDlg>(this, runOptions);
  fileTypeDialog = std::make_unique<SizDlg>(this, runOptions, [this] { ResetInFile(); });
  // Takes a plain pointer to the preferences dialog, which must therefore be created first.
  dupDialog =
      std::make_unique<DupDlg>(this, dupPrefDialog.get(), [this] { return InterruptPressed(); });
  dbOptionsDialog = std::make_unique<DbOptDlg>(this);
  matchingRulesDialog = std::make_unique<MatchingRulesDlg>(this, matching);
}

void KormidexDlg::ClearRunState() {
  run.reset();
  addressCount = garbageCount = 0;
  stopRequested = 0;
  log.enabled = 1;
  output.enabled = 0;
  dups.enabled = 1;
  saveOptionsOnExit = 1;
}

bool KormidexDlg::HasInputFile() const {
  // Both lookups give null without an input, hence the null test before each IsOpen.
  return (TextInput() && TextInput()->IsOpen()) || (InputTable() && InputTable()->IsOpen());
}

SizeStatusType KormidexDlg::InputKind() const { return fileTypeDialog->SizeStatus(); }

void KormidexDlg::CreateProgressWidgets() {
  // The layout is computed from the Begin button's rectangle, so BindControls must have run
  // before.
  const MainLayout layout = ComputeMainLayout(beginButton->Rectangle(), Rectangle());
  auto makeBar = [this](const kit::Rect& place) {
    auto bar = std::make_unique<XrProgBar>(this, place, kit::kBorder);
    bar->DoPct(0);
    bar->Show();
    return bar;
  };
  indexBar = makeBar(layout.indexBar);
  fillBar = makeBar(layout.fillBar);
  findBar = makeBar(layout.findBar);
  writeBar = makeBar(layout.writeBar);
  overallBar = makeBar(layout.overallBar);
  auto makeCounter = [this](const kit::Rect& place) {
    auto counter = std::make_unique<XrLongCtr>(this, place, kit::kBorder);
    counter->DoCt(0);
    counter->Show();
    return counter;
  };
  dupCounter = makeCounter(layout.dupCounter);
  totalCounter = makeCounter(layout.totalCounter);
  logo = std::make_unique<BmpPane>(this, layout.logo, "NRVLOGO", kit::kStyleNone);
  // The logo fills the lower part of the window behind the buttons and counters there.
  logo->SendToBack();
  logo->Show();
}

void KormidexDlg::ExitSequence() {
  inputReady = 0;
  for (const ResultKind kind : {ResultKind::kOutput, ResultKind::kDups, ResultKind::kLog}) {
    CloseResultStream(kind);
  }
  // The result tables belong to the input table, so they are closed before the input is released;
  // ForgetInput keeps the same order.
  CloseResultTables();
  openedInput.reset();
  // The options are read from the dialogs, so this comes before they go.
  if (saveOptionsOnExit) WriteOpts();
  platform.Help("KORMIDEX.HLP", kit::HelpCommand::Quit);
  Shutdown();
}

void KormidexDlg::CloseRequested() {
  // During a run the window's close box asks to interrupt, so nothing is freed under the
  // suspended run, and during a sort it is the wait dialog's Interrupt; otherwise it is the
  // Exit command.
  if (sortWaitDialog) {
    sortWaitDialog->Click(wait_sort_ids::kInterruptButton);
    return;
  }
  if (runInProgress) {
    // The answer is not looked at: even a confirmed interrupt leaves the window open, and it takes
    // another close request to exit.
    InterruptPressed();
    return;
  }
  ExitSequence();
}
