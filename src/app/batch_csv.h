#pragma once

// A CSV list opened for the batch: the columns compared (--fields, else the options file's
// list where every name is a column of the list, else the default columns).

#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_options.h"
#include "app/batch_table.h"

class OpenedInput;

// The list was opened from options.input; storedFields is the options file's field list.
TableOpening SetUpBatchCsv(const BatchOptions& options,
                           const std::vector<std::string>& storedFields, OpenedInput& list,
                           std::FILE* err);
