// Opening the input: forgets the previous input, asks for a file when needed, tells a dBase
// table from a text address file by its first byte alone, sets the menus, the output format
// and the automatic result names to match, and has the addresses counted (text_input.cpp).
// The opened file becomes the window's text source.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "kit/edit_box.h"
#include "kit/menu.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/file_names.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"
#include "ui/dup_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"

namespace {

// Menu commands whose state follows the kind of input.
constexpr int kTextFileTypeItem = main_ids::kFileType;
constexpr int kDbaseOptionItems[] = {main_ids::kDbfDeletion, main_ids::kDbfFields,
                                     main_ids::kSortOrder, main_ids::kRemovalPreferences};
constexpr int kDbaseOutputItem = main_ids::kDbfOutput;

// The first byte of a dBase III table, without and with a memo file.
constexpr int kDbaseTable = 0x03;
constexpr int kDbaseTableWithMemo = 0x83;

}  // namespace

void KormidexDlg::DoInFile(int force) {
  ForgetInput();
  if ((force == 1 || inputFileName.empty()) && !AskForInputFile()) return;
  inputNameText->SetText(inputFileName);
  CheckFileNames();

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
  reader->Rewind();
  const int firstByte = reader->PeekRawByte();
  textInput = std::make_unique<TextAddressSource>(std::move(reader));
  const bool table = firstByte == kDbaseTable || firstByte == kDbaseTableWithMemo;
  if (table) {
    SetUpForTable();
  } else {
    SetUpForText();
  }
  WantsOutLogDisp();
  if (force == 1 && !table) AskForLayout();

  if (InputKind() == ST_DBF) {
    RefuseTable();
    return;
  }
  EnableDbaseItems(false);
  CountAddresses();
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
}

bool KormidexDlg::AskForInputFile() {
  const kit::OpenFileRequest request{
      res::String(res::kStrCaptionSelectInput),
      "*.dbf",
      {{"dBase (*.dbf)", "*.dbf"}, {"ASCII (*.asc)", "*.asc"}, {"All (*.*)", "*.*"}},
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

void KormidexDlg::RefuseTable() {
  kit::ThePlatform().MessageBox(res::String(res::kStrTableNotSupported),
                                res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                kit::Icon::Exclamation);
  textInput.reset();
  ForgetInputName();
}

void KormidexDlg::EnableDbaseItems(bool enable) {
  for (int item : kDbaseOptionItems) GetMenu()->Enable(item, enable);
  GetMenu()->Draw();
}
