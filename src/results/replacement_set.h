#pragma once

// Several replaced files put in place as one: every file is first synced and named beside its
// target, then each takes its target's name, and only when all have do the old files go. A
// step that fails, or a name that is taken where no file may be replaced, puts back every file
// already replaced, so that the names end either all old or all new.

#include <cstddef>
#include <vector>

#include "results/file_replacement.h"

struct SetCommit {
  PlaceOutcome outcome = PlaceOutcome::kPlaced;
  std::size_t at = 0;  // the file that could not be put in place, when one could not
};

// Puts every file in place (over existing files only with `replaceExisting`); the files are
// null where there is none.
SetCommit CommitTogether(const std::vector<FileReplacement*>& files, bool replaceExisting);
