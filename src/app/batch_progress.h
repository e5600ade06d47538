#pragma once

// The batch's observer of a run: one progress line on a terminal, rewritten in place with the
// overall fraction, the block, the phase and the duplicates found, at most every tenth of a
// second so that a big list pays nothing for it; and the run's failures, one line each on
// standard error. Whether the line is shown is the caller's choice.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/run_observer.h"

class BatchProgress : public RunObserver {
 public:
  // Shows no progress unless `enabled` (standard error is a terminal and --quiet was not given).
  BatchProgress(std::FILE* terminal, bool enabled, long blocks);

  void EnterPhase(RunPhase phase) override;
  void PhaseProgress(RunPhase, float) override {}
  void OverallProgress(float fraction) override { overall = fraction; }
  void NextBlock() override { ++block; }
  void DuplicateFound() override { ++duplicates; }
  void Failed(RunFailure failure) override;
  void Drain() override;

  // At every drain, asks `wanted` and, when it says so, calls `stop` (which stops the run).
  void StopWhen(std::function<bool()> wanted, std::function<void()> stop);

  // Removes the line, so that a message or the end of the run starts on a clean line.
  void Clear();
  // One problem, on a line of its own.
  void Report(const std::string& line);

 private:
  using Clock = std::chrono::steady_clock;

  std::FILE* terminal;
  bool enabled;
  long blocks;
  long block = 1;
  long duplicates = 0;
  float overall = 0;
  std::string phase;
  bool lineShown = false;
  std::function<bool()> stopWanted;
  std::function<void()> stopRun;
  Clock::time_point lastShown{};
};

// The progress line's text: "  42%  block 3 of 8  Finding Duplicates  17 duplicates".
std::string ProgressLine(int percent, int block, int blocks, const std::string& phase,
                         long duplicates);
