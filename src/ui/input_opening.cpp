// Opening the input: forgets the previous input, asks for a file when needed, tells a dBase
// table from a text address file by its first byte alone, sets the menus, the output format
// and the automatic result names to match, and has the addresses counted (text_input.cpp).
// The opening itself is the sources' OpenedInput, shared with the batch; the window adds its
// dialogs: a table's fields are offered in the field dialogs and its sort order asked for.

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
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
#include "sources/dbf_address_source.h"
#include "sources/opened_input.h"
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
                                     main_ids::kSortOrder};
// Automatic removal keeps the higher or lower record number, which a text list's addresses
// have as well as a table's records: the preference is offered for every input.
// A preview searches any input as a run does.
constexpr int kAnyInputItems[] = {main_ids::kRemovalPreferences, main_ids::kPreviewMatches};
constexpr int kDbaseOutputItem = main_ids::kDbfOutput;

void EnableAnyInputItems(kit::Menu& menu, bool enable) {
  for (int item : kAnyInputItems) menu.Enable(item, enable);
}

}  // namespace

void KormidexDlg::DoInFile(NamePrompt prompt) {
  ForgetInput();
  const bool ask = prompt == NamePrompt::kAskForName;
  const bool asked = ask || inputFileName.empty();
  if (asked && !AskForInputFile()) return;
  // A list chosen as CSV in the file-type dialog stays one until another list is opened.
  if (asked) fileTypeDialog->SetCsvList(false);
  if (!InputIsARegularFile()) return;
  inputNameText->SetText(inputFileName);
  CheckFileNames();

  if (OpenedInput::FormOf(inputFileName) == InputForm::kTable) {
    inputReady = 1;
    SetUpForTable();
    WantsOutLogDisp();
    OpenTable();
    return;
  }
  if (OpenedInput::FormOf(inputFileName) == InputForm::kCsv || fileTypeDialog->CsvList()) {
    OpenCsvList();
    return;
  }

  UseListExtension("");
  openedInput = std::make_unique<OpenedInput>(inputFileName, InputForm::kText);
  if (!openedInput->Opened()) {
    ShowInputMessages();
    openedInput.reset();
    inputNameText->SetText("");
    inputFileName.clear();
    inputReady = 0;
    return;
  }
  inputReady = 1;
  SetUpForText();
  WantsOutLogDisp();
  if (ask) AskForLayout();
  EnableDbaseItems(false);
  if (fileTypeDialog->CsvList()) {
    OpenCsvList();
    return;
  }
  CountAddresses();
}

bool KormidexDlg::OpenTable() {
  openedInput = std::make_unique<OpenedInput>(inputFileName, InputForm::kTable);
  ShowInputMessages();
  if (!openedInput->Opened()) {
    openedInput.reset();
    ForgetInputName();
    return false;
  }
  int fieldCount = 0;
  std::vector<std::string> names;
  TableInput()->GetColInfo(&fieldCount, &names);
  MakeFieldDialogs(names);
  EnableDbaseItems(true);
  DoSelects(SelectionDialogs::kShow, SortAfter::kYes);
  openedInput->SetWordAlphabet(matching.rules.alphabet);
  const CountOutcome counted = openedInput->Count(SizeStatusType::ST_DBF, 0, nullptr);
  addressCount = openedInput->Source().AddressCount();
  totalCounter->DoCt(addressCount);
  ShowInputMessages();
  if (counted != CountOutcome::kCounted) {
    openedInput.reset();
    ForgetInputName();
    return false;
  }
  return true;
}

void KormidexDlg::ShowInputMessages() {
  for (const InputMessage& message : openedInput->TakeMessages()) {
    const kit::Icon icon =
        message.kind == InputMessageKind::kNotice ? kit::Icon::Information : kit::Icon::Exclamation;
    platform.MessageBox(message.text, message.caption, kit::Buttons::Ok, icon);
  }
}

TextAddressSource* KormidexDlg::TextInput() const {
  return openedInput ? openedInput->Text() : nullptr;
}

DbFile* KormidexDlg::InputTable() const { return openedInput ? openedInput->Table() : nullptr; }

