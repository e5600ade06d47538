/*
 * Pairs each sort failure, and the refusal of a table with too many records, with a caption and a
 * text from the string resources.
 */
#include "sources/sort_messages.h"

#include "resources/string_ids.h"
#include "resources/strings.h"

SortMessage SortFailureMessage(SortFailure failure, const std::string& path) {
  switch (failure) {
    case SortFailure::kTooLarge:
      return {res::String(res::kStrCaptionKormidexWarning), res::String(res::kStrTooLargeToSort)};
    case SortFailure::kCannotCreateFile:
      return {res::String(res::kStrCaptionDbError), res::String(res::kStrCannotOpenKdxFile)};
    case SortFailure::kCannotMerge:
      return {res::String(res::kStrCaptionSortingError), res::String(res::kStrCannotMerge)};
    // Only this case uses path, which takes the place of a fixed caption.
    case SortFailure::kCannotOpenRun: return {path, res::String(res::kStrCannotOpenRunFile)};
  }
  return {};
}

SortMessage SortLimitMessage() {
  return {res::String(res::kStrCaptionKormidex), res::String(res::kStrSortRecordLimit)};
}
