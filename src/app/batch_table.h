#pragma once

// The batch's side of a table input (sources/opened_input.h opens it): what the opening told
// written on standard error, the fields compared chosen (--fields, else the options file's
// field list where it names fields of the table, else every field, the first 64), names that
// are no fields refused as usage errors, and the sort (--sort, else the options file's sort
// picks that are fields of the table, unless --no-sort).

#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_options.h"

class OpenedInput;

enum class TableOpening { kOpened, kFailed, kUsageError };

// Writes what the input's opening has to tell on standard error, a line each.
void TellInputMessages(OpenedInput& input, std::FILE* err);

// The table was opened from options.input; storedFields and storedSorts are the options file's
// field and sort lists, as stored.
TableOpening SetUpBatchTable(const BatchOptions& options,
                             const std::vector<std::string>& storedFields,
                             const std::vector<std::string>& storedSorts, OpenedInput& table,
                             std::FILE* err);
