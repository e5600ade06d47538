#pragma once

#include <functional>

#include "engine/option_kinds.h"
#include "engine/run_options.h"
#include "kit/form_dialog.h"

class XrIntEdit;

// The file-type dialog (template 771): edits the run options' kind of input: the layout of a
// text input (addresses separated by a blank line, or a constant number of lines each) and that
// number of lines. It starts at the dBase kind, which no layout button shows, until an input
// says what it is; shown for a text input without a stored layout it offers the variable one. It
// refuses to close on the constant layout without a line count of 1 or more. Closing it with
// reopenOnClose set calls `reopen`, with which the main dialog opens and counts the input again;
// without it (tests of the dialog alone) closing re-opens nothing.
class SizDlg : public kit::FormDialog {
 public:
  SizDlg(kit::Window* parent, RunOptions& options, std::function<void()> reopen = nullptr);

  int Command(int id) override;
  // Shows or hides the dialog, then applies the layout of sizeStatus again.
  void Show(bool show = true) override;

  SizeStatusType SizeStatus() const { return options.layout; }
  // 1 and 2 apply their layout; 3 (a dBase table) is only stored.
  void SetSizeStatus(SizeStatusType status);
  int AdrSize() const { return options.linesPerAddress; }
  void SetAdrSize(int lines);

  // The CSV kind: the list is read as a CSV list whatever its name. Choosing a layout button
  // clears it.
  bool CsvList() const { return csvList; }
  void SetCsvList(bool csv);

  int reopenOnClose = 1;
  int dbfInput = 1;

 private:
  void ApplyVariableLayout();
  void ApplyConstantLayout();
  void Close();

  RunOptions& options;
  std::function<void()> reopen;
  XrIntEdit* linesField = nullptr;
  bool csvList = false;
};
