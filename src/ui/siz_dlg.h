#pragma once

#include "engine/option_kinds.h"
#include "kit/form_dialog.h"

class KormidexDlg;
class XrIntEdit;

// The file-type dialog (template 771): holds the layout of a text input (addresses separated
// by a blank line, or a constant number of lines each) and that number of lines. It refuses to
// close on the constant layout without a line count of 1 or more. Closing it with reopenOnClose
// set has the main dialog open and count the input again (ResetInFile); opening and counting
// are the main dialog's. The main dialog may be null, for tests of the dialog alone: closing
// then re-opens nothing.
class SizDlg : public kit::FormDialog {
 public:
  explicit SizDlg(KormidexDlg* mainDialog);

  int Command(int id) override;
  // Shows or hides the dialog, then applies the layout of sizeStatus again.
  void Show(bool show = true) override;

  SizeStatusType SizeStatus() const { return sizeStatus; }
  // 1 and 2 apply their layout; 3 (a dBase table) is only stored.
  void SetSizeStatus(SizeStatusType status);
  int AdrSize() const { return addressLines; }
  void SetAdrSize(int lines);

  int reopenOnClose = 1;
  int dbfInput = 1;

 private:
  void ApplyVariableLayout();
  void ApplyConstantLayout();
  void Close();

  KormidexDlg* mainDialog;
  XrIntEdit* linesField = nullptr;
  SizeStatusType sizeStatus = ST_DBF;
  int addressLines = 0;
};
