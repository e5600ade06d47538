// Whole runs of the program through the script back end, in automatic mode with the log,
// output and dup files enabled, on generated lists of 10,000, 100,000, 1,000,000 and 10,000,000
// addresses. Prints wall time, addresses per second, peak memory, the time spent counting and
// in each of the four phases, and the ratio to a plain read of the same file (every byte read
// once and its words counted, as wc -w does) measured in the same run. A benchmark, not a
// test: it never fails on a time.
//
// With --batch it also runs the built kormidex-batch on each list with --jobs N (default: the
// number of processors), and prints its wall and processor time and peak memory beside the
// plain read and `wc -w` itself on the same file, and the ratios. At the end it prints how the
// times grew from each list to the one ten times as long (linear growth is 10).
// Result files of an earlier run are removed and everything written is flushed to the disk
// before each timed run, so that no run pays for the writing back of another's files.
//
//   run_bench [--counts 10000,100000,1000000,10000000] [--block-size N] [--keep DIR]
//             [--batch 1] [--jobs N] [--tables 1] [--sort 1] [--exclusions N]
//             [--whole-list 1] [--threshold P] [--preview P] [--csv 1]
//             [--lists realistic,uniform]
//
// Each count runs on the realistic list (names, streets and cities with the frequencies of a
// national list) and then on the uniform list (a few dozen of each, most addresses alike), or
// on those --lists names; a line before each names the list and its distinct words.
//
// With --tables 1 it also writes each list as a dBase table of eight 40-byte fields (one line
// of the address each) and times the batch program on the table (result tables and log) beside
// the same addresses as a text list, both on one job.
//
// With --csv 1 it also writes each list as a CSV list of eight columns (bench/csv_bench.h) and
// times the batch program on it (CSV output and dup files and the log) beside the text list in
// the same way.
// With --sort 1 it first sorts a table of 99,999 of the generator's addresses (NAME, STREET,
// CITY, STATE, ZIP) by NAME, ZIP and STREET, and prints the time of the runs, of the merge and
// of the whole sort, and the peak memory of the process that sorted.
// With --exclusions N it times the loading of an exclusion words file of N distinct words in
// no order: into the list alone, and into the exclusion words dialog with its list control.
// With --whole-list 1 it searches instead lists with 10 % near duplicates, one in ten of them
// far away, as one block without the hit matrix: the finder in this process with automatic
// removal and every result file, the time of each phase, the earlier addresses looked at per
// address and the peak memory; then the batch program on the same list as one block and in
// blocks of --block-size on one job, and their ratio. --threshold sets the threshold (50).
// With --preview P as well, the batch's --preview of the whole list from P %, against a
// whole-list run at P %.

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
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/list_generator.h"
#include "engine/thousand_unit.h"
#include "kit/combo_box.h"
#include "kit/script/scripted_platform.h"
#include "kit/static_text.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "sources/db_file.h"
#include "sources/lookup_index.h"
#include "sources/table_sort.h"
#include "ui/dup_pref_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/xr_long_ctr.h"

#include "bench/bench_support.h"
#include "bench/csv_bench.h"
#include "bench/exclusion_bench.h"
#include "bench/list_words.h"
#include "bench/whole_list_bench.h"

namespace {

struct Options {
  std::vector<long> counts{10000, 100000, 1000000, 10000000};
  int blockSize = 1000;
  std::filesystem::path folder;
  bool batch = false;
  int jobs = 0;  // 0: kormidex-batch's default
  bool tables = false;
  bool csv = false;
  bool sort = false;
  long exclusions = 0;
  bool wholeList = false;
  int threshold = 50;
  int previewLowest = -1;
  std::vector<ListVocabulary> lists{ListVocabulary::kRealistic, ListVocabulary::kUniform};
};

// Runs one list in this process, prints its line and writes its wall time to `timeOut`; the
// caller forks, so that the peak memory is the run's own.
int RunOne(const std::filesystem::path& list, long count, int blockSize, double floor,
           int timeOut) {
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
  const Clock::time_point start = Clock::now();
  KormidexDlg dialog(nullptr, platform, blockSize);
  platform.QueueOpenFile(list.string());
  dialog.Click(main_ids::kOpenButton);  // opening a text list enables the output file as well
  const Clock::time_point opened = Clock::now();
  dialog.DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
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
              "index %.3f s  matrix %.3f s  scan %.3f s  write %.3f s  duplicates %d  "
              "ratio to plain read %.2f\n",
              count, total, count / total, usage.ru_maxrss / 1024.0, counting,
              phases.Of("Building"), phases.Of("Filling"), phases.Of("Finding"),
              phases.Of("Writing"), static_cast<int>(dialog.DupCounter().Count()),
              floor > 0 ? total / floor : 0.0);
  for (const auto& failure : platform.Failures()) std::printf("  script: %s\n", failure.c_str());
  kit::SetPlatform(nullptr);
  std::fflush(stdout);  // the child leaves through _exit, which flushes nothing
  if (write(timeOut, &total, sizeof total) != sizeof total) return 1;
  return 0;
}

