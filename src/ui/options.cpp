// The main dialog's options operations: the options file at start-up, on exit and on command,
// the named options files, the defaults, the save-on-exit mark and the output format. The
// options themselves live in the dialogs that edit them; this file only moves them between
// those dialogs and the file (whose byte layout is OptionsFileReader's and OptionsFileWriter's).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/menu.h"
#include "kit/platform.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "settings/options_file.h"
#include "settings/stored_options.h"
#include "ui/db_opt_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/field_dlg.h"
#include "ui/field_order_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/thr_dlg.h"
#include "ui/xr_file_save_as_form.h"

using namespace main_ids;

namespace {

const std::vector<kit::FileFilter>& ConfigFilters() {
  static const std::vector<kit::FileFilter> filters{{"Config (*.cfg)", "*.cfg"}};
  return filters;
}

// The startup file, with one separator also when the start directory is the root.
std::string StartupOptionsPath(const std::string& startDirectory) {
  if (!startDirectory.empty() && startDirectory.back() == '/')
    return startDirectory + kOptionsFileName;
  return startDirectory + "/" + kOptionsFileName;
}

// How the window shows each fixed number the file held, in file order: the kind of input is
// set before the lines per address. A number out of range has been read as its option's
// default, so the window neither uses nor saves it again.
using ShowStored = void (*)(KormidexDlg&, const StoredOptions&);
const ShowStored kShowStored[kStoredNumbers] = {
    [](KormidexDlg& d, const StoredOptions& o) { d.ThresholdDialog().SetThresh(o.run.threshold); },
    [](KormidexDlg& d, const StoredOptions& o) { d.FileTypeDialog().SetSizeStatus(o.run.layout); },
    [](KormidexDlg& d, const StoredOptions& o) {
      d.FileTypeDialog().SetAdrSize(o.run.linesPerAddress);
    },
    [](KormidexDlg& d, const StoredOptions& o) { d.DupPrefDialog().SetMode(o.run.removalMode); },
    [](KormidexDlg& d, const StoredOptions& o) { d.DbOptionsDialog().SetWantsDel(o.wantsDel); },
    [](KormidexDlg& d, const StoredOptions& o) { d.DbOptionsDialog().SetAllowDel(o.allowDel); },
    [](KormidexDlg& d, const StoredOptions& o) { d.DbOptionsDialog().SetAllowUndel(o.allowUndel); },
    // Any non-zero value means on, so a stored flag sets the mark rather than toggling it.
    [](KormidexDlg& d, const StoredOptions& o) {
      if ((o.saveOnExit != 0) != d.SaveOptionsOnExit()) d.ReverseSaveOnExit();
    },
};

// The file holds a part's entries in box order; the list keeps them the other way round, as
// inserting each at the head of the list always has.
std::vector<std::string> Reversed(std::vector<std::string> entries) {
  return {entries.rbegin(), entries.rend()};
}

}  // namespace

void KormidexDlg::ReadOpts() { ReadOpts(StartupOptionsPath(startDirectory).c_str()); }

void KormidexDlg::WriteOpts() { WriteOpts(StartupOptionsPath(startDirectory).c_str()); }

StoredOptions KormidexDlg::CurrentStoredOptions() const {
  StoredOptions stored;
  stored.run = runOptions;
  stored.wantsDel = dbOptionsDialog->WantsDel();
  stored.allowDel = dbOptionsDialog->AllowDel();
  stored.allowUndel = dbOptionsDialog->AllowUndel();
  stored.saveOnExit = saveOptionsOnExit ? 1 : 0;
  return stored;
}

// A file that ends inside the fixed part leaves every option it does not hold as it was.
void KormidexDlg::ReadOpts(const char* name) {
  if (!name) return;
  ReadRules(name);
  StoredOptions stored = CurrentStoredOptions();
  std::vector<OutOfRangeNumber> outOfRange;
  const std::optional<int> held = ReadStoredOptions(name, stored, &outOfRange);
  if (!held) {
    DefaultOpts();
    return;
  }
  for (int k = 0; k < *held; ++k) kShowStored[k](*this, stored);
  if (!outOfRange.empty()) {
    platform.MessageBox(OutOfRangeWarning(name, outOfRange), res::String(res::kStrCaptionWarning),
                        kit::Buttons::Ok, kit::Icon::Exclamation);
  }
  selectedFieldNames = Reversed(stored.selectedFields);
  if (!selectedFieldNames.empty()) ShowLoadedFieldSelection();
  // The input is not sorted again here, whatever sort fields were loaded.
  sortFieldNames = Reversed(stored.sortFields);
  if (!sortFieldNames.empty()) ShowLoadedSortOrder();
}

