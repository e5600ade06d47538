// The main dialog's pair of field dialogs for a dBase input: the field dialog and the sort-order
// dialog, made for the fields of the table just opened. Showing them, and what the selection
// then does to the input, belong to the input's selection workflow.

#include <memory>

#include "ui/field_dlg.h"
#include "ui/field_order_dlg.h"
#include "ui/kormidex_dlg.h"

void KormidexDlg::MakeFieldDialogs(const std::vector<std::string>& fieldNames) {
  fieldDialog.reset();
  fieldDialog = std::make_unique<FieldDlg>(this, fieldNames);
  if (!selectedFieldNames.empty()) fieldDialog->CheckOff(selectedFieldNames, fieldNames);
  fieldOrderDialog.reset();
  fieldOrderDialog = std::make_unique<FieldOrderDlg>(this, fieldNames);
  if (!sortFieldNames.empty()) fieldOrderDialog->CheckSort(sortFieldNames, fieldNames);
}
