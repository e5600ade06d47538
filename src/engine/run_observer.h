#pragma once

// The four phases of a block, in order.
enum class RunPhase { kBuildingIndex, kFillingMatrix, kFindingDuplicates, kWritingOutput };

// What the run cannot go on from; the owner tells the user.
// kInputChanged: the input is no longer the file that was counted (it was cut short or
// rewritten during the run), so the results would be incomplete.
enum class RunFailure { kMatrixMemory, kInputUnreadable, kInputChanged };

// Watches a run: which phase it is in, how far each phase and the whole run are, the pairs
// found. Yield lets other programs run; Drain serves the user's waiting commands, which may
// stop the run (the finder checks after every drain). A front end without a user leaves both
// empty.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void EnterPhase(RunPhase phase) = 0;
  virtual void PhaseProgress(RunPhase phase, float fraction) = 0;
  virtual void OverallProgress(float fraction) = 0;
  // A block is done and the next one starts: the phase displays go back to 0.
  virtual void NextBlock() = 0;
  virtual void DuplicateFound() = 0;
  virtual void Failed(RunFailure failure) = 0;
  virtual void Yield() {}
  virtual void Drain() {}
};
