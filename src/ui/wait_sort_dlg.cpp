#include "ui/wait_sort_dlg.h"

#include "kit/platform.h"
#include "resources/resources.h"

namespace {

constexpr int kInterruptQuestion = 10029;
constexpr int kInterruptCaption = 10028;

}  // namespace

WaitSortDlg::WaitSortDlg(kit::Window* parent)
    : kit::DialogFrame(parent, res::Dialog(kTemplateId)),
      interruptButton(&Get<kit::PushButton>(kInterruptId)) {}

int WaitSortDlg::Command(int id) {
  if (id != kInterruptId) return 0;
  const kit::Answer answer =
      kit::ThePlatform().MessageBox(res::String(kInterruptQuestion), res::String(kInterruptCaption),
                                    kit::Buttons::YesNo, kit::Icon::Stop);
  if (answer == kit::Answer::Yes) interrupted = 1;
  return 1;
}
