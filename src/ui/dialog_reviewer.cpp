/*
 * Puts one duplicate pair at a time before the user and returns the answer. Decide copies the pair
 * into the dialog's public members, has the dialog draw its fields from them, then blocks in the
 * modal loop. The dialog is reused and can stay visible between pairs, so ScanEnded hides it.
 */
#include "ui/dialog_reviewer.h"

#include <string>

#include "kit/static_text.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "ui/dup_dlg.h"

namespace {

std::string RecordNumberText(long number) { return "(#" + std::to_string(number) + ")"; }

// The dialog's fields take CR LF line ends.
std::string WithCrLf(const std::string& text) {
  std::string shown;
  shown.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Expects bare LF ends: the CR goes in without a look at the character before.
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

}  // namespace

ReviewAnswer DialogReviewer::Decide(const DuplicatePair& pair) {
  DupDlg& review = dialog;
  review.fullText1 = WithCrLf(pair.fullText1);
  review.fullText2 = WithCrLf(pair.fullText2);
  review.fieldsText1 = WithCrLf(pair.fieldsText1);
  review.fieldsText2 = WithCrLf(pair.fieldsText2);
  review.matchWords = pair.matchWords;

  // The cast cuts the fraction off: a ratio of 0.876 shows as 87%, 0.999 as 99%.
  const int percent = static_cast<int>(static_cast<double>(pair.ratio) * 100);
  const std::string percentText = std::to_string(percent) + "%";
  review.SetCaption(res::String(res::kStrCaptionDuplicateFound) + "  [" + percentText + " Match]");
  review.Get<kit::StaticText>(review_ids::kPercentText)
      .SetText(percentText + res::String(res::kStrMatchOnWords));
  review.Get<kit::StaticText>(review_ids::kFirstNumber).SetText(RecordNumberText(pair.firstRecord));
  review.Get<kit::StaticText>(review_ids::kSecondNumber)
      .SetText(RecordNumberText(pair.secondRecord));
  review.deleted1 = pair.deleted1 ? 1 : 0;
  review.deleted2 = pair.deleted2 ? 1 : 0;

  // These read the members set above, so they must come after them.
  review.SetAdr1();
  review.SetAdr2();
  review.SetDupW();
  review.Repaint();
  // The previous decision left the buttons greyed.
  review.EnableButtons(Availability::kEnabled);
  review.Show();
  review.SetFocus();
  review.RunModal();
  return review.Answer();
}

void DialogReviewer::ScanEnded() { dialog.Hide(); }
