/*
 * Picks the string id for each kind of failed run; unreadable input shares the final cannot-open
 * text with any unlisted value.
 */
#include "results/run_failure_text.h"

#include "resources/string_ids.h"

int RunFailureMessage(RunFailure failure) {
  switch (failure) {
    case RunFailure::kMatrixMemory: return res::kStrMatrixRowNoMemory;
    case RunFailure::kInputChanged: return res::kStrInputChanged;
    case RunFailure::kInputUnreadable: break;
  }
  return res::kStrCannotOpenInput;
}
