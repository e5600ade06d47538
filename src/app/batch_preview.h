#pragma once

// The batch's --preview: the search at the lowest percentage without removal (PreviewRun), and
// what it prints: one row per percentage (the pairs at it, at it or above, and the addresses a
// run at it would remove), then three example pairs at each of the percentages where the
// removals change most. As TSV, the table alone.

#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_progress.h"
#include "engine/match_preview.h"
#include "run/preview_run.h"

// The table, highest percentage first; as TSV with a header row of column names.
std::string PreviewTable(const std::vector<ThresholdPreview>& table, bool tsv);

// The `most` percentages whose removals grow most over the percentage above, highest first
// where two grow as much; none where nothing is removed.
std::vector<int> SteepestPercentages(const std::vector<ThresholdPreview>& table, std::size_t most);

// One example: both addresses on a line each (their lines joined by " / ") and the shared words.
std::string ExampleText(const PreviewExample& example);

// Runs the preview, clears the progress line and prints to `out`; false when the search did
// not complete or the printing failed.
bool PrintPreview(PreviewRun& preview, bool tsv, std::FILE* out, BatchProgress* progress);
