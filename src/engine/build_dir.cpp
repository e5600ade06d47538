// Phase 1 of a block: reads the block's addresses in order from where the previous block
// ended, records where each starts and how many distinct words it has, and fills the block's
// word index through the address reader of the input kind.

#include "engine/address_dir.h"
#include "engine/thousand_unit.h"
#include "engine/words.h"
#include "kit/platform.h"
#include "sources/text_reader.h"
#include "ui/kormidex_dlg.h"
#include "ui/xr_prog_bar.h"

void KormidexDlg::BuildDir() {
  const long n = Min(THOUSANDUNIT, addressesRemaining);
  if (stopRequested) return;
  if (inputFile) inputFile->Seek(nextBlockPosition);
  // dBase input (reading the block through the sort order) arrives with dBase support.
  kit::Platform& platform = kit::ThePlatform();
  std::string scratch;
  long i = 0;
  for (; i < n; ++i) {
    AddressDirNode& entry = (*addressDirectory)[i];
    entry.duplicateOf = -1;
    entry.holdsAddress = true;
    if (inputFile) {
      entry.filePosition = inputFile->Tell();
      if (InputExhausted()) break;
    }
    if (i % 15 == 0 || i + 1 == n) {
      indexBar->DoPct(static_cast<float>(i + 1) / n);
      Repaint();
    }
    if (i % 200 == 0) platform.Yield();
    int wordCount = 0;
    if (InputKind() == ST_CONST) {
      StaticFetchAddr(inputFile.get(), i, &wordCount, scratch, 0, 1, 0);
    } else {
      FetchAddr(inputFile.get(), i, &wordCount, scratch, 0, 1, 0);
    }
    entry.wordCount = wordCount;
    platform.DrainMessages();
    if (stopRequested) return;
  }
  // The input ended before the block was full (it shrank after it was counted): the entries
  // left over hold no address, so they neither match nor get written.
  for (; i < n; ++i) (*addressDirectory)[i] = AddressDirNode{0, 0, -1, false};
  if (inputFile) nextBlockPosition = inputFile->Tell();
  indexBar->DoPct(1);
  Repaint();
}
