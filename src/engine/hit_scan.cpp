// Phases 2 and 3 of a block: the hit matrix counts, for every pair of the block's addresses,
// the distinct words they share; the scan then hands every pair whose share of common words
// reaches the threshold to the resolution, row by row.

#include <algorithm>

#include "engine/address_dir.h"
#include "engine/hit_matrix.h"
#include "engine/rb_tree_node.h"
#include "engine/thousand_unit.h"
#include "engine/words.h"
#include "kit/platform.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "settings/exclude_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/thr_dlg.h"
#include "ui/xr_long_ctr.h"
#include "ui/xr_prog_bar.h"

void KormidexDlg::GrowHitMat() {
  if (stopRequested) return;
  hitMatrix = std::make_unique<HitMatrix>();
  if (hitMatrix->AllocateRows(THOUSANDUNIT)) return;
  // The rows live in one allocation, so one message tells that they could not be had.
  kit::ThePlatform().MessageBox(res::String(res::kStrMatrixRowNoMemory), res::String(res::kStrCaptionError),
                                kit::Buttons::Ok, kit::Icon::Stop);
  stopRequested = 1;
}

int KormidexDlg::FillHitMat(RbTreeNode* node, int top) {
  if (top) fillNodeCount = 0;
  if (stopRequested || !node) return 0;
  if (node->GetLeft() && !stopRequested) FillHitMat(node->GetLeft(), 0);
  if (!stopRequested) {
    for (const XrLongNode* p = node->GetAdrList().GetLongList(); p; p = p->next.get()) {
      // Lists are ascending, so q > p and the cell lies in the lower triangle.
      for (const XrLongNode* q = p->next.get(); q; q = q->next.get()) ++hitMatrix->Cell(q->value, p->value);
    }
    ++fillNodeCount;
    if (fillNodeCount % 40 == 0 || fillNodeCount + 1 == blockWordCount) {
      fillBar->DoPct(static_cast<float>(fillNodeCount) / blockWordCount);
      Repaint();
    }
  }
  if (fillNodeCount % 35 == 0) {
    kit::ThePlatform().Yield();
    kit::ThePlatform().DrainMessages();
  }
  // The drain may have freed the index: the node is not touched again.
  if (stopRequested) return 0;
  if (node->GetRight()) FillHitMat(node->GetRight(), 0);
  return 0;
}

bool KormidexDlg::IsCandidate(long index) {
  const AddressDirNode& entry = (*addressDirectory)[index];
  return entry.holdsAddress && entry.duplicateOf < 0;
}

int KormidexDlg::CheckMat() {
  const long n = Min(THOUSANDUNIT, addressesRemaining);
  if (stopRequested) return 0;
  findBar->DoPct(0);
  Repaint();
  kit::Platform& platform = kit::ThePlatform();
  PrepareHitLimits(n, thresholdDialog->Thresh() / 100.0);
  for (long i = 0; i < n && !stopRequested; ++i) {
    if (i % 25 == 0 || i + 1 == n) {
      findBar->DoPct(static_cast<float>(i + 1) / n);
      Repaint();
    }
    if (i % 100 == 0) platform.Yield();
    ScanRow(i);
    platform.DrainMessages();
    if (stopRequested) return 0;
  }
  return 0;
}

namespace {

// The ratio of a pair as the scan compares it: single precision, 0 without words.
float PairRatio(int hits, int fewerWords) {
  return fewerWords <= 0 ? 0.0f : static_cast<float>(static_cast<double>(hits) / fewerWords);
}

}  // namespace

// For every word count m of the block, the fewest shared words whose ratio reaches the
// threshold, so that the scan compares counts instead of dividing for every pair.
void KormidexDlg::PrepareHitLimits(long n, double threshold) {
  int most = 0;
  for (long i = 0; i < n; ++i) most = std::max(most, static_cast<int>((*addressDirectory)[i].wordCount));
  hitLimits.assign(static_cast<size_t>(most) + 1, 0);
  for (int m = 0; m <= most; ++m) {
    int hits = 0;
    while (hits <= m && PairRatio(hits, m) < threshold) ++hits;
    hitLimits[m] = hits;  // m + 1: no count of shared words reaches it
  }
}

// Compares address i with every earlier address of the block, in order, handing each pair that
// reaches the threshold to the resolution. The single-precision ratio against the
// double-precision threshold decides borderline pairs.
void KormidexDlg::ScanRow(long i) {
  const std::int16_t* row = hitMatrix->Row(i);
  const bool shareNothingMatches = !hitLimits.empty() && hitLimits[0] == 0;
  bool rowKept = IsCandidate(i);
  for (long j = 0; j < i && rowKept; ++j) {
    const int hits = row[j];
    if (hits == 0 && !shareNothingMatches) continue;  // the ratio 0 reaches no higher threshold
    if (!IsCandidate(j)) continue;
    const int fewer = std::min((*addressDirectory)[i].wordCount, (*addressDirectory)[j].wordCount);
    if (hits < hitLimits[std::max(fewer, 0)]) continue;
    dupCounter->Inc();
    if (stopRequested) return;
    // For text input the earlier address has the lower record number.
    DupFound(j, i, PairRatio(hits, fewer));
    // The review dialog's drains may have interrupted the run and freed the matrix.
    if (stopRequested) return;
    rowKept = IsCandidate(i);
  }
}

std::vector<std::string> KormidexDlg::StrToList(const std::string& text) {
  return StrToWordList(text, [this](const std::string& word) {
    return exclusionDialog->InExList(word) != 0;
  });
}

std::vector<std::string>* KormidexDlg::MatchingWords(const std::string* text1,
                                                     const std::string* text2,
                                                     std::vector<std::string>* words,
                                                     float* ratio) {
  *ratio = 0;
  int counted = 0;
  int matched = 0;
  const std::vector<std::string> list1 = StrToList(*text1);
  const std::vector<std::string> list2 = StrToList(*text2);
  const bool firstIsShorter = list1.size() < list2.size();
  const std::vector<std::string>& outer = firstIsShorter ? list1 : list2;
  const std::vector<std::string>& inner = firstIsShorter ? list2 : list1;
  for (const std::string& word : outer) {
    if (exclusionDialog->InExList(word)) continue;
    ++counted;
    for (const std::string& other : inner) {
      if (other != word) continue;
      words->push_back(word);
      ++matched;
    }
  }
  if (counted > 0) *ratio = static_cast<float>(matched) / counted;
  return words;
}