// Runs the list in a child process; its wall time, or 0 when it failed.
double RunInChild(const std::filesystem::path& list, long count, int blockSize, double floor) {
  ClearResults(list.parent_path());
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return 0;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    _exit(RunOne(list, count, blockSize, floor, pipeEnds[1]));
  }
  close(pipeEnds[1]);
  double total = 0;
  if (read(pipeEnds[0], &total, sizeof total) != sizeof total) total = 0;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return total;
}

// Runs kormidex-batch on the list with automatic removal and every result file, and prints its
// time and peak memory beside a plain read of the file and wc -w. Returns its wall time.
double RunBatch(const std::filesystem::path& batch, const std::filesystem::path& list, long count,
                const Options& options, double floor, long words) {
  const BatchTiming wc = TimeBatch({"wc", "-w", list.string()}, list);
  std::vector<std::string> args =
      BatchArgs(batch, options.blockSize, options.jobs, "kept.txt", "removed.txt");
  args.push_back(list.string());
  const BatchTiming run = TimeBatch(args, list);
  std::printf("%9ld addresses  batch %7.3f s (processors %.3f s)  peak %6.1f MB  plain read "
              "%.3f s (%ld words)  wc -w %.3f s  ratio to plain read %.2f  to wc -w %.2f%s\n",
              count, run.seconds, run.processorSeconds, run.peakMegabytes, floor, words, wc.seconds,
              floor > 0 ? run.seconds / floor : 0.0,
              wc.succeeded && wc.seconds > 0 ? run.seconds / wc.seconds : 0.0,
              run.succeeded ? "" : "  (the batch failed)");
  std::fflush(stdout);
  return run.succeeded ? run.seconds : 0;
}

// How each time grew from a list to the one ten times as long.
void PrintGrowth(const char* what, const std::map<long, double>& seconds) {
  for (const auto& [count, time] : seconds) {
    auto longer = seconds.find(count * 10);
    if (longer == seconds.end() || time <= 0 || longer->second <= 0) continue;
    std::printf("%s: %ld addresses take %.1f times as long as %ld\n", what, longer->first,
                longer->second / time, count);
  }
}

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int k = 0; k < size; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

struct TableField {
  std::string name;
  int width;
};

// The list as a dBase III table of these character fields, each address's values from
// `valuesOf` (given the address's lines), cut to the field's width.
bool WriteTableOf(
    const std::filesystem::path& list, const std::filesystem::path& table,
    const std::vector<TableField>& fields,
    const std::function<std::vector<std::string>(const std::vector<std::string>&)>& valuesOf) {
  std::ifstream in(list, std::ios::binary);
  std::ofstream out(table, std::ios::binary);
  if (!in || !out) return false;
  const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1;
  int recordLength = 1;
  std::string header(static_cast<std::size_t>(headerLength), '\0');
  header[0] = 0x03;
  header[1] = 126;  // 2026
  header[2] = 12;
  header[3] = 23;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const std::size_t at = 32 + 32 * f;
    header.replace(at, fields[f].name.size(), fields[f].name);
    header[at + 11] = 'C';
    header[at + 16] = static_cast<char>(fields[f].width);
    recordLength += fields[f].width;
  }
  PutLittleEndian(header, 8, headerLength, 2);
  PutLittleEndian(header, 10, recordLength, 2);
  header[static_cast<std::size_t>(headerLength) - 1] = 0x0D;
  out << header;
  std::uint32_t records = 0;
  std::vector<std::string> lines;
  const auto flush = [&] {
    if (lines.empty()) return;
    const std::vector<std::string> values = valuesOf(lines);
    std::string record = " ";
    for (std::size_t f = 0; f < fields.size(); ++f) {
      std::string value = f < values.size() ? values[f] : std::string();
      value.resize(static_cast<std::size_t>(fields[f].width), ' ');
      record += value;
    }
    out << record;
    ++records;
    lines.clear();
  };
  for (std::string text; std::getline(in, text);) {
    if (text.empty()) {
      flush();
      continue;
    }
    lines.push_back(text);
  }
  flush();
  out << '\x1a';
  out.seekp(4);
  std::string count(4, '\0');
  PutLittleEndian(count, 0, records, 4);
  out << count;
  return static_cast<bool>(out);
}

