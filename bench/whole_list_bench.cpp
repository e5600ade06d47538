/*
 * Times a duplicate search that takes a generated list as a single block. RunWholeListBench gets
 * the list and its planted count from EnsureFarList, then forks a child that runs RunWholeList and
 * prints the time of each phase and the peak memory. After waiting for the child, the parent, if
 * asked, times the batch program on the same file, as one block and in blocks, and TimePreview
 * adds its preview. Both processes print through stdio, so the flushes around the fork matter.
 */
#include "bench/whole_list_bench.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/list_generator.h"
#include "bench/list_words.h"
#include "engine/automatic_reviewer.h"
#include "engine/duplicate_finder.h"
#include "engine/run_observer.h"
#include "results/result_file.h"
#include "results/text_result_sink.h"
#include "results/text_writer.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"

namespace {

// Times each phase of a finder's run by the phase it is in at each report.
class PhaseTimer : public RunObserver {
 public:
  // Tick comes before the switch, so that the time since the last report is charged to the phase
  // being left.
  void EnterPhase(RunPhase phase) override {
    Tick();
    current = static_cast<int>(phase);
  }
  void PhaseProgress(RunPhase, float) override {}
  void OverallProgress(float) override {}
  void NextBlock() override {}
  void DuplicateFound() override {}
  void Failed(RunFailure) override { failed = true; }
  // Time before the first phase is dropped, since current is still -1 then. The last phase has no
  // successor to close it, so RunWholeList calls Tick once more after the run.
  void Tick() {
    const Clock::time_point now = Clock::now();
    if (current >= 0) seconds[current] += std::chrono::duration<double>(now - last).count();
    last = now;
  }
  // Indexed by the value of RunPhase, which has to stay within 0 to 3; RunWholeList prints the
  // slots as words, index, search and write.
  double seconds[4] = {0, 0, 0, 0};
  bool failed = false;

 private:
  int current = -1;
  Clock::time_point last = Clock::now();
};

// The whole list as one block in this process, the result files beside the list; prints its
// line. The caller forks, so that the peak memory is the run's own.
int RunWholeList(const std::filesystem::path& list, long count, int threshold, int jobs,
                 long planted) {
  const Clock::time_point start = Clock::now();
  std::unique_ptr<TextReader> reader = TextReader::Open(list.string());
  if (!reader) return 1;
  TextAddressSource source(std::move(reader));
  source.SetLayout(SizeStatusType::ST_DYNA, 0);
  // Counted as the batch counts with several jobs, so that the words are read on every thread.
  if (jobs > 1) {
    source.SetCountedBlockSize(1000);
    source.CountOnThreads(jobs);
  }
  source.Count(nullptr);
  const double counting = std::chrono::duration<double>(Clock::now() - start).count();
  ResultFile files[3];
  const char* names[3] = {"kept.txt", "removed.txt", "removals.log"};
  for (int k = 0; k < 3; ++k) {
    files[k].enabled = 1;
    files[k].name = (list.parent_path() / names[k]).string();
    files[k].stream = TextWriter::Open(files[k].name);
  }
  WriteLogHeader(files[2], list.string());
  TextResultSink sink(files[0], files[1], files[2], [](const std::string&) {});
  RunOptions options;
  options.threshold = threshold;
  options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
  options.wholeList = true;
  options.searchThreads = jobs;
  AutomaticReviewer reviewer(DupPrefMode::DP_KEEP_LOWEST);
  PhaseTimer phases;
  DuplicateFinder finder(options, nullptr, source, reviewer, sink, phases);
  finder.Run();
  phases.Tick();
  // Closed before the clock is read, so that the total includes finishing the files.
  for (ResultFile& file : files) file.stream->Close();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double total = std::chrono::duration<double>(Clock::now() - start).count();
  // Linux gives ru_maxrss in kilobytes: 204800 prints as 200.0 MB and, for 1000000 addresses, as
  // 210 bytes each. The duplicates found are divided by those planted, so 1.00 means equal counts,
  // not that the same addresses were found.
  std::printf("%9ld addresses  whole list on %d threads %7.3f s  peak %6.1f MB (%.0f bytes per "
              "address)  count %.3f s  words %.3f s  "
              "index %.3f s  search %.3f s  write %.3f s  looked at %.1f per address  "
              "duplicates %ld (planted %ld: %.2f times)%s\n",
              count, jobs, total, usage.ru_maxrss / 1024.0, usage.ru_maxrss * 1024.0 / count,
              counting, phases.seconds[0], phases.seconds[1], phases.seconds[2], phases.seconds[3],
              static_cast<double>(finder.CandidatesGathered()) / count, finder.DuplicatesFound(),
              planted, planted > 0 ? static_cast<double>(finder.DuplicatesFound()) / planted : 0.0,
              phases.failed || finder.StopRequested() ? "  (failed)" : "");
  // The child ends with _exit, which does not flush stdio, so without this the line would be lost
  // when stdout is a file or a pipe.
  std::fflush(stdout);
  return 0;
}

// The list with 10 % near duplicates, one in ten of them far away, written when it is not
// there, with the number of duplicates planted beside it; that number, or -1 when the list
// cannot be written.
long EnsureFarList(const std::filesystem::path& list, long count, ListVocabulary vocabulary) {
  const std::filesystem::path plantedFile = list.string() + ".planted";
  long planted = -1;
  if (std::FILE* file = std::fopen(plantedFile.c_str(), "r")) {
    // An unreadable number counts as none, and the list is then written again.
    if (std::fscanf(file, "%ld", &planted) != 1) planted = -1;
    std::fclose(file);
  }
  // An existing list is reused as it is. Its name tells just the vocabulary and the count, so
  // after a change to the shape below the old files must be deleted to get a new list.
  if (planted >= 0 && std::filesystem::exists(list)) return planted;
  ListShape listShape;
  listShape.seed = 7;
  listShape.count = count;
  listShape.dupRate = 0.1;
  listShape.farShare = 0.1;
  listShape.vocabulary = vocabulary;
  planted = WriteListApart(listShape, list);
  if (planted < 0) return -1;
  // If this file cannot be opened the count is still returned; the next run merely generates the
  // list again.
  if (std::FILE* file = std::fopen(plantedFile.c_str(), "w")) {
    std::fprintf(file, "%ld\n", planted);
    std::fclose(file);
  }
  return planted;
}

// The batch's --preview of the whole list at `lowest`, and a whole-list run at that threshold.
void TimePreview(const std::filesystem::path& batch, const std::filesystem::path& list, long count,
                 int lowest, const std::string& jobs) {
  const std::string percent = std::to_string(lowest);
  const BatchTiming preview =
      TimeBatch({batch.string(), "--quiet", "--jobs", jobs, "--preview", percent,
                 "--preview-format", "tsv", "--block-size", "all", list.string()},
                list);
  const BatchTiming run = TimeBatch({batch.string(), "--quiet", "--replace", "--jobs", jobs,
                                     "--threshold", percent, "--block-size", "all", list.string()},
                                    list);
  // The ratio is preview time over run time: 3 s against 4 s gives 0.75.
  std::printf("%9ld addresses  preview from %d %% %7.3f s  peak %6.1f MB  run at %d %% %7.3f s  "
              "peak %6.1f MB  ratio %.2f%s\n",
              count, lowest, preview.seconds, preview.peakMegabytes, lowest, run.seconds,
              run.peakMegabytes, run.seconds > 0 ? preview.seconds / run.seconds : 0.0,
              preview.succeeded && run.succeeded ? "" : "  (a run failed)");
  std::fflush(stdout);
}

}  // namespace

