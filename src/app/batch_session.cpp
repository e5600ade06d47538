#include "app/batch_session.h"

#include <filesystem>
#include <system_error>

#include "app/batch_platform.h"
#include "engine/thousand_unit.h"
#include "kit/dialog_frame.h"
#include "ui/dup_pref_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/main_ids.h"
#include "ui/file_names.h"
#include "ui/thr_dlg.h"
#include "ui/zapp_main.h"

using namespace main_ids;

namespace {

constexpr int kMainDialog = 100;

// The threshold dialog: its steps and OK.
constexpr int kThresholdDialog = 403;
constexpr int kMinusFive = 107;
constexpr int kPlusFive = 108;
constexpr int kMinusOne = 206;
constexpr int kPlusOne = 209;
constexpr int kOk = 1;

bool Exists(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(name, error);
}

// The user's clicks that bring the threshold to `target`: steps of 5 while they fit, then of 1.
// The guard covers a start anywhere in the options file's 16-bit range.
void StepThreshold(ThrDlg& dialog, int target) {
  for (int guard = 0; dialog.Thresh() != target && guard < 70000; ++guard) {
    const int distance = target - dialog.Thresh();
    if (distance >= 5) {
      dialog.Click(kPlusFive);
    } else if (distance > 0) {
      dialog.Click(kPlusOne);
    } else if (distance <= -5) {
      dialog.Click(kMinusFive);
    } else {
      dialog.Click(kMinusOne);
    }
  }
  dialog.Click(kOk);
}

}  // namespace

BatchSession::BatchSession(const BatchOptions& options, BatchPlatform& platform)
    : options(options),
      platform(platform),
      resultFiles{
          {options.output, kOutputChange, kEnableOutput, &KormidexDlg::OutputEnabled,
           &KormidexDlg::OutputFileName},
          {options.log, kLogChange, kEnableLog, &KormidexDlg::LogEnabled, &KormidexDlg::LogFileName},
          {options.dups, kDupChange, kEnableDup, &KormidexDlg::DupEnabled, &KormidexDlg::DupFileName},
      } {}

int BatchSession::Run() {
  int status = 1;
  platform.OnModal(kMainDialog, [this, &status](kit::DialogFrame& frame) {
    auto& dialog = dynamic_cast<KormidexDlg&>(frame);
    status = Drive(dialog);
    // Not the exit command: that would write the options file.
    dialog.Shutdown();
  });
  ZappMain();
  return status;
}

int BatchSession::Drive(KormidexDlg& dialog) {
  // The start routine has sized the block from the free memory.
  if (options.blockSize) THOUSANDUNIT = *options.blockSize;
  if (!OpenInput(dialog)) return 1;
  if (!MayWriteResults(dialog)) return 2;
  if (!ChooseResultFiles(dialog)) return 1;
  SetSearchOptions(dialog);
  return Search(dialog) ? 0 : 1;
}

// The open form is answered with INPUT; its first byte decides its kind, and a text list's
// layout comes from the file-type dialog (BatchPlatform). The program tells why it failed.
bool BatchSession::OpenInput(KormidexDlg& dialog) {
  platform.QueueOpenFile(options.input);
  dialog.Click(kOpenButton);
  return dialog.InputReady();
}

bool BatchSession::MayWriteResults(KormidexDlg& dialog) {
  bool mayWrite = true;
  for (const ResultFile& file : resultFiles) {
    std::string name;
    if (file.choice.mode == ResultFileChoice::kNamed) {
      name = file.choice.name;
    } else if (file.choice.mode == ResultFileChoice::kProgramDefault && (dialog.*file.enabled)()) {
      name = (dialog.*file.name)();
    }
    // A result file named like the input is refused by the program itself, with its message.
    if (name.empty() || SameFile(name, dialog.InputFileName()) || !Exists(name)) continue;
    if (options.replace) continue;
    platform.Report(name + " already exists; give --replace to replace it");
    mayWrite = false;
  }
  return mayWrite;
}

// Disabling comes first, so that a file named here does not collide with one that goes. A file
// that the command line names, or leaves to the program while the program has it enabled, must
// still be enabled at the end: the program disables a name it refuses, and says why.
bool BatchSession::ChooseResultFiles(KormidexDlg& dialog) {
  bool wanted[kResultFiles];
  for (int k = 0; k < kResultFiles; ++k) {
    const ResultFile& file = resultFiles[k];
    wanted[k] = file.choice.mode == ResultFileChoice::kNamed ||
                (file.choice.mode == ResultFileChoice::kProgramDefault && (dialog.*file.enabled)());
  }
  for (const ResultFile& file : resultFiles) {
    if (file.choice.mode != ResultFileChoice::kDisabled || !(dialog.*file.enabled)()) continue;
    dialog.MenuCommand(file.enableMenuItem);
    if ((dialog.*file.enabled)()) platform.Abandon(1, "internal error: a result file stayed enabled");
  }
  for (const ResultFile& file : resultFiles) {
    if (file.choice.mode != ResultFileChoice::kNamed) continue;
    // The Change button opens the save form; the name is the user's choice from then on.
    platform.QueueSaveFile(file.choice.name);
    dialog.Click(file.changeButton);
    if (!(dialog.*file.enabled)()) return false;
    if ((dialog.*file.name)() != file.choice.name) {
      platform.Abandon(1, "internal error: " + file.choice.name + " was not taken");
    }
  }
  for (int k = 0; k < kResultFiles; ++k) {
    if (wanted[k] && !(dialog.*resultFiles[k].enabled)()) return false;
  }
  return true;
}

void BatchSession::SetSearchOptions(KormidexDlg& dialog) {
  if (options.threshold) {
    const int target = *options.threshold;
    platform.QueueModal(kThresholdDialog, [target](kit::DialogFrame& frame) {
      StepThreshold(dynamic_cast<ThrDlg&>(frame), target);
    });
    dialog.MenuCommand(kThreshold);
    if (dialog.ThresholdDialog().Thresh() != target) {
      platform.Abandon(1, "internal error: the threshold could not be set");
    }
  }
  // A text list has no removal preferences command (the review dialog offers it at the first
  // pair); the mode is set where that dialog keeps it.
  dialog.DupPrefDialog().SetMode(options.keep);
}

bool BatchSession::Search(KormidexDlg& dialog) {
  bool enabledBefore[kResultFiles];
  for (int k = 0; k < kResultFiles; ++k) enabledBefore[k] = (dialog.*resultFiles[k].enabled)();
  platform.Progress().Watch(&dialog);
  dialog.Click(kBeginButton);
  platform.Progress().Watch(nullptr);
  platform.Progress().Clear();
  if (!platform.SummaryShown()) return false;
  // A result file that could not be opened at the start of the run was disabled (and reported)
  // by the program; the run went on without it.
  for (int k = 0; k < kResultFiles; ++k) {
    if (enabledBefore[k] && !(dialog.*resultFiles[k].enabled)()) return false;
  }
  return true;
}
