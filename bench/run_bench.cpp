// Whole runs of the program through the script back end, in automatic mode with the log,
// output and dup files enabled, on generated lists of 10,000, 100,000 and 1,000,000 addresses.
// Prints wall time, addresses per second, peak memory and the time spent in each of the four
// phases. A benchmark, not a test: it never fails on a time.
//
// With --batch it also runs the built kormidex-batch on each list with --jobs N (default: the
// number of processors), and prints its wall time and peak memory beside a plain read of the
// same file (every byte read once and its words counted, as wc -w does), and their ratio.
//
//   run_bench [--counts 10000,100000,1000000] [--block-size N] [--keep DIR] [--batch 1]
//             [--jobs N] [--tables 1] [--whole-list 1] [--threshold P]
//
// With --tables 1 it also writes each list as a dBase table of eight 40-byte fields (one line
// of the address each) and times the batch program on the table (result tables and log) beside
// the same addresses as a text list, both on one job.
//
// With --whole-list 1 it searches instead lists with 10 % near duplicates, one in ten of them
// far away, as one block without the hit matrix: the finder in this process with automatic
// removal and every result file, the time of each phase, the earlier addresses looked at per
// address and the peak memory; then the batch program on the same list as one block and in
// blocks of --block-size on one job, and their ratio. --threshold sets the threshold (50).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/list_generator.h"
#include "engine/automatic_reviewer.h"
#include "engine/duplicate_finder.h"
#include "engine/run_observer.h"
#include "engine/thousand_unit.h"
#include "kit/script/scripted_platform.h"
#include "kit/static_text.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "results/text_result_sink.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"
#include "ui/dup_pref_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/xr_long_ctr.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::vector<long> counts{10000, 100000, 1000000};
  int blockSize = 1000;
  std::filesystem::path folder;
  bool batch = false;
  int jobs = 0;  // 0: kormidex-batch's default
  bool tables = false;
  bool wholeList = false;
  int threshold = 50;
};

// Adds the time since the last drain to the phase whose words the main dialog shows.
class PhaseClock {
 public:
  explicit PhaseClock(KormidexDlg& dialog) : dialog(dialog), last(Clock::now()) {}
  void Tick() {
    const Clock::time_point now = Clock::now();
    seconds[dialog.PhaseText1().Text()] += std::chrono::duration<double>(now - last).count();
    last = now;
  }
  double Of(const std::string& phase) const {
    auto found = seconds.find(phase);
    return found == seconds.end() ? 0.0 : found->second;
  }

 private:
  KormidexDlg& dialog;
  Clock::time_point last;
  std::map<std::string, double> seconds;
};

// Runs one list in this process and prints its line; the caller forks, so that the peak memory
// is the run's own.
int RunOne(const std::filesystem::path& list, long count, int blockSize) {
  kit::ScriptedPlatform platform;
  kit::SetPlatform(&platform);
  // Replace existing result files: Yes; view the log after the summary: No.
  platform.SetAnswerer([](const kit::ScriptedPlatform::MessageRecord& message) {
    return message.text.find("already exists") != std::string::npos ? kit::Answer::Yes
                                                                    : kit::Answer::No;
  });
  platform.OnModal(file_type_ids::kTemplate, [](kit::DialogFrame& dialog) {
    dialog.Click(file_type_ids::kVariableButton);
    dialog.Click(file_type_ids::kCloseButton);
  });
  std::filesystem::current_path(list.parent_path());
  THOUSANDUNIT = blockSize;
  const Clock::time_point start = Clock::now();
  KormidexDlg dialog(nullptr);
  platform.QueueOpenFile(list.string());
  dialog.Click(main_ids::kOpenButton);  // opening a text list enables the output file as well
  const Clock::time_point opened = Clock::now();
  dialog.DupPrefDialog().SetMode(DP_KEEP_LOWEST);
  PhaseClock phases(dialog);
  platform.SetDrainHook([&](int) { phases.Tick(); });
  dialog.Click(main_ids::kBeginButton);
  phases.Tick();
  const Clock::time_point done = Clock::now();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double total = std::chrono::duration<double>(done - start).count();
  const double counting = std::chrono::duration<double>(opened - start).count();
  std::printf("%9ld addresses  %7.3f s  %10.0f addr/s  peak %6.1f MB  open+count %.3f s  "
              "index %.3f s  matrix %.3f s  scan %.3f s  write %.3f s  duplicates %d\n",
              count, total, count / total, usage.ru_maxrss / 1024.0, counting,
              phases.Of("Building"), phases.Of("Filling"), phases.Of("Finding"),
              phases.Of("Writing"), static_cast<int>(dialog.DupCounter().Count()));
  for (const auto& failure : platform.Failures()) std::printf("  script: %s\n", failure.c_str());
  kit::SetPlatform(nullptr);
  std::fflush(stdout);  // the child leaves through _exit, which flushes nothing
  return 0;
}

