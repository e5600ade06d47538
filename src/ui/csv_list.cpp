// A CSV list in the window: opened as the third kind of input, its columns offered in the field
// dialog as a table's fields are, the checked ones compared, and its header row at the start of
// the output and dup files. The reading is the sources' (CsvAddressSource).

#include <memory>
#include <string>
#include <vector>

#include "kit/edit_box.h"
#include "kit/menu.h"
#include "resources/ids/main_dialog_ids.h"
#include "results/list_header.h"
#include "results/result_set.h"
#include "sources/csv_address_source.h"
#include "sources/opened_input.h"
#include "ui/field_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/xr_long_ctr.h"

CsvAddressSource* KormidexDlg::CsvInput() const {
  return openedInput ? openedInput->Csv() : nullptr;
}

void KormidexDlg::OpenCsvList() {
  openedInput = std::make_unique<OpenedInput>(inputFileName, InputForm::kCsv);
  ShowInputMessages();
  if (!openedInput->Opened()) {
    openedInput.reset();
    ForgetInputName();
    return;
  }
  inputReady = 1;
  SetUpForText();
  fileTypeDialog->SetCsvList(true);
  UseListExtension(OpenedInput::ResultExtension(inputFileName, InputForm::kCsv));
  // Files opened before the list was known have no header: they are made again at Begin.
  CloseResultStream(ResultKind::kOutput);
  CloseResultStream(ResultKind::kDups);
  WantsOutLogDisp();

  const std::vector<std::string>& columns = CsvInput()->ColumnNames();
  MakeFieldDialogs(columns);
  if (fieldDialog->CheckedCount() == 0) {
    std::vector<std::string> defaults;
    for (const int column : CsvInput()->SelectedColumns()) defaults.push_back(columns[column]);
    fieldDialog->CheckOff(defaults, columns);
  }
  GetMenu()->Enable(main_ids::kDbfFields);
  GetMenu()->Draw();
  fieldDialog->RunUntilAFieldIsChecked();
  CountAddresses();
}

// A file of the automatic name that was open under the other name is closed, so that Begin
// makes the one of the new name.
void KormidexDlg::UseListExtension(const std::string& extension) {
  if (results.ListExtension() == extension) return;
  results.SetListExtension(extension);
  for (const ResultKind kind : {ResultKind::kOutput, ResultKind::kDups}) {
    if (results.File(kind).nameIsDefault) CloseResultStream(kind);
  }
  outputNameText->SetText(output.name);
  dupNameText->SetText(dups.name);
  CheckFileNames();
}

// No box checked leaves the columns as they were.
void KormidexDlg::SelectCheckedColumns() {
  if (fieldDialog) openedInput->SelectFields(fieldDialog->CheckedLabels());
}

void KormidexDlg::WriteOutputListHeader() { WriteListHeader(ResultKind::kOutput); }

void KormidexDlg::WriteDupListHeader() { WriteListHeader(ResultKind::kDups); }

void KormidexDlg::WriteListHeader(ResultKind kind) {
  if (!CsvInput()) return;
  ResultFile& file = results.File(kind);
  std::string header;
  if (!CsvInput()->HeaderBytes(header) || !::WriteListHeader(file, header)) {
    WriteFailed(file.name);
  }
}
