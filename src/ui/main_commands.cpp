// The main dialog's command table: every button and menu command reaches its operation here.

#include "kit/platform.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "ui/db_opt_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/exclude_dlg.h"
#include "ui/field_dlg.h"
#include "ui/field_order_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/thr_dlg.h"

using namespace main_ids;

// The dialog is held by the caller and is not rebuilt here, so a second opening starts from the
// state the first one left. The main window is repainted after the modal loop has ended.
void KormidexDlg::RunOptionDialog(kit::DialogFrame& dialog) {
  dialog.Show();
  dialog.RunModal();
  Repaint();
}

// The flag is flipped first because WantsOutLogDisp acts on it: a file switched off has its stream
// closed and dropped, one switched on gets its name shown again. No file is opened here.
// CheckFileNames comes last and can switch the file straight off again if its name clashes.
void KormidexDlg::ToggleResultFile(ResultFile& file) {
  file.enabled = !file.enabled;
  WantsOutLogDisp();
  CheckFileNames();
}

// The result is 0 for handled and unknown ids alike, so a caller cannot tell from it whether the
// command did anything.
int KormidexDlg::Command(int id) {
  switch (id) {
    case kOpenButton:
    case kOpenMenu: DoInFile(NamePrompt::kAskForName); break;
    case kExitButton:
    case kExitMenu: ExitSequence(); break;
    case kBeginButton:
    case kBeginMenu: FindDups(); break;
    case kInterruptButton: InterruptPressed(); break;
    case kOutputChange:
    case kOutputMenu:
      // The mark is cleared before the prompt, so it stays cleared even when the user cancels and
      // the file is disabled.
      output.nameIsDefault = 0;
      DoOutFile(NamePrompt::kAskForName);
      break;
    case kLogChange:
    case kLogMenu:
      log.nameIsDefault = 0;
      DoLogFile(NamePrompt::kAskForName);
      break;
    case kDupChange:
    case kDupMenu:
      dups.nameIsDefault = 0;
      DoDupFile(NamePrompt::kAskForName);
      break;
    case kEnableOutput: ToggleResultFile(output); break;
    case kEnableLog: ToggleResultFile(log); break;
    case kEnableDup: ToggleResultFile(dups); break;
    case kExclusionWords: RunOptionDialog(*exclusionDialog); break;
    case kThreshold: RunOptionDialog(*thresholdDialog); break;
    case kFileType:
      fileTypeDialog->reopenOnClose = 1;
      fileTypeDialog->Show();
      fileTypeDialog->RunModal();
      break;
    case kDbfDeletion:
      dbOptionsDialog->Show();
      dbOptionsDialog->RunModal();
      break;
    case kDbfFields:
      // Without a dBase input there is no field dialog, and the command does nothing.
      if (fieldDialog) {
        fieldDialog->RunUntilAFieldIsChecked();
      }
      break;
    case kSortOrder:
      if (fieldOrderDialog) {
        fieldOrderDialog->Show();
        fieldOrderDialog->RunModal();
        // This runs however the dialog was closed, since the outcome of its loop is not examined.
        DoSelects(SelectionDialogs::kSkip, SortAfter::kYes);
      }
      break;
    case kRemovalPreferences: {
      // The mode is read before Show and set back after it, so a change made by this first Show
      // does not last. RunOptionDialog then shows the dialog once more and runs it.
      const DupPrefMode mode = dupPrefDialog->GetMode();
      dupPrefDialog->Show();
      dupPrefDialog->SetMode(mode);
      Repaint();
      RunOptionDialog(*dupPrefDialog);
      break;
    }
    case kSaveStartupOptions: WriteOpts(); break;
    case kSaveNamedOptions: WriteOptsFile(); break;
    case kLoadNamedOptions: ReadOptsFile(); break;
    case kResetOptions:
      if (platform.MessageBox(res::String(res::kStrResetOptionsQuestion),
                              res::String(res::kStrCaptionResetOptions), kit::Buttons::YesNo,
                              kit::Icon::Question) == kit::Answer::Yes) {
        // Nothing is written to the options file here. Save-on-exit ends up on, because
        // DefaultOpts zeroes the mark and then reverses it.
        DefaultOpts();
      }
      break;
    case kSaveOnExit: ReverseSaveOnExit(); break;
    case kWholeList: ToggleWholeList(); break;
    case kMatchingRules: EditMatchingRules(); break;
    case kPreviewMatches: PreviewMatches(); break;
    // Choosing the format already in force still closes the open output and dup streams.
    case kAsciiOutput: SetOutputMode(FileMode::FM_ASCII); break;
    case kDbfOutput: SetOutputMode(FileMode::FM_DBF); break;
    case kViewLog: ShowLog(); break;
    case kAbout: platform.Help("ABOUT.HLP", kit::HelpCommand::Contents); break;
    case kHelp: platform.Help("KORMIDEX.HLP", kit::HelpCommand::Contents); break;
    default: break;
  }
  return 0;
}
