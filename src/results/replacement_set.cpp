/*
 * Commits a group of file replacements in three passes: stage all, place all, finish all.
 * Finishing waits until the last file is placed, because until then an earlier one may still have
 * to be restored.
 */
#include "results/replacement_set.h"

namespace {

// Walks backwards from the file before `end`, undoing the latest placement first.
void RestoreBefore(const std::vector<FileReplacement*>& files, std::size_t end) {
  while (end-- > 0) {
    if (files[end]) files[end]->Restore();
  }
}

}  // namespace

SetCommit CommitTogether(const std::vector<FileReplacement*>& files, bool replaceExisting) {
  for (std::size_t k = 0; k < files.size(); ++k) {
    // No target name has changed hands yet, so a failure here needs no restoring.
    if (files[k] && !files[k]->Stage()) return {PlaceOutcome::kFailed, k};
  }
  for (std::size_t k = 0; k < files.size(); ++k) {
    if (!files[k]) continue;
    const PlaceOutcome placed = files[k]->Place(replaceExisting);
    if (placed == PlaceOutcome::kPlaced) continue;
    RestoreBefore(files, k);
    return {placed, k};
  }
  for (FileReplacement* file : files) {
    if (file) file->Finish();
  }
  return {};
}
