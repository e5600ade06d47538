#include "settings/exclude_dlg.h"

#include <algorithm>

#include "engine/words.h"
#include "kit/combo_box.h"
#include "kit/platform.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "settings/exclusion_file.h"
#include "ui/kormidex_dlg.h"

namespace {

constexpr char kAdded = 'a';
constexpr char kDeleted = 'd';

void ShowFileError(int textId) {
  kit::ThePlatform().MessageBox(res::String(textId), res::String(res::kStrCaptionError),
                                kit::Buttons::Ok, kit::Icon::Exclamation);
}

bool UserWantsToSave() {
  kit::Answer answer = kit::ThePlatform().MessageBox(
      res::String(res::kStrSaveExclusionChanges), res::String(res::kStrCaptionSaveChanges),
      kit::Buttons::YesNo, kit::Icon::Question);
  return answer == kit::Answer::Yes;
}

bool BelowNoCase(const std::string& entry, const std::string& word) {
  return kit::CompareNoCase(entry, word) < 0;
}

// A text of blanks only would be an entry that shows as an empty row and excludes no word; the
// dialog treats it as nothing typed. Three or more punctuation marks give such a text, since
// each inner mark becomes a blank.
bool HasNoVisibleByte(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

bool BeginsWithNoCase(const std::string& entry, const std::string& prefix) {
  return entry.size() >= prefix.size() &&
         kit::CompareNoCase(entry.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace

ExcludeDlg::ExcludeDlg(KormidexDlg* mainDialog)
    : kit::FormDialog(mainDialog, res::Dialog(kTemplateId)), mainDialog(mainDialog) {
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
    default: break;
  }
  return 0;
}

void ExcludeDlg::CloseRequested() { Close(); }

// The list is in case-insensitive order, so the entries that begin with the word (case
// ignored) stand together, starting at the lower bound: that entry is the first one a search
// from the top would find. When it is exactly the word, it begins with the word; when it is
// not, the answer is 0 whether it begins with the word or not. One exact comparison therefore
// decides, and no prefix needs to be cut from the entry on this path, which every word of every
// address of a run takes.
int ExcludeDlg::InExList(const std::string& word) const {
  Entries::const_iterator first = LowerBound(word);
  return first != list->Items().end() && *first == word ? 1 : 0;
}

ExcludeDlg::Entries::const_iterator ExcludeDlg::LowerBound(const std::string& word) const {
  const Entries& entries = list->Items();
  return std::lower_bound(entries.begin(), entries.end(), word, BelowNoCase);
}

int ExcludeDlg::FirstWithPrefix(const std::string& word) const {
  Entries::const_iterator first = LowerBound(word);
  if (first == list->Items().end() || !BeginsWithNoCase(*first, word)) return -1;
  return static_cast<int>(first - list->Items().begin());
}

void ExcludeDlg::Load() {
  listChanged = 0;
  ExclusionFileResult result = ReadExclusionFile(kExclusionFileName, [this](const std::string& entry) {
    if (!InExList(entry)) list->Add(entry);
  });
  if (result == ExclusionFileResult::CannotOpen) ShowFileError(res::kStrExclusionOpenError);
  if (result == ExclusionFileResult::Failed) ShowFileError(res::kStrExclusionReadError);
}

void ExcludeDlg::ExcSave() {
  ExclusionFileResult result = WriteExclusionFile(kExclusionFileName, list->Items());
  if (result == ExclusionFileResult::CannotOpen) {
    ShowFileError(res::kStrExclusionOpenError);
    return;
  }
  if (result == ExclusionFileResult::Failed) ShowFileError(res::kStrExclusionWriteError);
  listChanged = 0;
}

// The entry field is not split into words: whatever remains after upper-casing and removing
// punctuation, blanks included, becomes one entry.
void ExcludeDlg::Add() {
  std::string word = RemovePunct(ToUpperAscii(list->Text()));
  if (!HasNoVisibleByte(word) && !InExList(word)) {
    list->Add(word);
    undoWord = word;
    undoKind = kAdded;
    listChanged = 1;
  }
  list->ClearSelection();
  list->SetText("");
}

void ExcludeDlg::Delete() {
  int selected = list->Selection();
  if (selected < 0) return;
  undoWord = list->Item(selected);
  undoKind = kDeleted;
  list->RemoveAt(selected);
  listChanged = 1;
}

// Undo of an addition removes the first entry that begins with the word, case ignored, which is
// the added entry unless one differing from it only in case stands before it.
void ExcludeDlg::Undo() {
  if (undoKind == kAdded) {
    int first = FirstWithPrefix(undoWord);
    if (first >= 0) list->RemoveAt(first);
    undoKind = kDeleted;
  } else if (undoKind == kDeleted) {
    list->Add(undoWord);
    undoKind = kAdded;
  }
  listChanged = 1;
}

// The edits stay in use whatever the answer; only the question of writing them is asked.
void ExcludeDlg::Close() {
  if (listChanged && UserWantsToSave()) ExcSave();
  listChanged = 0;
  Shutdown();
  if (mainDialog) mainDialog->SetFocus();
}
