#include "ui/dup_dlg.h"

#include <utility>

#include "kit/push_button.h"
#include "kit/toggle_button.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/resources.h"
#include "ui/dup_pref_dlg.h"
#include "ui/xr_edit_box.h"

using namespace review_ids;

namespace {

constexpr int kDecisionButtons[] = {kKeepFirst,   kKeepSecond,           kKeepBoth,
                                    kKeepNeither, kProcessAutomatically, kInterruptSearch};

constexpr int kViewBox[] = {kFullRecords, kSelectedFields, kViewFrame};

constexpr const char* kDeletedMarker = "        ** DELETED **\r\n\r\n";
constexpr kit::Color kDeletedColor{50, 210, 0};

}  // namespace

DupDlg::DupDlg(kit::Window* parent, DupPrefDlg* preferences, InterruptHandler interrupt)
    : kit::FormDialog(parent, res::Dialog(kTemplate)),
      preferences(preferences),
      interrupt(std::move(interrupt)) {
  // The fields only show what SetAdr1, SetAdr2, SetDupW and the view buttons put into them,
  // so they are bound to nothing that a store step could overwrite.
  address1Box = &Attach<XrEditBox>(kAddress1Field, nullptr, 0);
  address2Box = &Attach<XrEditBox>(kAddress2Field, nullptr, 0);
  wordsBox = &Attach<XrEditBox>(kWordsField, nullptr, 0);
  Get<kit::RadioButton>(kFullRecords).Check();
  Get<kit::RadioButton>(kSelectedFields).Uncheck();
  // Beside the main window, so that its bars and counters stay in sight.
  OpenBesideOwner();
}

int DupDlg::Command(int id) {
  switch (id) {
    case kFullRecords: ShowView(true); return 1;
    case kSelectedFields: ShowView(false); return 1;
  }
  if (preferences && Decide(id)) return 1;
  return kit::FormDialog::Command(id);
}

int DupDlg::Dispatch(kit::Event& event) {
  const kit::Color* color =
      event.kind == kit::EventKind::ColorRequest ? FieldColor(event.control) : nullptr;
  if (!color) return kit::FormDialog::Dispatch(event);
  event.textColor = *color;
  event.background = backBrush;
  event.answered = true;
  return 1;
}

void DupDlg::SetAdr1() { ShowAddress(*address1Box, fullText1, fieldsText1, deleted1, textColor1); }

void DupDlg::SetAdr2() { ShowAddress(*address2Box, fullText2, fieldsText2, deleted2, textColor2); }

void DupDlg::SetDupW() {
  wordsColor = kit::kBlack;
  wordsBox->SetText(matchWords);
}

void DupDlg::EnableButtons(Availability buttons) {
  for (int id : kDecisionButtons) {
    Get<kit::PushButton>(id).Enable(buttons == Availability::kEnabled);
  }
}

void DupDlg::ShowViewBox(Visibility box) {
  for (int id : kViewBox) Get<kit::Control>(id).Show(box == Visibility::kShown);
}

// The decisions; 0 for a command that is none of them.
int DupDlg::Decide(int id) {
  switch (id) {
    case kKeepFirst: answer = {Decision::kKeepFirst}; break;
    case kKeepSecond: answer = {Decision::kKeepSecond}; break;
    case kKeepBoth: answer = {Decision::kKeepBoth}; break;
    case kKeepNeither: answer = {Decision::kKeepNeither}; break;
    case kProcessAutomatically: ProcessAutomatically(); return 1;
    case kInterruptSearch: InterruptSearch(); return 1;
    default: return 0;
  }
  CloseAfterDecision();
  return 1;
}

// The scan goes on with the pair still on the screen, greyed, until the next pair refills the
// dialog or the end of the block's scan hides it. The dialog stays on the screen from one pair
// to the next: taken off and put back within milliseconds, a window manager may withdraw it for
// good after the second pair is shown, and the modal loop would then wait for an answer that no
// one can give.
void DupDlg::CloseAfterDecision() {
  EnableButtons(Availability::kDisabled);
  EndModalLoop();
  FocusParent();
}

// The user picks an automatic mode, preset to Keep Lowest, and this pair is resolved by it.
// A kept record that is marked deleted stays marked. With an automatic mode later pairs no
// longer come here, so the dialog is not shown again; manual leaves both addresses.
void DupDlg::ProcessAutomatically() {
  preferences->Show();
  preferences->SetMode(DupPrefMode::DP_KEEP_LOWEST);
  preferences->Repaint();
  preferences->RunModal();
  answer = {Decision::kAutomatic, preferences->GetMode()};
  Shutdown();
  FocusParent();
}

// Answered No, the question leaves the dialog open and modal with the same pair.
void DupDlg::InterruptSearch() {
  if (!interrupt || !interrupt()) return;
  answer = {Decision::kInterrupt};
  Shutdown();
  FocusParent();
}

void DupDlg::FocusParent() {
  if (Parent()) Parent()->SetFocus();
}

// The view buttons show the chosen texts as they are: the deleted marker is SetAdr1's and
// SetAdr2's alone.
void DupDlg::ShowView(bool fullRecords) {
  Get<kit::RadioButton>(kFullRecords).Check(fullRecords);
  Get<kit::RadioButton>(kSelectedFields).Check(!fullRecords);
  address1Box->SetText(fullRecords ? fullText1 : fieldsText1);
  address2Box->SetText(fullRecords ? fullText2 : fieldsText2);
  textColor1 = kit::kBlack;
  textColor2 = kit::kBlack;
  address1Box->Repaint();
  address2Box->Repaint();
}

// A text input has no fields: with the view buttons hidden the whole address is shown, whatever
// button a dBase run left checked.
bool DupDlg::ShowsFullRecords() {
  auto& fullRecords = Get<kit::RadioButton>(kFullRecords);
  return fullRecords.IsChecked() || !fullRecords.IsVisible();
}

void DupDlg::ShowAddress(XrEditBox& box, const std::string& full, const std::string& fields,
                         int deleted, kit::Color& color) {
  const std::string& text = ShowsFullRecords() ? full : fields;
  if (deleted == 1) {
    box.SetText(kDeletedMarker + text);
    color = kDeletedColor;
  } else {
    box.SetText(text);
    color = kit::kBlack;
  }
  box.Repaint();
}

const kit::Color* DupDlg::FieldColor(const kit::Window* field) const {
  if (field == address1Box) return &textColor1;
  if (field == address2Box) return &textColor2;
  if (field == wordsBox) return &wordsColor;
  return nullptr;
}
