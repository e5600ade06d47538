// The processing run: checks the input and the result files, walks the input block by block
// through the four phases and ends with the summary. Interrupt runs nested inside the run's
// message drains and frees the word index and the hit matrix at once; every phase checks the
// stop flag after each drain and touches neither structure once it is set.

#include <string>

#include "engine/hit_matrix.h"
#include "engine/rb_tree_node.h"
#include "engine/thousand_unit.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "kit/static_text.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "results/text_writer.h"
#include "sources/text_reader.h"
#include "ui/dup_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/xr_long_ctr.h"
#include "ui/xr_prog_bar.h"

namespace {

constexpr int kCleaningUpTemplate = 8201;

}  // namespace

struct KormidexDlg::Phase {
  const char* firstWord;
  const char* secondWord;
  kit::Color phaseColor;
  kit::Color barColor;
};

namespace {

using Phase = KormidexDlg::Phase;

constexpr Phase kBuildingIndex{"Building", "Index", {25, 120, 220}, {25, 120, 220}};
constexpr Phase kFillingMatrix{"Filling", "Matrix", {210, 210, 0}, {250, 250, 0}};
constexpr Phase kFindingDuplicates{"Finding", "Duplicates", {190, 95, 0}, {250, 175, 0}};
constexpr Phase kWritingOutput{"Writing", "Output", {250, 10, 0}, {250, 10, 0}};

}  // namespace

// The wait cursor and the "Kormidex is Cleaning Up Memory..." notice, for as long as it lives.
class KormidexDlg::BusyNotice {
 public:
  explicit BusyNotice(KormidexDlg& owner)
      : savedCursor(kit::ThePlatform().SetCursor(kit::Cursor::Wait)),
        notice(&owner, res::Dialog(kCleaningUpTemplate)) {
    owner.EnableButtons(0);
    notice.Show();
  }
  ~BusyNotice() { kit::ThePlatform().SetCursor(savedCursor); }

 private:
  kit::Cursor savedCursor;
  kit::DialogFrame notice;
};

long KormidexDlg::ConvIdx(long index) const {
  return static_cast<long>(blockNumber) * THOUSANDUNIT + index + 1;
}

void KormidexDlg::FindDups() {
  // A Begin that reaches us while a run is suspended in a drain must not start a second one.
  if (runInProgress) return;
  {
    BusyNotice busy(*this);
    kit::ThePlatform().CompactMemory();
    EnableButtons(1);
  }
  ClearDisplay();
  totalCounter->DoCt(addressCount);
  if (!inputReady) DoInFile(inputFileName.empty() ? 1 : 0);
  if (!inputReady || !OpenResultFiles()) return;

  stopRequested = 0;
  runInProgress = true;
  const kit::Cursor savedCursor = kit::ThePlatform().SetCursor(kit::Cursor::Wait);
  EnableButtons(0);
  if (inputFile) inputFile->Rewind();
  nextBlockPosition = 0;
  if (!hitMatrix) GrowHitMat();
  addressesRemaining = addressCount;
  ProcessBlocks((addressCount + THOUSANDUNIT - 1) / THOUSANDUNIT);
  EndRun();
  runInProgress = false;
  EnableButtons(1);
  kit::ThePlatform().SetCursor(savedCursor);
}

// Makes sure every enabled result file is open; false when the run must not start.
bool KormidexDlg::OpenResultFiles() {
  if (outputEnabled && !outputFile) DoOutFile(outputFileName.empty() ? 1 : 0);
  if (logEnabled && !logFile) {
    DoLogFile(logFileName.empty() ? 1 : 0);
    if (!logFile) return false;
  }
  if (dupEnabled && !dupFile) DoDupFile(dupFileName.empty() ? 1 : 0);
  return true;
}

void KormidexDlg::EnterPhase(const Phase& phase, XrProgBar& bar) {
  bar.SetColor(phase.barColor);
  phaseColor = phase.phaseColor;
  phaseText1->SetText(phase.firstWord);
  phaseText2->SetText(phase.secondWord);
}

void KormidexDlg::ShowOverall(long blocks, double partDone) {
  overallBar->DoPct(static_cast<float>((blockNumber + partDone) / blocks));
}

