#pragma once

// What the user is told when a table's sort fails or is refused, in both front ends.

#include <string>

#include "sources/table_sort.h"

struct SortMessage {
  std::string caption;
  std::string text;
};

// A failure's message; a run file that cannot be opened is named in the caption.
SortMessage SortFailureMessage(SortFailure failure, const std::string& path);
// The refusal of a table of kSortRecordLimit records or more.
SortMessage SortLimitMessage();
