#pragma once

// What the benchmarks share: timing a program in a child process, a plain read of a list as the
// floor, clearing the results of earlier runs, the time per phase of a run in the main dialog,
// the generated lists and the batch program's command line.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/list_generator.h"

class KormidexDlg;

using Clock = std::chrono::steady_clock;

// Adds the time since the last drain to the phase whose words the main dialog shows.
class PhaseClock {
 public:
  explicit PhaseClock(KormidexDlg& dialog) : dialog(dialog), last(Clock::now()) {}
  // Called at every drain: only a change of phase costs a look-up.
  void Tick();
  double Of(const std::string& phase) const;

 private:
  KormidexDlg& dialog;
  Clock::time_point last;
  std::map<std::string, double> seconds;
  std::string currentPhase;
  double* current = nullptr;
};

// Removes what earlier runs wrote into the folder and flushes every written file to the disk,
// so that the next timed run starts with no writing back of old files under way.
void ClearResults(const std::filesystem::path& folder);

// Seconds to read the whole file once in large chunks, counting its words into *words: the
// floor for any program that must look at every byte.
double PlainRead(const std::filesystem::path& list, long* words);

struct BatchTiming {
  double seconds = 0;
  double processorSeconds = 0;  // user and system, all threads
  double peakMegabytes = 0;
  bool succeeded = false;
};

// Runs a program (found in PATH) with these arguments in the list's folder, its standard output
// thrown away, after clearing the results of earlier runs.
BatchTiming TimeBatch(std::vector<std::string> args, const std::filesystem::path& list);

// Makes the folder, with an empty exclusion words file so that no word is excluded.
void PrepareFolder(const std::filesystem::path& folder);

// Runs `work` in a child process and returns what it returned, or -1 when the child gave
// nothing back: what it takes from the heap never counts towards this process's peak memory.
long InChild(const std::function<long()>& work);

// Writes the list in a child process, so that the generator's pools never count towards the
// peak memory of a run forked from this one. The duplicates planted, or -1 when it failed.
long WriteListApart(const ListShape& listShape, const std::filesystem::path& list);

// The generated list of `count` addresses in the folder (seed 7) of that vocabulary, written
// when it is not there; empty when it cannot be written.
std::filesystem::path EnsureList(const std::filesystem::path& folder, long count,
                                 ListVocabulary vocabulary = ListVocabulary::kUniform);

// The built kormidex-batch beside a benchmark at `benchProgram` (the build's bench/ folder).
std::filesystem::path BatchProgram(const char* benchProgram);

// kormidex-batch with automatic removal, block size, jobs (0: its default) and every result
// file; the input is left to add.
std::vector<std::string> BatchArgs(const std::filesystem::path& batch, int blockSize, int jobs,
                                   const char* output, const char* dups);
