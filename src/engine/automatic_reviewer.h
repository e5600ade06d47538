#pragma once

#include "engine/reviewer.h"

// The reviewer of a run without a user: with automatic removal the finder decides every pair
// itself, so this only answers if asked, with the run's mode.
class AutomaticReviewer : public Reviewer {
 public:
  explicit AutomaticReviewer(DupPrefMode mode) : mode(mode) {}
  ReviewAnswer Decide(const DuplicatePair&) override { return {Decision::kAutomatic, mode}; }

 private:
  DupPrefMode mode;
};