// The list with far duplicates, searched whole in this process and by the batch program, and
// the batch program in blocks on one job.

void RunWholeListBench(const std::filesystem::path& batch, const WholeListBench& options,
                       long count) {
  const char* prefix = options.vocabulary == ListVocabulary::kRealistic ? "far-" : "far-uniform-";
  const std::filesystem::path list = options.folder / (prefix + std::to_string(count) + ".txt");
  const long planted = EnsureFarList(list, count, options.vocabulary);
  if (planted < 0) return;
  std::printf("%s, %ld addresses: %ld distinct words, %ld near duplicates planted\n",
              ListName(options.vocabulary), count, DistinctWords(list), planted);
  // Text still buffered at the fork would be copied into the child and printed a second time by
  // its own flush.
  std::fflush(stdout);
  const pid_t child = fork();
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
  const int jobs = options.jobs > 0
                       ? options.jobs
                       : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // The child must stop here: returning would run the rest of the benchmark twice, and exit would
  // run the handlers inherited from the parent.
  if (child == 0) _exit(RunWholeList(list, count, options.threshold, jobs, planted));
  int status = 0;
  waitpid(child, &status, 0);
  if (!options.withBatch) return;
  const std::string threshold = std::to_string(options.threshold);
  const std::string jobText = std::to_string(jobs);
  std::vector<std::string> whole = {batch.string(), "--quiet",    "--replace", "--threshold",
                                    threshold,      "--jobs",     jobText,     "--block-size",
                                    "all",          list.string()};
  // The same arguments as above except for the block size, so the ratio of the two times shows
  // what searching in one block costs: 12 s against 8 s prints 1.50.
  std::vector<std::string> blocks = {
      batch.string(), "--quiet",      "--replace",
      "--threshold",  threshold,      "--jobs",
      jobText,        "--block-size", std::to_string(options.blockSize),
      list.string()};
  const BatchTiming wholeRun = TimeBatch(whole, list);
  const BatchTiming blockRun = TimeBatch(blocks, list);
  std::printf("%9ld addresses  batch on %d jobs: whole list %7.3f s  peak %6.1f MB  in blocks of "
              "%d %7.3f s  peak %6.1f MB  ratio %.2f%s\n",
              count, jobs, wholeRun.seconds, wholeRun.peakMegabytes, options.blockSize,
              blockRun.seconds, blockRun.peakMegabytes,
              blockRun.seconds > 0 ? wholeRun.seconds / blockRun.seconds : 0.0,
              wholeRun.succeeded && blockRun.succeeded ? "" : "  (a run failed)");
  std::fflush(stdout);
  // 0 still asks for a preview; only a negative value turns it off.
  if (options.previewLowest >= 0) TimePreview(batch, list, count, options.previewLowest, jobText);
}
