/*
 * Buttons write straight into the caller's RunOptions through a reference, then ShowValue redraws
 * the number, so OK has nothing to copy and the options must outlive the dialog.
 */
#include "ui/thr_dlg.h"

#include <algorithm>
#include <cstdio>

#include "kit/static_text.h"
#include "resources/ids/threshold_dialog_ids.h"
#include "resources/resources.h"

using namespace threshold_ids;

namespace {

constexpr int kHighest = 100;
constexpr int kLowest = 0;

}  // namespace

ThrDlg::ThrDlg(kit::Window* parent, RunOptions& options)
    : kit::FormDialog(parent, res::Dialog(kTemplate)), options(options) {
  ShowValue();
}

int ThrDlg::Command(int id) {
  switch (id) {
    case kPlusFive: Raise(5); return 1;
    case kPlusOne: Raise(1); return 1;
    case kMinusFive: Lower(5); return 1;
    case kMinusOne: Lower(1); return 1;
    case kOk: {
      // The base class handles OK first; its result is kept so the parent can repaint before
      // returning.
      const int handled = kit::FormDialog::Command(id);
      if (Parent()) Parent()->Repaint();
      return handled;
    }
  }
  return kit::FormDialog::Command(id);
}

void ThrDlg::SetThresh(int value) {
  options.threshold = value;
  ShowValue();
}

void ThrDlg::Raise(int step) {
  // From 98, a step of 5 gives min(103, 100) = 100.
  options.threshold = std::min(options.threshold + step, kHighest);
  ShowValue();
}

void ThrDlg::Lower(int step) {
  options.threshold = std::max(options.threshold - step, kLowest);
  ShowValue();
}

void ThrDlg::ShowValue() {
  char text[32];
  // Six spaces, at most 11 characters of a 32-bit int, the percent sign and the terminator fit in
  // 32.
  std::snprintf(text, sizeof text, "      %d%%", options.threshold);
  Get<kit::StaticText>(kValueText).SetText(text);
  Repaint();
}
