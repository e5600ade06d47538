/*
 * Times programs and prepares what they run on. Measured runs and memory-hungry work go into
 * forked children: TimeBatch reads an executed program's usage through wait4, and InChild carries
 * one number back through a pipe. EnsureList generates a list through WriteListApart, and so in a
 * child, and later runs reuse it under its file name. PhaseClock stands apart and splits a dialog
 * run's time by the phase text seen at each tick.
 */
#include "bench/bench_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>
#include <vector>

#include "bench/list_generator.h"
#include "kit/static_text.h"
#include "ui/kormidex_dlg.h"

// The whole interval goes to the phase shown now, even when the change came somewhere inside it,
// so the split is only as fine as the ticks are frequent.
void PhaseClock::Tick() {
  const Clock::time_point now = Clock::now();
  const std::string& phase = dialog.PhaseText1().Text();
  if (!current || phase != currentPhase) {
    currentPhase = phase;
    // A new phase starts at 0.0 and a returning one adds to its old sum. The pointer stays valid
    // because std::map does not move its elements on insertion.
    current = &seconds[phase];
  }
  *current += std::chrono::duration<double>(now - last).count();
  last = now;
}

double PhaseClock::Of(const std::string& phase) const {
  auto found = seconds.find(phase);
  return found == seconds.end() ? 0.0 : found->second;
}

void ClearResults(const std::filesystem::path& folder) {
  for (const char* name : {"kept.txt", "removed.txt", "removals.log", "kept.dbf", "removed.dbf",
                           "KORMIDEX.OUT", "KORMIDEX.DUP", "KORMIDEX.LOG"}) {
    std::error_code ignored;
    std::filesystem::remove(folder / name, ignored);
  }
  sync();
}

double PlainRead(const std::filesystem::path& list, long* words) {
  const Clock::time_point start = Clock::now();
  std::FILE* file = std::fopen(list.c_str(), "rb");
  *words = 0;
  if (!file) return 0;
  static char buffer[1 << 20];
  // Kept across chunks, so that a word cut by a chunk's end counts once: "ab" ending one chunk and
  // "c" starting the next add 1.
  bool inWord = false;
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    for (std::size_t i = 0; i < got; ++i) {
      const unsigned char c = static_cast<unsigned char>(buffer[i]);
      const bool space = c == ' ' || (c >= '\t' && c <= '\r');
      if (!space && !inWord) ++*words;
      inWord = !space;
    }
  }
  std::fclose(file);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

namespace {

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

}  // namespace

BatchTiming TimeBatch(std::vector<std::string> args, const std::filesystem::path& list) {
  // Done before the clock starts, so that the removals and the sync are not timed.
  ClearResults(list.parent_path());
  // The child gets a copy of any unwritten output, which would otherwise be written twice.
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::filesystem::current_path(list.parent_path());
    if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; the exit code 127 then makes succeeded false.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // The usage is that of this child alone, not a sum over earlier runs.
  wait4(child, &status, 0, &usage);
  return {std::chrono::duration<double>(Clock::now() - start).count(),
          Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss / 1024.0,
          WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

void PrepareFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::FILE* words = std::fopen((folder / "KORMIDEX.EXW").c_str(), "w");
  if (words) std::fclose(words);
}

std::filesystem::path EnsureList(const std::filesystem::path& folder, long count,
                                 ListVocabulary vocabulary) {
  const char* prefix = vocabulary == ListVocabulary::kRealistic ? "realistic-" : "list-";
  const std::filesystem::path list = folder / (prefix + std::to_string(count) + ".txt");
  // The name holds only count and vocabulary, so a list made with another seed or an older
  // generator would be reused unchanged.
  if (std::filesystem::exists(list)) return list;
  ListShape listShape;
  listShape.seed = 7;
  listShape.count = count;
  listShape.vocabulary = vocabulary;
  if (WriteListApart(listShape, list) < 0) return {};
  return list;
}

long InChild(const std::function<long()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const long result = work();
    _exit(write(pipeEnds[1], &result, sizeof result) == sizeof result ? 0 : 1);
  }
  // The parent's write end must be closed before the read: a pipe reports its end only when no
  // writer is left, so a child that died without a result would block the parent forever.
  close(pipeEnds[1]);
  long result = -1;
  if (read(pipeEnds[0], &result, sizeof result) != sizeof result) result = -1;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return result;
}

long WriteListApart(const ListShape& listShape, const std::filesystem::path& list) {
  return InChild([&] {
    std::vector<InjectedDuplicate> duplicates;
    return WriteAddressList(listShape, list.string(), &duplicates)
               ? static_cast<long>(duplicates.size())
               : -1L;
  });
}

std::filesystem::path BatchProgram(const char* benchProgram) {
  // From build/bench/some_bench the two parent steps lead to build, giving
  // build/src/app/kormidex-batch.
  return std::filesystem::absolute(benchProgram).parent_path().parent_path() / "src" / "app" /
         "kormidex-batch";
}

std::vector<std::string> BatchArgs(const std::filesystem::path& batch, int blockSize, int jobs,
                                   const char* output, const char* dups) {
  std::vector<std::string> args = {batch.string(), "--quiet", "--replace", "--block-size",
                                   std::to_string(blockSize)};
  if (jobs > 0) {
    args.push_back("--jobs");
    args.push_back(std::to_string(jobs));
  }
  for (const char* name : {"--output", output, "--dups", dups, "--log", "removals.log"})
    args.push_back(name);
  return args;
}