// Eight character fields of 40 bytes, LINE1 to LINE8, one line of the address each.
bool WriteTable(const std::filesystem::path& list, const std::filesystem::path& table) {
  std::vector<TableField> fields;
  for (int f = 1; f <= 8; ++f) fields.push_back({"LINE" + std::to_string(f), 40});
  return WriteTableOf(list, table, fields,
                      [](const std::vector<std::string>& lines) { return lines; });
}

// NAME, STREET, CITY, STATE and ZIP: the first line, the one before the last, and the last
// line's "City, ST 12345" taken apart.
bool WriteMailingTable(const std::filesystem::path& list, const std::filesystem::path& table) {
  const std::vector<TableField> fields = {
      {"NAME", 40}, {"STREET", 40}, {"CITY", 30}, {"STATE", 2}, {"ZIP", 10}};
  return WriteTableOf(list, table, fields, [](const std::vector<std::string>& lines) {
    const std::string& last = lines.back();
    const std::size_t comma = last.rfind(',');
    const std::size_t blank = last.rfind(' ');
    std::vector<std::string> values = {lines.front(),
                                       lines.size() > 2 ? lines[lines.size() - 2] : ""};
    values.push_back(last.substr(0, comma));
    values.push_back(comma == std::string::npos ? "" : last.substr(comma + 2, 2));
    values.push_back(blank == std::string::npos ? "" : last.substr(blank + 1));
    return values;
  });
}

// Records when the sort's progress first passes the half: the runs are done, the merge has begun.
class SortClock : public SortObserver {
 public:
  void Progress(float fraction) override {
    if (fraction > 0.5f && !merging) {
      merging = true;
      mergeStart = Clock::now();
    }
  }
  void Drain() override {}
  void Failed(SortFailure, const std::string& path) override {
    std::printf("  sort failed %s\n", path.c_str());
  }
  bool merging = false;
  Clock::time_point mergeStart;
};

// Sorts the table by NAME, ZIP and STREET in this process and prints the time of the runs and of
// the merge and the peak memory; the caller forks, so that the peak is the sort's own.
int SortOne(const std::filesystem::path& table) {
  const Clock::time_point start = Clock::now();
  DbFile file(table.string());
  LookupIndex index;
  SortClock clock;
  TableSort sort(file, index, clock, nullptr);
  const SortOutcome outcome = sort.DoSort({"NAME", "ZIP", "STREET"});
  const Clock::time_point done = Clock::now();
  if (!clock.merging) clock.mergeStart = done;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
  };
  std::printf("%9ld records  sort by NAME, ZIP, STREET  %d runs %.3f s  merge %.3f s  "
              "whole %.3f s  peak %6.1f MB%s\n",
              static_cast<long>(file.GetNumRecs()), sort.RunCount(),
              seconds(start, clock.mergeStart), seconds(clock.mergeStart, done),
              seconds(start, done), usage.ru_maxrss / 1024.0,
              outcome == SortOutcome::kSorted ? "" : "  (not sorted)");
  std::fflush(stdout);
  return 0;
}

// The largest table that is sorted, of the generator's addresses.
void RunSort(const std::filesystem::path& folder) {
  constexpr long kRecords = 99999;
  const std::filesystem::path list = folder / "sort-list.txt";
  const std::filesystem::path table = folder / "sort-table.dbf";
  ListShape listShape;
  listShape.seed = 7;
  listShape.count = kRecords;
  if (!std::filesystem::exists(table) &&
      (!WriteAddressList(listShape, list.string()) || !WriteMailingTable(list, table))) {
    std::printf("cannot write %s\n", table.c_str());
    return;
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) _exit(SortOne(table));
  int status = 0;
  waitpid(child, &status, 0);
}

void KeepFaster(BatchTiming& best, const BatchTiming& run) {
  if (!run.succeeded) {
    best.succeeded = false;
    return;
  }
  if (best.seconds == 0 || run.seconds < best.seconds) best = run;
}

// The other form of the same addresses (a table, a CSV list), beside the text list.
struct OtherForm {
  const char* what;       // "table", "CSV list"
  const char* extension;  // of the file, named after the text list
  const char* keptName;
  const char* removedName;
  std::function<bool(const std::filesystem::path&, const std::filesystem::path&)> write;
};

