#pragma once

#include <string>

#include "kit/form_dialog.h"

class ExclusionList;
namespace kit {
class ComboBox;
}

// The exclusion words dialog (template 116): shows the exclusion word list in its sorted list
// control and edits it: Add, Delete, Undo, Save and Close. The list itself is the engine's
// ExclusionList, owned by the main dialog; it is loaded from KORMIDEX.EXW in the current
// directory when the dialog is made, and written back to that same file only on request; the
// caption names it. The file format is settings/exclusion_file.h's.
class ExcludeDlg : public kit::FormDialog {
 public:
  // Builds the dialog hidden and loads the list.
  ExcludeDlg(kit::Window* parent, ExclusionList& words);

  // Add, Delete, Save, Undo and Close; 0 for every command, handled or not.
  int Command(int id) override;
  // Escape or the window frame's close: the same as the Close button, so that unsaved edits are
  // offered for saving however the dialog is left.
  void CloseRequested() override;

  // 1 when the word is in the list (ExclusionList::Contains).
  int InExList(const std::string& word) const;
  void ExcSave();

  bool ListChanged() const { return listChanged != 0; }
  // The file the list was loaded from and is saved to.
  const std::string& FilePath() const { return filePath; }
  kit::ComboBox& List() { return *list; }

 private:
  void Load();
  void Add();
  void Delete();
  void Undo();
  void Close();

  ExclusionList& words;
  std::string filePath;
  kit::ComboBox* list = nullptr;
  int listChanged = 0;
};
