// Opening the input: forgets the previous input, asks for a file when needed, tells a dBase
// table from a text address file by its first byte alone, sets the menus, the output format
// and the automatic result names to match, and has the addresses counted (text_input.cpp).
// A text file becomes the window's text source; a table is opened as a DbFile, its fields
// offered in the field dialogs, and becomes the window's table source.

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "kit/edit_box.h"
#include "kit/menu.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/file_names.h"
#include "sources/db_file.h"
#include "sources/db_file_layout.h"
#include "sources/dbf_address_source.h"
#include "sources/lookup_index.h"
#include "sources/table_opening.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"
#include "ui/dup_dlg.h"
#include "ui/field_dlg.h"
#include "ui/field_order_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/xr_long_ctr.h"

namespace {

// Menu commands whose state follows the kind of input.
constexpr int kTextFileTypeItem = main_ids::kFileType;
constexpr int kDbaseOptionItems[] = {main_ids::kDbfDeletion, main_ids::kDbfFields,
                                     main_ids::kSortOrder, main_ids::kRemovalPreferences};
constexpr int kDbaseOutputItem = main_ids::kDbfOutput;

}  // namespace

void KormidexDlg::DoInFile(int force) {
  ForgetInput();
  if ((force == 1 || inputFileName.empty()) && !AskForInputFile()) return;
  if (!InputIsARegularFile()) return;
  inputNameText->SetText(inputFileName);
  CheckFileNames();

  if (TableKindOfFile(inputFileName) != DbTableKind::kNotATable) {
    inputReady = 1;
    SetUpForTable();
    WantsOutLogDisp();
    OpenTable();
    return;
  }

  std::unique_ptr<TextReader> reader = TextReader::Open(inputFileName);
  if (!reader) {
    kit::ThePlatform().MessageBox(res::String(res::kStrCannotOpenInput),
                                  res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                  kit::Icon::Exclamation);
    inputNameText->SetText("");
    inputFileName.clear();
    inputReady = 0;
    return;
  }
  inputReady = 1;
  textInput = std::make_unique<TextAddressSource>(std::move(reader));
  SetUpForText();
  WantsOutLogDisp();
  if (force == 1) AskForLayout();
  EnableDbaseItems(false);
  CountAddresses();
}

bool KormidexDlg::OpenTable() {
  dbFile = std::make_unique<DbFile>(inputFileName);
  if (const std::string refusal = TableRefusal(*dbFile, inputFileName); !refusal.empty()) {
    kit::ThePlatform().MessageBox(refusal, res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                  kit::Icon::Exclamation);
    dbFile.reset();
    ForgetInputName();
    return false;
  }
  if (dbFile->MissingRecords() > 0) {
    char line[200];
    std::snprintf(line, sizeof line, res::String(res::kStrTableRecordsMissing).c_str(),
                  static_cast<long long>(dbFile->HeaderRecordCount()),
                  static_cast<long long>(dbFile->GetNumRecs()),
                  static_cast<long long>(dbFile->MissingRecords()));
    kit::ThePlatform().MessageBox(line, res::String(res::kStrCaptionWarning), kit::Buttons::Ok,
                                  kit::Icon::Exclamation);
  }
  tableInput = std::make_unique<DbfAddressSource>(*dbFile);
  sortIndex = std::make_unique<LookupIndex>();
  tableInput->SetSortIndex(sortIndex.get());
  int fieldCount = 0;
  std::vector<std::string> names;
  tableInput->GetColInfo(&fieldCount, &names);
  MakeFieldDialogs(names);
  EnableDbaseItems(true);
  DoSelects(1, 1);
  tableInput->DbfCountAdrs();
  addressCount = tableInput->AddressCount();
  totalCounter->DoCt(addressCount);
  if (addressCount < 2) {
    kit::ThePlatform().MessageBox(res::String(res::kStrTooFewAddresses),
                                  res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                  kit::Icon::Exclamation);
    tableInput.reset();
    sortIndex.reset();
    dbFile.reset();
    ForgetInputName();
    return false;
  }
  return true;
}

