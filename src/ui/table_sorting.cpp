// Sorting a newly opened table, or one whose sort order was chosen again: the sort runs under
// the wait dialog with its Interrupt button and a progress bar, the wait cursor showing and the
// main window's buttons locked. An interrupted sort leaves the table in file order. The sort
// itself is the opened input's (sources/opened_input.h); this is what the window shows of it.

#include <memory>
#include <string>
#include <vector>

#include "kit/platform.h"
#include "kit/push_button.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "sources/opened_input.h"
#include "sources/sort_messages.h"
#include "sources/table_sort.h"
#include "ui/field_order_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/wait_sort_dlg.h"
#include "ui/xr_prog_bar.h"

namespace {

// The bar's place in the wait dialog, as shares of the dialog's own rectangle.
constexpr float kBarLeft = 0.45f, kBarRight = 0.82f, kBarTop = 0.4f, kBarBottom = 0.55f;

// The sort's progress on the wait dialog's bar; its drains serve the Interrupt button.
class WaitDialogObserver : public SortObserver {
 public:
  WaitDialogObserver(XrProgBar& bar, kit::Platform& platform) : bar(bar), platform(platform) {}
  void Progress(float fraction) override { bar.DoPct(fraction); }
  void Drain() override {
    platform.Yield();
    platform.DrainMessages();
  }
  void Failed(SortFailure failure, const std::string& path) override {
    const SortMessage message = SortFailureMessage(failure, path);
    platform.MessageBox(message.text, message.caption, kit::Buttons::Ok, IconOf(failure));
  }

 private:
  static kit::Icon IconOf(SortFailure failure) {
    switch (failure) {
      case SortFailure::kTooLarge: return kit::Icon::Stop;
      case SortFailure::kCannotCreateFile: return kit::Icon::None;
      case SortFailure::kCannotMerge:
      case SortFailure::kCannotOpenRun: return kit::Icon::Exclamation;
    }
    return kit::Icon::None;
  }

  XrProgBar& bar;
  kit::Platform& platform;
};

// The rectangle starts at 0, so the shares are of its width and height.
kit::Rect BarPlace(const kit::Rect& dialog) {
  const auto at = [](float share, int length) { return static_cast<int>(share * length); };
  return {at(kBarLeft, dialog.Width()), at(kBarTop, dialog.Height()), at(kBarRight, dialog.Width()),
          at(kBarBottom, dialog.Height())};
}

}  // namespace

void KormidexDlg::SortTable() {
  if (!InputTable() || !fieldOrderDialog) return;
  const int count = fieldOrderDialog->SortCount();
  // With no sort field chosen the table keeps the order it had.
  if (count < 1) return;
  if (!openedInput->Sortable()) {
    ShowInputMessages();
    return;
  }
  const auto& picked = fieldOrderDialog->SortNames();
  const std::vector<std::string> names(picked.begin(), picked.begin() + count);

  const kit::Cursor savedCursor = platform.SetCursor(kit::Cursor::Wait);
  EnableButtons(Availability::kDisabled);
  interruptButton->Disable();
  auto wait = std::make_unique<WaitSortDlg>(this);
  auto bar = std::make_unique<XrProgBar>(wait.get(), BarPlace(wait->Rectangle()));
  bar->Show();
  Repaint();
  wait->Show();

  WaitDialogObserver observer(*bar, platform);
  sortWaitDialog = wait.get();
  openedInput->Sort(names, observer, wait->Interrupted());
  sortWaitDialog = nullptr;

  bar->DoPct(1);
  bar.reset();
  wait.reset();
  EnableButtons(Availability::kEnabled);
  platform.SetCursor(savedCursor);
}
