#include "ui/siz_dlg.h"

#include <utility>

#include "kit/platform.h"
#include "kit/toggle_button.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "ui/xr_int_edit.h"

using namespace file_type_ids;

SizDlg::SizDlg(kit::Window* parent, RunOptions& options, std::function<void()> reopen)
    : kit::FormDialog(parent, res::Dialog(kTemplate)), options(options), reopen(std::move(reopen)) {
  options.layout = SizeStatusType::ST_DBF;
  options.linesPerAddress = 0;
  // Both layout buttons start unchecked; the field shows 0, unchanged and greyed.
  linesField = &Attach<XrIntEdit>(kLinesField, &options.linesPerAddress, "###");
  linesField->Disable();
}

int SizDlg::Command(int id) {
  switch (id) {
    case kVariableButton: ApplyVariableLayout(); return 1;
    case kConstantButton: ApplyConstantLayout(); return 1;
    case kCsvButton: SetCsvList(true); return 1;
    case kCloseButton: Close(); return 1;
  }
  return kit::FormDialog::Command(id);
}

void SizDlg::Show(bool show) {
  kit::FormDialog::Show(show);
  // A dialog opened for a text input never shows the dBase kind: anything but the constant
  // layout (a new list, one after a table) is shown, and taken, as the variable one, which
  // needs no line count, so that Enter at once is a good answer.
  if (csvList) {
    SetCsvList(true);
  } else if (options.layout == SizeStatusType::ST_CONST) {
    ApplyConstantLayout();
  } else {
    ApplyVariableLayout();
  }
  Repaint();
}

// A CSV list keeps the variable layout underneath, which needs no line count.
void SizDlg::SetCsvList(bool csv) {
  if (csv) ApplyVariableLayout();
  csvList = csv;
  Get<kit::RadioButton>(kCsvButton).Check(csv);
  if (csv) Get<kit::RadioButton>(kVariableButton).Uncheck();
}

void SizDlg::SetSizeStatus(SizeStatusType status) {
  switch (status) {
    case SizeStatusType::ST_DYNA: ApplyVariableLayout(); return;
    case SizeStatusType::ST_CONST: ApplyConstantLayout(); return;
    default: options.layout = status; return;
  }
}

void SizDlg::SetAdrSize(int lines) {
  options.linesPerAddress = lines;
  // Without this refill, the StoreData in Close would put the field's old text back over the new
  // count.
  linesField->LoadData();
}

void SizDlg::ApplyVariableLayout() {
  linesField->Disable();
  Get<kit::RadioButton>(kVariableButton).Check();
  Get<kit::RadioButton>(kConstantButton).Uncheck();
  options.layout = SizeStatusType::ST_DYNA;
  csvList = false;
  Get<kit::RadioButton>(kCsvButton).Uncheck();
}

void SizDlg::ApplyConstantLayout() {
  options.layout = SizeStatusType::ST_CONST;
  Get<kit::RadioButton>(kConstantButton).Check();
  Get<kit::RadioButton>(kVariableButton).Uncheck();
  csvList = false;
  Get<kit::RadioButton>(kCsvButton).Uncheck();
  linesField->Enable();
  linesField->SetFocus();
}

void SizDlg::Close() {
  linesField->StoreData();
  if (options.layout == SizeStatusType::ST_CONST && options.linesPerAddress < 1) {
    kit::ThePlatform().MessageBox(res::String(res::kStrAddressLengthTooSmall),
                                  res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                  kit::Icon::Exclamation);
    return;
  }
  if (reopenOnClose == 1 && reopen) reopen();
  Shutdown();
}
