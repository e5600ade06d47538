// Counting a newly opened text input, under the wait dialog without its Interrupt button:
// the layout's line count is asked for first, each address counted shows in the Total
// counter, and a list with many non-text bytes or fewer than two addresses is told about.
// The passes and what they tell are the opened input's (sources/opened_input.h).

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/platform.h"
#include "kit/push_button.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "sources/csv_address_source.h"
#include "sources/opened_input.h"
#include "sources/text_address_source.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/wait_sort_dlg.h"
#include "ui/xr_long_ctr.h"

namespace {

// Each address counted goes up on the Total counter at once.
class CounterProgress : public CountProgress {
 public:
  CounterProgress(XrLongCtr& counter, kit::Window& window, kit::Platform& platform)
      : counter(counter), window(window), platform(platform) {}
  void Counted() override {
    counter.Inc();
    window.Repaint();
  }
  void Yield() override { platform.Yield(); }

 private:
  XrLongCtr& counter;
  kit::Window& window;
  kit::Platform& platform;
};

// The count notes where every this many addresses start, so that the whole list's search can
// read the list in stretches on several threads.
constexpr std::int32_t kReadStretchUnit = 1000;

}  // namespace

void KormidexDlg::CountAddresses() {
  addressCount = 0;
  ClearDisplay();
  // A dBase table is counted when it is opened (OpenTable).
  if (InputKind() == SizeStatusType::ST_DBF || (!TextInput() && !CsvInput())) return;

  const int savedReopen = fileTypeDialog->reopenOnClose;
  fileTypeDialog->reopenOnClose = 0;
  if (InputKind() == SizeStatusType::ST_CONST && TextInput()) AskForLineCount();

  const kit::Cursor savedCursor = platform.SetCursor(kit::Cursor::Wait);
  EnableButtons(Availability::kDisabled);
  interruptButton->Disable();
  // The count cannot be interrupted: the wait dialog goes without its button.
  auto wait = std::make_unique<WaitSortDlg>(this);
  wait->InterruptButton().Hide();
  wait->Show();
  // The count handles no events for a while: the notice is drawn first, and the file-type
  // dialog that has just closed is gone from the screen by then.
  platform.PaintNow(*wait);

  CounterProgress progress(*totalCounter, *this, platform);
  // Counted under the rules the run will take, a UTF-8 list read as UTF-8 under the Unicode
  // alphabet is no non-text file.
  openedInput->SetWordAlphabet(matching.rules.alphabet);
  if (TextInput()) TextInput()->SetCountedBlockSize(kReadStretchUnit);
  const CountOutcome counted =
      openedInput->Count(InputKind(), fileTypeDialog->AdrSize(), &progress);
  // A list that could not be read whole has no count to show.
  if (counted != CountOutcome::kUnreadable && CsvInput()) {
    addressCount = CsvInput()->AddressCount();
  } else if (counted != CountOutcome::kUnreadable) {
    addressCount = TextInput()->AddressCount();
    const std::int64_t garbage = garbageCount + TextInput()->GarbageCount();
    garbageCount = static_cast<int>(std::min<std::int64_t>(garbage, INT_MAX));
  }
  ShowInputMessages();
  if (counted != CountOutcome::kCounted) ForgetCountedInput();
  fileTypeDialog->reopenOnClose = savedReopen;
  EnableButtons(Availability::kEnabled);
  platform.SetCursor(savedCursor);
}

// The constant layout needs a line count of 1 or more: the file-type dialog comes back until
// the user gives one or picks the other layout.
void KormidexDlg::AskForLineCount() {
  SizDlg& dialog = *fileTypeDialog;
  while (dialog.AdrSize() < 1) {
    dialog.Show();
    dialog.SetFocus();
    dialog.RunModal();
    if (dialog.SizeStatus() != SizeStatusType::ST_CONST) break;
    if (dialog.AdrSize() < 1) {
      platform.MessageBox(res::String(res::kStrAddressLengthTooSmall),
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
void KormidexDlg::ForgetCountedInput() {
  openedInput.reset();
  inputReady = 0;
  inputFileName.clear();
}

void KormidexDlg::ResetInFile() {
  if (!inputReady) return;
  if (TextInput() && InputKind() != SizeStatusType::ST_DBF) openedInput.reset();
  DoInFile(NamePrompt::kUseCurrentName);
}
