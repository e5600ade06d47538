// Counting a newly opened text input, under the wait dialog without its Interrupt button:
// the layout's line count is asked for first, each address counted shows in the Total
// counter, and a list with many non-text bytes or fewer than two addresses is told about.
// The passes themselves are the source's (sources/text_address_source.h).

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/platform.h"
#include "kit/push_button.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/wait_sort_dlg.h"
#include "ui/xr_long_ctr.h"

namespace {

// Each address counted goes up on the Total counter at once.
class CounterProgress : public CountProgress {
 public:
  CounterProgress(XrLongCtr& counter, kit::Window& window) : counter(counter), window(window) {}
  void Counted() override {
    counter.Inc();
    window.Repaint();
  }
  void Yield() override { kit::ThePlatform().Yield(); }

 private:
  XrLongCtr& counter;
  kit::Window& window;
};

}  // namespace

void KormidexDlg::CountAddresses() {
  addressCount = 0;
  ClearDisplay();
  // A dBase table is counted when it is opened (OpenTable).
  if (InputKind() == ST_DBF || !textInput) return;

  const int savedReopen = fileTypeDialog->reopenOnClose;
  fileTypeDialog->reopenOnClose = 0;
  if (InputKind() == ST_CONST) AskForLineCount();

  kit::Platform& platform = kit::ThePlatform();
  const kit::Cursor savedCursor = platform.SetCursor(kit::Cursor::Wait);
  EnableButtons(0);
  interruptButton->Disable();
  // The count cannot be interrupted: the wait dialog goes without its button.
  auto wait = std::make_unique<WaitSortDlg>(this);
  wait->InterruptButton().Hide();
  wait->Show();
  // The count handles no events for a while: the notice is drawn first, and the file-type
  // dialog that has just closed is gone from the screen by then.
  platform.PaintNow(*wait);

  textInput->SetLayout(InputKind(), fileTypeDialog->AdrSize());
  CounterProgress progress(*totalCounter, *this);
  if (!textInput->Count(&progress)) {
    ForgetCountedInput(res::kStrCannotOpenInput);
  } else {
    CountedInput();
  }
  fileTypeDialog->reopenOnClose = savedReopen;
  EnableButtons(1);
  platform.SetCursor(savedCursor);
}

void KormidexDlg::CountedInput() {
  addressCount = textInput->AddressCount();
  const std::int64_t garbage = garbageCount + textInput->GarbageCount();
  garbageCount = static_cast<int>(std::min<std::int64_t>(garbage, INT_MAX));
  if (garbageCount > kNonTextWarningLimit) SuggestBin();
  if (addressCount < 2) ForgetCountedInput(res::kStrTooFewAddresses);
}

// The constant layout needs a line count of 1 or more: the file-type dialog comes back until
// the user gives one or picks the other layout.
void KormidexDlg::AskForLineCount() {
  SizDlg& dialog = *fileTypeDialog;
  while (dialog.AdrSize() < 1) {
    dialog.Show();
    dialog.SetFocus();
    dialog.RunModal();
    if (dialog.SizeStatus() != ST_CONST) break;
    if (dialog.AdrSize() < 1) {
      kit::ThePlatform().MessageBox(res::String(res::kStrAddressLengthTooSmall),
                                    res::String(res::kStrCaptionError), kit::Buttons::Ok,
                                    kit::Icon::Exclamation);
    }
    Repaint();
  }
  dialog.Hide();
  Repaint();
}

// A list too small to search, or one that could not be read whole (counting it again would not
// help), is no input.
void KormidexDlg::ForgetCountedInput(int message) {
  kit::ThePlatform().MessageBox(res::String(message), res::String(res::kStrCaptionError),
                                kit::Buttons::Ok, kit::Icon::Exclamation);
  textInput.reset();
  inputReady = 0;
  inputFileName.clear();
}

void KormidexDlg::ResetInFile() {
  if (!inputReady) return;
  if (textInput && InputKind() != ST_DBF) textInput.reset();
  DoInFile(0);
}

void KormidexDlg::SuggestBin() {
  kit::ThePlatform().MessageBox(
      res::String(res::kStrNonTextInput) + res::String(res::kStrNonTextMayContinue),
      res::String(res::kStrCaptionWarning), kit::Buttons::Ok, kit::Icon::Exclamation);
}
