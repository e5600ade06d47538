#pragma once

#include <string>
#include <vector>

#include "engine/run_observer.h"
#include "fuzz_support.h"

// A run without a user: nothing shown, failures remembered, and every fraction of the way done
// a number from 0 to 1, as a bar needs it.
class QuietObserver : public RunObserver {
 public:
  void EnterPhase(RunPhase) override {}
  void PhaseProgress(RunPhase, float fraction) override { CheckFraction(fraction); }
  void OverallProgress(float fraction) override { CheckFraction(fraction); }
  void NextBlock() override {}
  void DuplicateFound() override {}
  void Failed(RunFailure failure) override { failures.push_back(failure); }

  std::vector<RunFailure> failures;

 private:
  static void CheckFraction(float fraction) {
    fuzz_support::Check(fraction >= 0 && fraction <= 1, "progress is a fraction from 0 to 1",
                        std::to_string(fraction));
  }
};