DbfAddressSource* KormidexDlg::TableInput() const {
  return openedInput ? openedInput->TableSource() : nullptr;
}

const LookupIndex* KormidexDlg::SortIndex() const {
  return openedInput ? openedInput->SortIndex() : nullptr;
}

void KormidexDlg::DoSelects(SelectionDialogs dialogs, SortAfter sort) {
  if (!InputTable() || InputTable()->GetNumRecs() < 2 || !fieldDialog || !fieldOrderDialog) return;
  if (dialogs == SelectionDialogs::kShow) {
    fieldDialog->RunUntilAFieldIsChecked();
    fieldOrderDialog->Show();
    fieldOrderDialog->RunModal();
  }
  if (sort == SortAfter::kYes) SortTable();
  Repaint();
}

void KormidexDlg::ForgetInput() {
  addressCount = 0;
  garbageCount = 0;
  ClearDisplay();
  EnableDbaseItems(false);
  GetMenu()->Gray(kTextFileTypeItem);
  EnableAnyInputItems(*GetMenu(), false);
  GetMenu()->Draw();
  fileTypeDialog->dbfInput = 0;
  Repaint();
  CloseResultTables();
  openedInput.reset();
  NameResultsForTheirForm();
}

bool KormidexDlg::AskForInputFile() {
  // The form starts on every kind of list the program reads, so that a text list shows too.
  constexpr const char* kAddressLists = "*.txt;*.csv;*.tsv;*.dbf";
  const kit::OpenFileRequest request{
      res::String(res::kStrCaptionSelectInput),
      kAddressLists,
      {{"Address lists", kAddressLists},
       {"dBase (*.dbf)", "*.dbf"},
       {"CSV (*.csv;*.tsv)", "*.csv;*.tsv"},
       {"Text", "*.txt;*.asc"},
       {"All (*.*)", "*.*"}},
  };
  const std::optional<std::string> chosen = platform.OpenFileForm(request);
  if (!chosen || chosen->empty()) {
    ForgetInputName();
    return false;
  }
  inputFileName = *chosen;
  // The form has made the chosen file's folder the current directory.
  results.NameInFolder(CurrentFolder());
  return true;
}

bool KormidexDlg::InputIsARegularFile() {
  struct stat info {};
  // A name that leads nowhere, or to a folder, is left to the opening, which has its own
  // message for it.
  if (::stat(inputFileName.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
    return true;
  }
  platform.MessageBox(inputFileName + res::String(res::kStrNotARegularFile),
                      res::String(res::kStrCaptionError), kit::Buttons::Ok, kit::Icon::Exclamation);
  ForgetInputName();
  return false;
}

void KormidexDlg::ForgetInputName() {
  inputFileName.clear();
  inputReady = 0;
  inputNameText->SetText("");
  fileTypeDialog->dbfInput = 0;
  NameResultsForTheirForm();
  EnableDbaseItems(false);
  GetMenu()->Gray(kTextFileTypeItem);
  EnableAnyInputItems(*GetMenu(), false);
  GetMenu()->Draw();
}

void KormidexDlg::SetUpForTable() {
  UseListExtension("");
  fileTypeDialog->dbfInput = 1;
  fileTypeDialog->SetSizeStatus(SizeStatusType::ST_DBF);
  GetMenu()->Gray(kTextFileTypeItem);
  EnableAnyInputItems(*GetMenu(), true);
  SetOutputMode(FileMode::FM_DBF);
  GetMenu()->Enable(kDbaseOutputItem);
  GetMenu()->Draw();
  if (output.nameIsDefault) output.enabled = 0;
  dupDialog->ShowViewBox(Visibility::kShown);
}

void KormidexDlg::SetUpForText() {
  fileTypeDialog->dbfInput = 0;
  GetMenu()->Enable(kTextFileTypeItem);
  EnableAnyInputItems(*GetMenu(), true);
  output.enabled = 1;
  SetOutputMode(FileMode::FM_ASCII);
  GetMenu()->Gray(kDbaseOutputItem);
  GetMenu()->Draw();
  dupDialog->ShowViewBox(Visibility::kHidden);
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