void KormidexDlg::DoSelects(int showDialogs, int doSort) {
  if (!dbFile || dbFile->GetNumRecs() < 2 || !fieldDialog || !fieldOrderDialog) return;
  if (showDialogs) {
    fieldDialog->RunUntilAFieldIsChecked();
    fieldOrderDialog->Show();
    fieldOrderDialog->RunModal();
  }
  if (doSort) SortTable();
  Repaint();
}

void KormidexDlg::ForgetInput() {
  addressCount = 0;
  garbageCount = 0;
  ClearDisplay();
  EnableDbaseItems(false);
  GetMenu()->Gray(kTextFileTypeItem);
  GetMenu()->Draw();
  fileTypeDialog->dbfInput = 0;
  Repaint();
  textInput.reset();
  CloseResultTables();
  tableInput.reset();
  sortIndex.reset();
  dbFile.reset();
}

bool KormidexDlg::AskForInputFile() {
  // The form starts on every kind of list the program reads, so that a text list shows too.
  constexpr const char* kAddressLists = "*.txt;*.csv;*.tsv;*.dbf";
  const kit::OpenFileRequest request{
      res::String(res::kStrCaptionSelectInput),
      kAddressLists,
      {{"Address lists", kAddressLists},
       {"dBase (*.dbf)", "*.dbf"},
       {"Text", "*.txt;*.csv;*.tsv;*.asc"},
       {"All (*.*)", "*.*"}},
  };
  const std::optional<std::string> chosen = kit::ThePlatform().OpenFileForm(request);
  if (!chosen || chosen->empty()) {
    ForgetInputName();
    return false;
  }
  inputFileName = *chosen;
  // The form has made the chosen file's folder the current directory.
  SetDefaultResultNames(CurrentFolder());
  return true;
}

bool KormidexDlg::InputIsARegularFile() {
  struct stat info {};
  // A name that leads nowhere, or to a folder, is left to the opening, which has its own
  // message for it.
  if (::stat(inputFileName.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
    return true;
  }
  kit::ThePlatform().MessageBox(inputFileName + res::String(res::kStrNotARegularFile),
                                res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                kit::Icon::Exclamation);
  ForgetInputName();
  return false;
}

// A name the user chose stays; only the automatic ones follow the input's folder.
void KormidexDlg::SetDefaultResultNames(const std::string& folder) {
  if (output.nameIsDefault) output.name = NameInFolder(folder, "KORMIDEX.OUT");
  if (log.nameIsDefault) log.name = NameInFolder(folder, "KORMIDEX.LOG");
  if (dups.nameIsDefault) dups.name = NameInFolder(folder, "KORMIDEX.DUP");
}

void KormidexDlg::ForgetInputName() {
  inputFileName.clear();
  inputReady = 0;
  inputNameText->SetText("");
  fileTypeDialog->dbfInput = 0;
  EnableDbaseItems(false);
  GetMenu()->Gray(kTextFileTypeItem);
  GetMenu()->Draw();
}

void KormidexDlg::SetUpForTable() {
  fileTypeDialog->dbfInput = 1;
  fileTypeDialog->SetSizeStatus(ST_DBF);
  GetMenu()->Gray(kTextFileTypeItem);
  SetOutputMode(FM_DBF);
  GetMenu()->Enable(kDbaseOutputItem);
  GetMenu()->Draw();
  if (output.nameIsDefault) output.enabled = 0;
  dupDialog->ShowViewBox(1);
}

void KormidexDlg::SetUpForText() {
  fileTypeDialog->dbfInput = 0;
  GetMenu()->Enable(kTextFileTypeItem);
  output.enabled = 1;
  SetOutputMode(FM_ASCII);
  GetMenu()->Gray(kDbaseOutputItem);
  GetMenu()->Draw();
  dupDialog->ShowViewBox(0);
}

// The user states the layout before the count; closing the dialog here must not re-open the
// file, which is about to be counted anyway.
void KormidexDlg::AskForLayout() {
  const int savedReopen = fileTypeDialog->reopenOnClose;
  fileTypeDialog->reopenOnClose = 0;
  fileTypeDialog->Show();
  fileTypeDialog->RunModal();
  fileTypeDialog->reopenOnClose = savedReopen;
}

void KormidexDlg::EnableDbaseItems(bool enable) {
  for (int item : kDbaseOptionItems) GetMenu()->Enable(item, enable);
  GetMenu()->Draw();
}
