// The main dialog's display: which controls and menus are usable, the result files' names and
// states, the progress display, and the colours of the name fields and phase words.

#include <memory>
#include <string>

#include "kit/edit_box.h"
#include "kit/menu.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "kit/static_text.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/file_names.h"
#include "results/text_writer.h"
#include "ui/dup_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/xr_long_ctr.h"
#include "ui/xr_prog_bar.h"

int KormidexDlg::EnableButtons(Availability controls) {
  const bool on = controls == Availability::kEnabled;
  for (kit::PushButton* button : {exitButton, openButton, beginButton, outputChangeButton,
                                  logChangeButton, dupChangeButton}) {
    button->Enable(on);
  }
  interruptButton->Enable(!on);
  kit::Menu& menu = *GetMenu();
  for (int position = 0; position < 3; ++position) menu.EnablePosition(position, on);
  if (on && InputKind() == SizeStatusType::ST_DBF) {
    for (int item : {main_ids::kDbfDeletion, main_ids::kDbfFields, main_ids::kSortOrder,
                     main_ids::kRemovalPreferences}) {
      menu.Enable(item);
    }
  }
  menu.Draw();
  return 1;
}

namespace {

// One result file as the display shows it: its flag, menu item, name field and Change button.
struct ResultFileView {
  ResultFile& file;
  int menuItem;
  kit::EditBox* nameField;
  kit::PushButton* button;
};

}  // namespace

void KormidexDlg::WantsOutLogDisp() {
  ResultFileView views[] = {
      {output, main_ids::kEnableOutput, outputNameText, outputChangeButton},
      {log, main_ids::kEnableLog, logNameText, logChangeButton},
      {dups, main_ids::kEnableDup, dupNameText, dupChangeButton},
  };
  for (ResultFileView& view : views) {
    GetMenu()->Check(view.menuItem, view.file.enabled != 0);
    // The field is drawn again, so that its colours follow the file's state.
    view.nameField->Repaint();
    if (view.file.enabled) {
      view.nameField->SetText(view.file.name);
      view.button->SetText("Change");
      continue;
    }
    view.nameField->SetText("INACTIVE");
    view.button->SetText("Open");
    if (view.file.stream) {
      view.file.stream->Close();
      view.file.stream.reset();
    }
  }
  GetMenu()->Draw();
}

void KormidexDlg::NameResultsForTheirForm() {
  const bool tables =
      !inputFileName.empty() && fileTypeDialog->dbfInput != 0 && outputMode == FileMode::FM_DBF;
  results.SetForm(tables ? ResultForm::kTables : ResultForm::kText);
  WantsOutLogDisp();
}

// The file that clashes is given up at once, and each clash told in a box of its own.
void KormidexDlg::CheckFileNames() {
  results.CheckNames(inputFileName, NameClashRule::kDisableTheFile,
                     [this](int message, const std::string&, const std::string&) {
                       platform.MessageBox(res::String(message), res::String(res::kStrCaptionError),
                                           kit::Buttons::Ok, kit::Icon::Warning);
                       WantsOutLogDisp();
                     });
}

void KormidexDlg::ClearDisplay() {
  for (XrProgBar* bar :
       {indexBar.get(), fillBar.get(), findBar.get(), writeBar.get(), overallBar.get()}) {
    bar->DoPct(0);
  }
  phaseText1->SetText("");
  phaseText2->SetText("");
  totalCounter->DoCt(0);
  dupCounter->DoCt(0);
  dupDialog->Hide();
  Repaint();
}

namespace {

// The four name fields are greyed controls (they only show), so the colours are the window's:
// a name in use in dark text on white, an inactive file's grey, alike for all four.
constexpr kit::Color kActiveNameColor{0, 0, 0};
constexpr kit::Color kInactiveNameColor{128, 128, 128};
constexpr kit::Color kPhaseTextColor{0, 0, 0};

}  // namespace

int KormidexDlg::Dispatch(kit::Event& event) {
  if (event.kind != kit::EventKind::ColorRequest) return kit::DialogFrame::Dispatch(event);
  // The input has no inactive state: its field is empty until a list is opened.
  const struct {
    const kit::EditBox* field;
    bool active;
  } names[] = {
      {inputNameText, true},
      {outputNameText, output.enabled != 0},
      {logNameText, log.enabled != 0},
      {dupNameText, dups.enabled != 0},
  };
  for (const auto& name : names) {
    if (event.control != name.field) continue;
    event.textColor = name.active ? kActiveNameColor : kInactiveNameColor;
    event.background = whiteBrush;
    event.answered = true;
    return 1;
  }
  if (event.control != phaseText1 && event.control != phaseText2) {
    return kit::DialogFrame::Dispatch(event);
  }
  // Light phase colours (the yellow of Filling Matrix) cannot be read as text on white: the
  // phase's colour is the words' background, the words are dark.
  const bool phaseShown = !phaseText1->Text().empty();
  event.textColor = kPhaseTextColor;
  event.background = phaseShown ? phaseColor : whiteBrush;
  event.answered = true;
  return 1;
}
