/*
 * Turns a press of the Interrupt button into a question, and a Yes into the flag that the running
 * work reads through Interrupted.
 */
#include "ui/wait_sort_dlg.h"

#include "kit/platform.h"
#include "resources/ids/wait_sort_dialog_ids.h"
#include "resources/resources.h"

namespace {

constexpr int kInterruptQuestion = 10029;
constexpr int kInterruptCaption = 10028;

}  // namespace

WaitSortDlg::WaitSortDlg(kit::Window* parent)
    : kit::DialogFrame(parent, res::Dialog(wait_sort_ids::kTemplate)),
      interruptButton(&Get<kit::PushButton>(wait_sort_ids::kInterruptButton)) {}

int WaitSortDlg::Command(int id) {
  if (id != wait_sort_ids::kInterruptButton) return 0;
  const kit::Answer answer =
      kit::ThePlatform().MessageBox(res::String(kInterruptQuestion), res::String(kInterruptCaption),
                                    kit::Buttons::YesNo, kit::Icon::Stop);
  // Any other answer leaves the flag alone, and nothing here sets it back to 0.
  if (answer == kit::Answer::Yes) interrupted = 1;
  return 1;
}
