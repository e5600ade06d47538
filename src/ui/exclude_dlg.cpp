/*
 * Edits a word list that exists twice: in the shared ExclusionList and in the list control. Each
 * edit changes the ExclusionList first and then repeats the change in the control at the same
 * index, which works only while both hold the same entries in the same order. listChanged records
 * that there are edits to offer for saving; Close asks about them, and the file is written only
 * through ExcSave.
 */
#include "ui/exclude_dlg.h"

#include "engine/exclusion_list.h"
#include "kit/combo_box.h"
#include "kit/platform.h"
#include "resources/ids/exclusion_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/file_names.h"
#include "settings/exclusion_file.h"

using namespace exclusion_ids;

namespace {

void ShowFileError(int textId) {
  kit::ThePlatform().MessageBox(res::String(textId), res::String(res::kStrCaptionError),
                                kit::Buttons::Ok, kit::Icon::Exclamation);
}

bool UserWantsToSave() {
  kit::Answer answer = kit::ThePlatform().MessageBox(res::String(res::kStrSaveExclusionChanges),
                                                     res::String(res::kStrCaptionSaveChanges),
                                                     kit::Buttons::YesNo, kit::Icon::Question);
  // Anything but Yes counts as a refusal.
  return answer == kit::Answer::Yes;
}

}  // namespace

ExcludeDlg::ExcludeDlg(kit::Window* parent, ExclusionList& words)
    : kit::FormDialog(parent, res::Dialog(kTemplate)), words(words) {
  // Must be set before Load, which fills the control.
  list = &Get<kit::ComboBox>(kWordList);
  Load();
}

int ExcludeDlg::Command(int id) {
  switch (id) {
    case kAdd: Add(); break;
    case kDelete: Delete(); break;
    case kSave: ExcSave(); break;
    case kUndo: Undo(); break;
    case kClose: Close(); break;
    // Unlisted commands end here and are not passed to the base dialog.
    default: break;
  }
  return 0;
}

void ExcludeDlg::CloseRequested() { Close(); }

int ExcludeDlg::InExList(const std::string& word) const { return words.Contains(word) ? 1 : 0; }

// The list control shows the entries in the list's own order, which is also the control's.
void ExcludeDlg::Load() {
  listChanged = 0;
  // The list belongs to the folder the program started in: it is saved back there even after
  // opening an input has made another folder current.
  filePath = NameInFolder(CurrentFolder(), kExclusionFileName);
  // Appends to the present caption, so loading a second time would add the path again.
  SetCaption(Caption() + "  (" + filePath + ")");
  const ExclusionFileResult result = LoadExclusionList(filePath, words);
  // Filled whatever the result and before any error message, so that the control mirrors the list
  // from the start.
  list->SetItems(words.Entries());
  if (result == ExclusionFileResult::CannotOpen) ShowFileError(res::kStrExclusionOpenError);
  if (result == ExclusionFileResult::Failed) ShowFileError(res::kStrExclusionReadError);
}

void ExcludeDlg::ExcSave() {
  ExclusionFileResult result = WriteExclusionFile(filePath, words.Entries());
  if (result == ExclusionFileResult::CannotOpen) {
    ShowFileError(res::kStrExclusionOpenError);
    // Leaves listChanged as it was: after a failed Save, Close still offers to save the edits.
    return;
  }
  if (result == ExclusionFileResult::Failed) ShowFileError(res::kStrExclusionWriteError);
  listChanged = 0;
}

void ExcludeDlg::Add() {
  const int index = words.AddWord(list->Text());
  // A negative index means there is no new entry to show. The input is cleared in either case.
  if (index >= 0) {
    // Takes the entry from the list, not from the typed text, so the control shows what is really
    // stored.
    list->Add(words.Entries()[static_cast<std::size_t>(index)]);
    listChanged = 1;
  }
  list->ClearSelection();
  list->SetText("");
}

void ExcludeDlg::Delete() {
  const int selected = list->Selection();
  // Negative when nothing is selected.
  if (selected < 0) return;
  // One index serves both removals, since each side still has the entry at that position when its
  // turn comes.
  words.Remove(selected);
  list->RemoveAt(selected);
  listChanged = 1;
}

void ExcludeDlg::Undo() {
  const ExclusionList::UndoResult undone = words.Undo();
  // For a word taken out, the index is where it stood, and the control still has it there; for one
  // put back, it is where the word now stands in the list.
  if (undone.change == ExclusionList::UndoResult::kTakenOut) list->RemoveAt(undone.index);
  if (undone.change == ExclusionList::UndoResult::kPutBack) {
    list->Add(words.Entries()[static_cast<std::size_t>(undone.index)]);
  }
  listChanged = 1;
}

// The edits stay in use whatever the answer; only the question of writing them is asked.
void ExcludeDlg::Close() {
  if (listChanged && UserWantsToSave()) ExcSave();
  // Cleared after a No as well, so closing the dialog again does not repeat the question for the
  // same edits.
  listChanged = 0;
  Shutdown();
  if (Parent()) Parent()->SetFocus();
}
