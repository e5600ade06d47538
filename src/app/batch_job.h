#pragma once

// One run of the batch front end: the same finder the window drives, built from the command
// line. It reads the start folder's KORMIDEX.CFG (for the threshold) and KORMIDEX.EXW, opens
// and counts the list, checks and opens the result files, runs the finder with automatic
// removal and prints one summary line. Nothing is written when the run cannot start.

#include <cstdio>

#include "app/batch_options.h"

// The exit status: 0 when the run completed, 1 when it did not, 2 when a result file exists
// and --replace was not given.
int RunBatchJob(const BatchOptions& options, std::FILE* out, std::FILE* err, bool showProgress);
