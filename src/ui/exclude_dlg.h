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
// directory when the dialog is made and written back only on request. The file format is
// settings/exclusion_file.h's.
class ExcludeDlg : public kit::FormDialog {
 public:
  static constexpr int kTemplateId = 116;
  static constexpr int kWordList = 130;
  static constexpr int kAdd = 118;
  static constexpr int kDelete = 119;
  static constexpr int kSave = 117;
  static constexpr int kUndo = 131;
  static constexpr int kClose = 129;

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
  kit::ComboBox& List() { return *list; }

 private:
  void Load();
  void Add();
  void Delete();
  void Undo();
  void Close();

  ExclusionList& words;
  kit::ComboBox* list = nullptr;
  int listChanged = 0;
};