// The same addresses as a text list and in the other form, one job each, result files and log.
void RunBesideText(const std::filesystem::path& batch, const std::filesystem::path& list,
                   long count, const Options& options, const OtherForm& form) {
  // Each list's addresses have a file of their own: a realistic and a uniform list of one
  // count are different addresses.
  const std::filesystem::path table = list.parent_path() / (list.stem().string() + form.extension);
  if (!std::filesystem::exists(table) && !form.write(list, table)) {
    std::printf("cannot write %s\n", table.c_str());
    return;
  }
  std::vector<std::string> textArgs =
      BatchArgs(batch, options.blockSize, 1, "kept.txt", "removed.txt");
  textArgs.push_back(list.string());
  std::vector<std::string> tableArgs =
      BatchArgs(batch, options.blockSize, 1, form.keptName, form.removedName);
  tableArgs.push_back(table.string());
  // Three rounds taking turns, the fastest of each kept: other work on the machine only ever
  // slows a run down, and a ratio of two single runs would mostly measure that.
  BatchTiming text, dbf;
  for (int round = 0; round < 3; ++round) {
    KeepFaster(text, TimeBatch(textArgs, list));
    KeepFaster(dbf, TimeBatch(tableArgs, list));
  }
  std::printf("%9ld addresses  text list %7.3f s  peak %6.1f MB  %s %7.3f s  peak %6.1f MB  "
              "ratio %.2f (best of 3 each)%s\n",
              count, text.seconds, text.peakMegabytes, form.what, dbf.seconds, dbf.peakMegabytes,
              text.seconds > 0 ? dbf.seconds / text.seconds : 0.0,
              text.succeeded && dbf.succeeded ? "" : "  (a run failed)");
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
    } else if (flag == "--csv") {
      options.csv = value != "0";
    } else if (flag == "--sort") {
      options.sort = value != "0";
    } else if (flag == "--exclusions") {
      options.exclusions = std::stol(value);
    } else if (flag == "--whole-list") {
      options.wholeList = value != "0";
    } else if (flag == "--threshold") {
      options.threshold = std::stoi(value);
    } else if (flag == "--preview") {
      options.previewLowest = std::stoi(value);
    } else if (flag == "--lists") {
      options.lists.clear();
      std::stringstream names(value);
      for (std::string name; std::getline(names, name, ',');) {
        options.lists.push_back(name == "uniform" ? ListVocabulary::kUniform
                                                  : ListVocabulary::kRealistic);
      }
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  const std::filesystem::path batch = BatchProgram(argv[0]);
  const bool keep = !options.folder.empty();
  if (!keep)
    options.folder =
        std::filesystem::temp_directory_path() / ("kormidex-bench-" + std::to_string(getpid()));
  PrepareFolder(options.folder);
  if (options.sort) RunSort(options.folder);
  for (ListVocabulary vocabulary : options.lists) {
    std::map<long, double> inProcess, batchSeconds;
    for (long count : options.counts) {
      if (count <= 0) continue;  // --counts 0: no runs, only what else was asked for
      if (options.wholeList) {
        RunWholeListBench(batch,
                          {options.folder, options.blockSize, options.threshold, options.batch,
                           vocabulary, options.previewLowest, options.jobs},
                          count);
        continue;
      }
      const std::filesystem::path list = EnsureList(options.folder, count, vocabulary);
      if (list.empty()) {
        std::fprintf(stderr, "cannot write the list of %ld addresses\n", count);
        return 1;
      }
      std::printf("%s, %ld addresses: %ld distinct words\n", ListName(vocabulary), count,
                  DistinctWords(list));
      long words = 0;
      const double floor = PlainRead(list, &words);
      inProcess[count] = RunInChild(list, count, options.blockSize, floor);
      if (options.batch) batchSeconds[count] = RunBatch(batch, list, count, options, floor, words);
      if (options.tables) {
        RunBesideText(batch, list, count, options,
                      {"table", ".dbf", "kept.dbf", "removed.dbf", WriteTable});
      }
      if (options.csv) {
        RunBesideText(batch, list, count, options,
                      {"CSV list", ".csv", "kept.csv", "removed.csv", WriteCsvList});
      }
    }
    const std::string name = ListName(vocabulary);
    PrintGrowth((name + ", in process").c_str(), inProcess);
    if (options.batch) PrintGrowth((name + ", batch").c_str(), batchSeconds);
  }
  if (options.exclusions > 0) RunExclusions(options.folder, options.exclusions);
  if (!keep) std::filesystem::remove_all(options.folder);
  return 0;
}
