#pragma once

// The whole list searched as one block, without the hit matrix, on lists with far duplicates:
// the list's distinct words and planted duplicates, the finder in a process of its own (each
// phase, the addresses looked at, the peak memory, the addresses removed against those
// planted), then, when asked, the batch program as one block and in blocks on one job.

#include <filesystem>

#include "bench/list_generator.h"

struct WholeListBench {
  std::filesystem::path folder;  // where the list is written once and kept
  int blockSize = 1000;          // of the batch run it is compared with
  int threshold = 50;
  bool withBatch = false;
  ListVocabulary vocabulary = ListVocabulary::kRealistic;
  // With the batch: also its --preview at this lowest percentage, against a whole-list run at
  // it; -1 for none.
  int previewLowest = -1;
  // Threads of the search, and jobs of the batch runs (the whole list and the blocks it is
  // compared with); 0 for one on every processor.
  int jobs = 0;
};

void RunWholeListBench(const std::filesystem::path& batch, const WholeListBench& options,
                       long count);
