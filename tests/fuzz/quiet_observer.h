#pragma once

#include <vector>

#include "engine/run_observer.h"

// A run without a user: nothing shown, failures remembered.
class QuietObserver : public RunObserver {
 public:
  void EnterPhase(RunPhase) override {}
  void PhaseProgress(RunPhase, float) override {}
  void OverallProgress(float) override {}
  void NextBlock() override {}
  void DuplicateFound() override {}
  void Failed(RunFailure failure) override { failures.push_back(failure); }

  std::vector<RunFailure> failures;
};