// A file that could be created but not written whole is no more use than none.
void KormidexDlg::WriteOpts(const char* name) {
  if (!name) return;
  std::vector<std::string> fields, sorts;
  const bool hasFields = CheckedFieldLabels(fields);
  const bool hasSorts = CheckedSortLabels(sorts);
  if (!WriteStoredOptions(name, CurrentStoredOptions(), hasFields ? &fields : nullptr,
                          hasSorts ? &sorts : nullptr) ||
      !WriteRules(name)) {
    CannotWriteOptions();
  }
}

void KormidexDlg::CannotWriteOptions() {
  platform.MessageBox(res::String(res::kStrCannotOpenOptionsFile),
                      res::String(res::kStrCaptionError), kit::Buttons::Ok, kit::Icon::Warning);
}

void KormidexDlg::WriteOptsFile() {
  XrFileSaveAsForm form(res::String(res::kStrCaptionSaveOptions), std::string(kOptionsFileName),
                        ConfigFilters());
  if (form.Completed()) WriteOpts(form.Name().c_str());
}

void KormidexDlg::ReadOptsFile() {
  const kit::OpenFileRequest request{res::String(res::kStrCaptionLoadOptions), kOptionsFileName,
                                     ConfigFilters()};
  const std::optional<std::string> chosen = platform.OpenFileForm(request);
  if (chosen && !chosen->empty()) ReadOpts(chosen->c_str());
}

// The input kind, the lines per address, the output format and the field lists stay.
void KormidexDlg::DefaultOpts() {
  thresholdDialog->SetThresh(DefaultThreshold(matching.rules));
  dupPrefDialog->SetMode(DupPrefMode::DP_MANUAL);
  dbOptionsDialog->SetWantsDel(0);
  dbOptionsDialog->SetAllowDel(0);
  dbOptionsDialog->SetAllowUndel(0);
  saveOptionsOnExit = 0;
  ReverseSaveOnExit();
}

void KormidexDlg::ReverseSaveOnExit() {
  GetMenu()->Check(kSaveOnExit, saveOptionsOnExit == 0);
  saveOptionsOnExit = !saveOptionsOnExit;
  GetMenu()->Draw();
}

void KormidexDlg::SetOutputMode(FileMode mode) {
  if (mode == FileMode::FM_ASCII || mode == FileMode::FM_DBF) {
    outputMode = mode;
    GetMenu()->Check(kAsciiOutput, mode == FileMode::FM_ASCII);
    GetMenu()->Check(kDbfOutput, mode == FileMode::FM_DBF);
    GetMenu()->Draw();
  }
  // The next run opens the result files again, in the format now chosen.
  CloseResultStream(ResultKind::kOutput);
  CloseResultStream(ResultKind::kDups);
  CloseResultTables();
  NameResultsForTheirForm();
}

// The field and sort-order dialogs are created when a dBase input is opened; until then the file
// has no field parts and the lists read wait in selectedFieldNames and sortFieldNames. Both parts
// are the labels of the checked boxes, in box order: field names, or ranked sort picks.
bool KormidexDlg::CheckedFieldLabels(std::vector<std::string>& labels) const {
  labels.clear();
  if (!fieldDialog) return false;
  labels = fieldDialog->CheckedLabels();
  return true;
}

bool KormidexDlg::CheckedSortLabels(std::vector<std::string>& labels) const {
  labels.clear();
  if (!fieldOrderDialog) return false;
  labels = fieldOrderDialog->CheckedLabels();
  return true;
}

// The loaded names are checked in addition to the boxes already checked; names that are not
// fields of the input are ignored.
void KormidexDlg::ShowLoadedFieldSelection() {
  if (!fieldDialog) return;
  fieldDialog->CheckOff(selectedFieldNames, fieldDialog->FieldNames());
  fieldDialog->Show();
  fieldDialog->RunModal();
}

void KormidexDlg::ShowLoadedSortOrder() {
  if (!fieldOrderDialog) return;
  fieldOrderDialog->CheckSort(sortFieldNames, fieldOrderDialog->FieldNames());
  fieldOrderDialog->Show();
  fieldOrderDialog->RunModal();
}
