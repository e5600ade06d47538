#pragma once

#include <cstdint>

#include "engine/matching_rules.h"
#include "engine/option_kinds.h"

// What a run needs to know besides its input: how alike two addresses must be, who decides a
// pair, how many addresses are compared with each other at a time, and the text layout. The
// front ends fill it (the window from its option dialogs, the batch from its command line); the
// finder only reads it, except that an automatic mode chosen in the review dialog lasts for the
// rest of the run.
struct RunOptions {
  int threshold = 50;  // percent of the smaller word count, 0 to 100
  DupPrefMode removalMode = DupPrefMode::DP_MANUAL;
  std::int32_t blockSize = 1000;  // addresses per block, and rows of the hit matrix
  SizeStatusType layout = SizeStatusType::ST_DYNA;
  int linesPerAddress = 0;  // SizeStatusType::ST_CONST only
  // The whole list as one block, searched without the hit matrix; blockSize is then ignored.
  bool wholeList = false;
  // A word in more addresses than this is looked up only in pairs with other such words when
  // the whole list is searched; a speed setting that changes no result. kRareMostByListSize
  // picks it by the list's size (WholeListSearch::RareMostFor).
  static constexpr std::int32_t kRareMostByListSize = -1;
  std::int32_t wholeListRareMost = kRareMostByListSize;
  // The threads that gather the rows' candidates when the whole list is searched; a speed
  // setting that changes no result.
  int searchThreads = 1;
  // A whole list of at most this many addresses is searched through the hit matrix, which
  // then takes at most 64 MB and is the faster where many addresses share many words; a speed
  // setting that changes no result.
  std::int32_t wholeListMatrixMost = 8192;
  // How words are compared; the classic rules unless the front end chooses others.
  MatchingRules rules;
};