void KormidexDlg::ProcessBlocks(long blocks) {
  while (!stopRequested) {
    EnterPhase(kBuildingIndex, *indexBar);
    BuildDir();
    if (!stopRequested) {
      ShowOverall(blocks, 0.25);
      blockWordCount = NumNodes(wordIndexRoot);
      EnterPhase(kFillingMatrix, *fillBar);
      FillHitMat(wordIndexRoot, 1);
    }
    if (!stopRequested) {
      fillBar->DoPct(1);
      Repaint();
    }
    FreeWordIndex();
    if (!stopRequested) {
      ShowOverall(blocks, 0.5);
      EnterPhase(kFindingDuplicates, *findBar);
      CheckMat();
    }
    if (!stopRequested) {
      dupDialog->Hide();
      ShowOverall(blocks, 0.75);
      EnterPhase(kWritingOutput, *writeBar);
      WriteFiles();
      // Marking removed dBase records deleted arrives with dBase input.
    }
    if (stopRequested) break;
    ShowOverall(blocks, 1.0);
    addressesRemaining -= THOUSANDUNIT;
    if (addressesRemaining <= 0) break;
    ++blockNumber;
    hitMatrix->ClearAll();
    for (XrProgBar* bar : {indexBar.get(), fillBar.get(), findBar.get(), writeBar.get()}) bar->DoPct(0);
    Repaint();
  }
}

void KormidexDlg::FreeWordIndex() {
  DelTree(wordIndexRoot);
  wordIndexRoot = nullptr;
}

void KormidexDlg::FreeHitMatrix() { hitMatrix.reset(); }

void KormidexDlg::CloseResultStream(std::unique_ptr<TextWriter>& stream) {
  if (!stream) return;
  const bool written = stream->Close();
  const std::string name = stream->Path();
  stream.reset();
  if (!written) WriteFailed(name);
}

void KormidexDlg::EndRun() {
  if (!stopRequested) overallBar->DoPct(1);
  dupDialog->Hide();
  if (!stopRequested && dupCounter->Count() == 0 && logFile) {
    if (!logFile->Write(res::String(res::kStrNoDuplicatesFound) + "\n\n")) WriteFailed(logFile->Path());
  }
  CloseResultStream(logFile);
  CloseResultStream(outputFile);
  CloseResultStream(dupFile);
  blockNumber = 0;
  dupPrefDialog->SetMode(DP_MANUAL);
  FreeHitMatrix();
  if (!stopRequested) ShowSummary();
}

void KormidexDlg::ShowSummary() {
  const long found = dupCounter->Count();
  kit::Platform& platform = kit::ThePlatform();
  if (found == 0) {
    platform.MessageBox(res::String(res::kStrNoDuplicatesFound), res::String(res::kStrCaptionSearchCompleted),
                        kit::Buttons::Ok, kit::Icon::Exclamation);
    return;
  }
  std::string text = res::String(res::kStrSearchComplete) + std::to_string(found) +
                     res::String(found >= 2 ? res::kStrDuplicatesFound : res::kStrDuplicateFound);
  if (outputEnabled) text += res::String(res::kStrOutputStoredIn) + outputFileName + ".\n";
  if (logEnabled) {
    text += res::String(res::kStrLogStoredIn) + logFileName + ".\n" + res::String(res::kStrViewLogNow);
  }
  const kit::Answer answer = platform.MessageBox(
      text, res::String(res::kStrCaptionSearchCompleted),
      logEnabled ? kit::Buttons::YesNo : kit::Buttons::Ok, kit::Icon::Information);
  if (answer == kit::Answer::Yes) ShowLog();
}

void KormidexDlg::InterruptPressed() {
  if (stopRequested) return;
  interruptButton->Disable();
  const kit::Answer answer = kit::ThePlatform().MessageBox(
      res::String(res::kStrSearchInterruptQuestion), res::String(res::kStrCaptionInterrupt), kit::Buttons::YesNo,
      kit::Icon::Stop);
  if (answer != kit::Answer::Yes) {
    interruptButton->Enable();
    return;
  }
  stopRequested = 1;
  // The controls stay locked: the suspended run releases them when it has unwound.
  BusyNotice busy(*this);
  ClearDisplay();
  totalCounter->DoCt(addressCount);
  blockNumber = 0;
  FreeWordIndex();
  FreeHitMatrix();
  CloseResultStream(logFile);
  inputFile.reset();
  if (InputKind() != ST_DBF) inputReady = 0;
  CloseResultStream(outputFile);
  CloseResultStream(dupFile);
  kit::ThePlatform().CompactMemory();
}
