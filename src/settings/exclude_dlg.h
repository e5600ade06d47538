#pragma once

#include <string>
#include <vector>

#include "kit/form_dialog.h"

class KormidexDlg;
namespace kit {
class ComboBox;
}

// The exclusion words dialog (template 116) and the exclusion word list it holds: common words
// that never count as matching words. The list lives in the dialog's sorted list control, is
// loaded from KORMIDEX.EXW in the current directory when the dialog is made, and is written
// back only on request. Showing the dialog and repainting the main window afterwards are left
// to the main dialog; the file format itself is handled by exclusion_file.h.
class ExcludeDlg : public kit::FormDialog {
 public:
  static constexpr int kTemplateId = 116;
  static constexpr int kWordList = 130;
  static constexpr int kAdd = 118;
  static constexpr int kDelete = 119;
  static constexpr int kSave = 117;
  static constexpr int kUndo = 131;
  static constexpr int kClose = 129;

  // Builds the dialog hidden and loads the list; a null main dialog leaves it without parent.
  explicit ExcludeDlg(KormidexDlg* mainDialog);

  // Add, Delete, Save, Undo and Close; 0 for every command, handled or not.
  int Command(int id) override;
  // Escape or the window frame's close: the same as the Close button, so that unsaved edits are
  // offered for saving however the dialog is left.
  void CloseRequested() override;

  // 1 when the word is in the list: an exact, case-sensitive match of the first entry that
  // begins with the word when case is ignored.
  int InExList(const std::string& word) const;
  void ExcSave();

  bool ListChanged() const { return listChanged != 0; }
  kit::ComboBox& List() { return *list; }

 private:
  using Entries = std::vector<std::string>;

  void Load();
  void Add();
  void Delete();
  void Undo();
  void Close();

  // The first entry, in list order, that is not below `word` when case is ignored.
  Entries::const_iterator LowerBound(const std::string& word) const;
  // The index of the first entry that begins with `word` when case is ignored, or -1.
  int FirstWithPrefix(const std::string& word) const;

  KormidexDlg* mainDialog;
  kit::ComboBox* list = nullptr;
  int listChanged = 0;
  std::string undoWord;
  char undoKind = 0;  // 'a' added, 'd' deleted, 0 nothing yet
};
