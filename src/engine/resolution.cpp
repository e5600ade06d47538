// The resolution of a duplicate pair: automatically by record number, or by the user in the
// review dialog, which applies the decision itself through RemAdr and Undel.

#include <string>
#include <vector>

#include "engine/address_dir.h"
#include "kit/static_text.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "sources/text_reader.h"
#include "ui/dup_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/kormidex_dlg.h"

namespace {

std::string RecordNumberText(long number) { return "(#" + std::to_string(number) + ")"; }

}  // namespace

// Reads the display text of the block's address `index` (lines ending in CR LF); false when the
// address cannot be reached in the input.
bool KormidexDlg::FetchDisplayText(long index, std::string& text, int rawLineEnds) {
  if (inputFile) {
    inputFile->Seek((*addressDirectory)[index].filePosition);
    if (InputExhausted()) return false;
  }
  int wordCount = 0;
  if (InputKind() == ST_CONST) {
    StaticFetchAddr(inputFile.get(), 0, &wordCount, text, 1, 0, rawLineEnds);
  } else {
    FetchAddr(inputFile.get(), 0, &wordCount, text, 1, 0, rawLineEnds);
  }
  return true;
}

bool KormidexDlg::InputExhausted() {
  return inputFile && inputFile->PeekRawByte() == TextReader::kEnd;
}

int KormidexDlg::DupFound(long first, long second, float ratio) {
  if (ratio > 1) ratio = 1;
  const DupPrefMode mode = dupPrefDialog->GetMode();
  if (mode != DP_MANUAL) {
    if (mode == DP_KEEP_HIGHEST) {
      RemAdr(first, second, 0);
    } else {
      RemAdr(second, first, 0);
    }
    return 1;
  }
  DupDlg& review = *dupDialog;
  review.fullText1.clear();
  review.fullText2.clear();
  review.fieldsText1.clear();
  review.fieldsText2.clear();
  review.matchWords.clear();
  if (!FetchDisplayText(first, review.fullText1, 0)) return 0;
  // The second address is read from its own position whatever the first one left behind.
  FetchDisplayText(second, review.fullText2, 0);

  const int percent = static_cast<int>(static_cast<double>(ratio) * 100);
  const std::string percentText = std::to_string(percent) + "%";
  review.SetCaption(res::String(res::kStrCaptionDuplicateFound) + "  [" + percentText + " Match]");
  review.Get<kit::StaticText>(1212).SetText(percentText + res::String(res::kStrMatchOnWords));

  std::vector<std::string> words;
  float unused = 0;
  MatchingWords(&review.fullText1, &review.fullText2, &words, &unused);
  for (const std::string& word : words) review.matchWords += word + " ";

  review.pairIndex1 = static_cast<int>(first);
  review.pairIndex2 = static_cast<int>(second);
  review.Get<kit::StaticText>(1211).SetText(RecordNumberText(ConvIdx(first)));
  review.Get<kit::StaticText>(1210).SetText(RecordNumberText(ConvIdx(second)));
  review.deleted1 = review.deleted2 = 0;  // deletion marks belong to dBase input

  review.SetAdr1();
  review.SetAdr2();
  review.SetDupW();
  review.Repaint();
  review.EnableButtons(1);
  review.Show();
  review.SetFocus();
  review.RunModal();
  return 1;
}

int KormidexDlg::RemAdr(long removed, long kept, int /*undelete*/) {
  (*addressDirectory)[removed].duplicateOf = static_cast<int>(kept);
  // Clearing the kept dBase record's deletion mark arrives with dBase input.
  return 1;
}

void KormidexDlg::Undel(long /*number*/) {
  // Only dBase records carry deletion marks; a text input has nothing to undelete.
}