// Seconds to read the whole file once in large chunks, counting its words: the floor for any
// program that must look at every byte.
double PlainRead(const std::filesystem::path& list, long* words) {
  const Clock::time_point start = Clock::now();
  std::FILE* file = std::fopen(list.c_str(), "rb");
  *words = 0;
  if (!file) return 0;
  static char buffer[1 << 20];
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

struct BatchTiming {
  double seconds = 0;
  double peakMegabytes = 0;
  bool succeeded = false;
};

// Runs kormidex-batch with these arguments in the list's folder.
BatchTiming TimeBatch(std::vector<std::string> args, const std::filesystem::path& list) {
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::filesystem::current_path(list.parent_path());
    if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return {std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss / 1024.0,
          WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

std::vector<std::string> BatchArgs(const std::filesystem::path& batch, const Options& options,
                                   int jobs, const char* output, const char* dups) {
  std::vector<std::string> args = {batch.string(), "--quiet", "--replace", "--block-size",
                                   std::to_string(options.blockSize)};
  if (jobs > 0) {
    args.push_back("--jobs");
    args.push_back(std::to_string(jobs));
  }
  for (const char* name : {"--output", output, "--dups", dups, "--log", "removals.log"})
    args.push_back(name);
  return args;
}

// Runs kormidex-batch on the list with automatic removal and every result file, and prints its
// time and peak memory beside a plain read of the file.
void RunBatch(const std::filesystem::path& batch, const std::filesystem::path& list, long count,
              const Options& options) {
  long words = 0;
  const double floor = PlainRead(list, &words);
  std::vector<std::string> args =
      BatchArgs(batch, options, options.jobs, "kept.txt", "removed.txt");
  args.push_back(list.string());
  const BatchTiming run = TimeBatch(args, list);
  std::printf("%9ld addresses  batch %7.3f s  peak %6.1f MB  plain read %.3f s (%ld words)  "
              "ratio %.2f%s\n",
              count, run.seconds, run.peakMegabytes, floor, words,
              floor > 0 ? run.seconds / floor : 0.0, run.succeeded ? "" : "  (the batch failed)");
  std::fflush(stdout);
}

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int k = 0; k < size; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// The list as a dBase III table: eight character fields of 40 bytes, LINE1 to LINE8, each
// address's lines in them, the rest blank.
bool WriteTable(const std::filesystem::path& list, const std::filesystem::path& table) {
  constexpr int kFields = 8, kWidth = 40;
  std::ifstream in(list, std::ios::binary);
  std::ofstream out(table, std::ios::binary);
  if (!in || !out) return false;
  const int headerLength = 32 + 32 * kFields + 1;
  const int recordLength = 1 + kFields * kWidth;
  std::string header(static_cast<std::size_t>(headerLength), '\0');
  header[0] = 0x03;
  header[1] = 126;  // 2026
  header[2] = 12;
  header[3] = 23;
  PutLittleEndian(header, 8, headerLength, 2);
  PutLittleEndian(header, 10, recordLength, 2);
  for (int f = 0; f < kFields; ++f) {
    const std::size_t at = 32 + 32 * static_cast<std::size_t>(f);
    const std::string name = "LINE" + std::to_string(f + 1);
    header.replace(at, name.size(), name);
    header[at + 11] = 'C';
    header[at + 16] = static_cast<char>(kWidth);
  }
  header[static_cast<std::size_t>(headerLength) - 1] = 0x0D;
  out << header;
  std::uint32_t records = 0;
  std::string record(static_cast<std::size_t>(recordLength), ' ');
  int line = 0;
  const auto flush = [&] {
    if (line == 0) return;
    out << record;
    ++records;
    record.assign(static_cast<std::size_t>(recordLength), ' ');
    line = 0;
  };
  for (std::string text; std::getline(in, text);) {
    if (text.empty()) {
      flush();
      continue;
    }
    if (line < kFields) {
      const std::size_t length = std::min<std::size_t>(text.size(), kWidth);
      record.replace(1 + static_cast<std::size_t>(line) * kWidth, length, text, 0, length);
    }
    ++line;
  }
  flush();
  out << '\x1a';
  out.seekp(4);
  std::string count(4, '\0');
  PutLittleEndian(count, 0, records, 4);
  out << count;
  return static_cast<bool>(out);
}

// The same addresses as a text list and as a table, one job each, result files and log.
void RunTables(const std::filesystem::path& batch, const std::filesystem::path& list, long count,
               const Options& options) {
  const std::filesystem::path table =
      list.parent_path() / ("table-" + std::to_string(count) + ".dbf");
  if (!std::filesystem::exists(table) && !WriteTable(list, table)) {
    std::printf("cannot write %s\n", table.c_str());
    return;
  }
  std::vector<std::string> textArgs = BatchArgs(batch, options, 1, "kept.txt", "removed.txt");
  textArgs.push_back(list.string());
  std::vector<std::string> tableArgs = BatchArgs(batch, options, 1, "kept.dbf", "removed.dbf");
  tableArgs.push_back(table.string());
  const BatchTiming text = TimeBatch(textArgs, list);
  const BatchTiming dbf = TimeBatch(tableArgs, list);
  std::printf("%9ld addresses  text list %7.3f s  peak %6.1f MB  table %7.3f s  peak %6.1f MB  "
              "ratio %.2f%s\n",
              count, text.seconds, text.peakMegabytes, dbf.seconds, dbf.peakMegabytes,
              text.seconds > 0 ? dbf.seconds / text.seconds : 0.0,
              text.succeeded && dbf.succeeded ? "" : "  (a run failed)");
  std::fflush(stdout);
}

// Times each phase of a finder's run by the phase it is in at each report.
class PhaseTimer : public RunObserver {
 public:
  void EnterPhase(RunPhase phase) override {
    Tick();
    current = static_cast<int>(phase);
  }
  void PhaseProgress(RunPhase, float) override {}
  void OverallProgress(float) override {}
  void NextBlock() override {}
  void DuplicateFound() override {}
  void Failed(RunFailure) override { failed = true; }
  void Tick() {
    const Clock::time_point now = Clock::now();
    if (current >= 0) seconds[current] += std::chrono::duration<double>(now - last).count();
    last = now;
  }
  double seconds[4] = {0, 0, 0, 0};
  bool failed = false;

 private:
  int current = -1;
  Clock::time_point last = Clock::now();
};

// The whole list as one block in this process, the result files beside the list; prints its
// line. The caller forks, so that the peak memory is the run's own.
int RunWholeList(const std::filesystem::path& list, long count, int threshold) {
  const Clock::time_point start = Clock::now();
  std::unique_ptr<TextReader> reader = TextReader::Open(list.string());
  if (!reader) return 1;
  TextAddressSource source(std::move(reader));
  source.SetLayout(ST_DYNA, 0);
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
  options.removalMode = DP_KEEP_LOWEST;
  options.wholeList = true;
  AutomaticReviewer reviewer(DP_KEEP_LOWEST);
  PhaseTimer phases;
  DuplicateFinder finder(options, nullptr, source, reviewer, sink, phases);
  finder.Run();
  phases.Tick();
  for (ResultFile& file : files) file.stream->Close();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double total = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%9ld addresses  whole list %7.3f s  peak %6.1f MB  count %.3f s  words %.3f s  "
              "index %.3f s  search %.3f s  write %.3f s  looked at %.1f per address  "
              "duplicates %ld%s\n",
              count, total, usage.ru_maxrss / 1024.0, counting, phases.seconds[0],
              phases.seconds[1], phases.seconds[2], phases.seconds[3],
              static_cast<double>(finder.CandidatesGathered()) / count, finder.DuplicatesFound(),
              phases.failed || finder.StopRequested() ? "  (failed)" : "");
  std::fflush(stdout);
  return 0;
}

// The list with far duplicates, searched whole in this process and by the batch program, and
// the batch program in blocks on one job.
void RunWholeListBench(const std::filesystem::path& batch, const Options& options, long count) {
  const std::filesystem::path list = options.folder / ("far-" + std::to_string(count) + ".txt");
  if (!std::filesystem::exists(list)) {
    ListSpec listSpec;
    listSpec.seed = 7;
    listSpec.count = count;
    listSpec.dupRate = 0.1;
    listSpec.farShare = 0.1;
    if (!WriteAddressList(listSpec, list.string())) return;
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) _exit(RunWholeList(list, count, options.threshold));
  int status = 0;
  waitpid(child, &status, 0);
  if (!options.batch) return;
  const std::string threshold = std::to_string(options.threshold);
  std::vector<std::string> whole = {batch.string(), "--quiet",      "--replace", "--threshold",
                                    threshold,      "--block-size", "all",       list.string()};
  std::vector<std::string> blocks = {batch.string(),
                                     "--quiet",
                                     "--replace",
                                     "--threshold",
                                     threshold,
                                     "--jobs",
                                     "1",
                                     "--block-size",
                                     std::to_string(options.blockSize),
                                     list.string()};
  const BatchTiming wholeRun = TimeBatch(whole, list);
  const BatchTiming blockRun = TimeBatch(blocks, list);
  std::printf("%9ld addresses  batch whole list %7.3f s  peak %6.1f MB  in blocks of %d "
              "%7.3f s  peak %6.1f MB  ratio %.2f%s\n",
              count, wholeRun.seconds, wholeRun.peakMegabytes, options.blockSize, blockRun.seconds,
              blockRun.peakMegabytes,
              blockRun.seconds > 0 ? wholeRun.seconds / blockRun.seconds : 0.0,
              wholeRun.succeeded && blockRun.succeeded ? "" : "  (a run failed)");
  std::fflush(stdout);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--counts") {
      options.counts.clear();
      std::stringstream list(value);
      for (std::string item; std::getline(list, item, ',');)
        options.counts.push_back(std::stol(item));
    } else if (flag == "--block-size") {
      options.blockSize = std::stoi(value);
    } else if (flag == "--keep") {
      options.folder = value;
    } else if (flag == "--batch") {
      options.batch = value != "0";
    } else if (flag == "--jobs") {
      options.jobs = std::stoi(value);
    } else if (flag == "--tables") {
      options.tables = value != "0";
    } else if (flag == "--whole-list") {
      options.wholeList = value != "0";
    } else if (flag == "--threshold") {
      options.threshold = std::stoi(value);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  // The batch program is built beside the benchmark, in the build's src/app.
  const std::filesystem::path batch =
      std::filesystem::absolute(argv[0]).parent_path().parent_path() / "src" / "app" /
      "kormidex-batch";
  const bool keep = !options.folder.empty();
  if (!keep)
    options.folder =
        std::filesystem::temp_directory_path() / ("kormidex-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(options.folder);
  {
    std::FILE* words = std::fopen((options.folder / "KORMIDEX.EXW").c_str(), "w");
    if (words) std::fclose(words);
  }
  for (long count : options.counts) {
    if (options.wholeList) {
      RunWholeListBench(batch, options, count);
      continue;
    }
    const std::filesystem::path list = options.folder / ("list-" + std::to_string(count) + ".txt");
    if (!std::filesystem::exists(list)) {
      ListSpec listSpec;
      listSpec.seed = 7;
      listSpec.count = count;
      if (!WriteAddressList(listSpec, list.string())) {
        std::fprintf(stderr, "cannot write %s\n", list.c_str());
        return 1;
      }
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) _exit(RunOne(list, count, options.blockSize));
    int status = 0;
    waitpid(child, &status, 0);
    if (options.batch) RunBatch(batch, list, count, options);
    if (options.tables) RunTables(batch, list, count, options);
  }
  if (!keep) std::filesystem::remove_all(options.folder);
  return 0;
}
