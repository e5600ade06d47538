// bench/quality: how well kormidex-batch finds duplicates, on generated lists whose duplicates
// are known (bench/quality_lists.h: slips, accents, case, a line missing or added, the name
// order, abbreviations, copies far apart, and hard negatives). For each setting of the rules
// and each threshold it runs the built batch program on the same list and prints the removals,
// precision, recall and F1. A removal is right when its record's entity keeps another record;
// recall counts those against every record that could go (the records beyond one per entity).
//
//   quality [--originals N] [--seed S] [--thresholds 50,60,75] [--batch PATH] [--keep-list FILE]
//
// A setting whose options the batch does not take (a rule not built yet) is skipped with the
// batch's own usage message.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/quality_lists.h"

namespace {

namespace fs = std::filesystem;

// One row of the results table. A setting is run once for each threshold, and its flags go right
// after the program path, ahead of the threshold and the options that RunBatch adds to every run.
struct Setting {
  const char* name;
  std::vector<std::string> flags;
};

// The rows are built to be compared. After the two classic rows each rule is added alone to the
// whole-list setting, then paired with unicode words, then left out of the full set in turn. So
// "all on" against "all but numbers" differs by --numbers-agree and nothing else. The last row
// passes no rule flags and measures whatever the batch does by itself.
const std::vector<Setting>& Settings() {
  static const std::vector<Setting> settings = {
      {"classic, blocks", {"--classic"}},
      {"classic, whole list", {"--classic", "--block-size", "all"}},
      {"+ unicode words", {"--classic", "--block-size", "all", "--words", "unicode"}},
      {"+ spelling slips", {"--classic", "--block-size", "all", "--spelling-slips"}},
      {"+ common words 2%", {"--classic", "--block-size", "all", "--common-words", "2"}},
      {"+ numbers agree", {"--classic", "--block-size", "all", "--numbers-agree"}},
      {"unicode + slips",
       {"--classic", "--block-size", "all", "--words", "unicode", "--spelling-slips"}},
      {"unicode + common 2%",
       {"--classic", "--block-size", "all", "--words", "unicode", "--common-words", "2"}},
      {"unicode + numbers",
       {"--classic", "--block-size", "all", "--words", "unicode", "--numbers-agree"}},
      {"all but slips",
       {"--classic", "--block-size", "all", "--words", "unicode", "--common-words", "2",
        "--numbers-agree"}},
      {"all but common words",
       {"--classic", "--block-size", "all", "--words", "unicode", "--spelling-slips",
        "--numbers-agree"}},
      {"all but numbers",
       {"--classic", "--block-size", "all", "--words", "unicode", "--spelling-slips",
        "--common-words", "2"}},
      {"all on, common 1%",
       {"--classic", "--block-size", "all", "--words", "unicode", "--spelling-slips",
        "--common-words", "1", "--numbers-agree"}},
      {"all on",
       {"--classic", "--block-size", "all", "--words", "unicode", "--spelling-slips",
        "--common-words", "2", "--numbers-agree"}},
      {"all on, common 5%",
       {"--classic", "--block-size", "all", "--words", "unicode", "--spelling-slips",
        "--common-words", "5", "--numbers-agree"}},
      {"defaults", {}},
  };
  return settings;
}

// The default exclusion words the program ships with.
constexpr const char* kExclusionWords = "APT\nAVE\nAVENUE\nBOX\nDR\nDRIVE\nPO\nRD\nROAD\nST\n"
                                        "STREET\nSUITE\n";

struct Options {
  // The command line reaches just the number of originals and the seed; the shares of duplicates
  // and negatives keep the values the shape starts with.
  QualityListShape list;
  // Percentages, passed on as whole numbers and run in this order.
  std::vector<int> thresholds{50, 60, 75};
  std::string batch;
  // Where to save a copy of the generated list; empty means no copy is written.
  std::string keepList;
};

// Splits at commas, so "50,60,75" gives three numbers. A part that doesn't start with a number
// counts as 0, and an empty text gives an empty list, with which no setting is run at all.
std::vector<int> NumbersOf(const std::string& text) {
  std::vector<int> numbers;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) numbers.push_back(std::atoi(part.c_str()));
  return numbers;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  // The default batch is looked for relative to the folder in argv[0], one level up and then down
  // into src/app, so it is found from any working directory as long as argv[0] carries its path.
  options.batch =
      fs::absolute(fs::path(argv[0]).parent_path() / ".." / "src" / "app" / "kormidex-batch")
          .lexically_normal()
          .string();
  // Arguments are read as name and value pairs. The bound k + 1 < argc keeps argv[k + 1] in range
  // when the last name has no value.
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string name = argv[k], value = argv[k + 1];
    if (name == "--originals") {
      options.list.originals = std::atoi(value.c_str());
    } else if (name == "--seed") {
      options.list.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (name == "--thresholds") {
      options.thresholds = NumbersOf(value);
    } else if (name == "--batch") {
      options.batch = value;
    } else if (name == "--keep-list") {
      options.keepList = value;
    } else {
      return false;
    }
  }
  // RunBatch changes the child's directory before execv, so a relative --batch path has to be made
  // absolute here, while it still means what the caller typed.
  options.batch = fs::absolute(options.batch).string();
  // The program name plus whole pairs makes argc odd. With "--originals 100 --seed" argc is 4, the
  // loop stops after the first pair, and the even count rejects the dangling name.
  return argc % 2 == 1 && options.list.originals > 1;
}

// A file that can't be opened gives an empty string, so a run without a log reads as a run with no
// removals.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct BatchRun {
  // The exit code, 127 when the child couldn't be set up or started, or -1 when it didn't exit
  // normally, as after a signal.
  int status = -1;
  std::string err;
  std::string log;
};

// Runs the batch in `folder` on list.txt with the flags, writing only the log.
BatchRun RunBatch(const std::string& batch, const fs::path& folder,
                  const std::vector<std::string>& flags) {
  std::vector<std::string> args{batch};
  args.insert(args.end(), flags.begin(), flags.end());
  args.insert(args.end(),
              {"--replace", "--quiet", "--no-output", "--no-dups", "--log", "log.txt", "list.txt"});
  // The folder is shared by all runs. Without this, a run that wrote no log would be scored on the
  // removals of the run before it.
  fs::remove(folder / "log.txt");
  // The child inherits a copy of unwritten stdout text, and its freopen would flush that copy,
  // printing table rows twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    // The child is already in the folder, so stderr.txt lands there, where the parent reads it
    // after the wait. The batch's normal output is dropped to keep the table clean.
    if (!std::freopen("stderr.txt", "w", stderr) || !std::freopen("/dev/null", "w", stdout)) {
      _exit(127);
    }
    // execv wants an array of writable pointers ended by a null. They point into args, which must
    // not change between here and the call.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached when execv fails, since it doesn't return otherwise. _exit leaves the stdio buffers
    // and exit handlers copied from the parent alone.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  BatchRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadWhole(folder / "stderr.txt");
  run.log = ReadWhole(folder / "log.txt");
  return run;
}

// The record numbers (1 for the first) the log names as removed.
std::vector<int> RemovedRecords(const std::string& log) {
  std::vector<int> removed;
  const std::string mark = "Removed (#";
  // Each search starts one character past the last match, so the numbers come out in log order.
  // From "Removed (#12" the part after the mark is read as 12, atoi stopping at the first
  // character that isn't a digit.
  for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    removed.push_back(std::atoi(log.c_str() + at + mark.size()));
  }
  return removed;
}

// With 40 removals, 30 of them right, and 60 possible, precision is 0.75, recall 0.5 and F1 0.6.
// Nothing removed counts as precision 1, which avoids a division by zero; recall and F1 are then 0
// if there was something to find.
struct Score {
  long removals = 0;
  long right = 0;
  long possible = 0;
  double Precision() const { return removals ? double(right) / removals : 1.0; }
  double Recall() const { return possible ? double(right) / possible : 1.0; }
  double F1() const {
    const double p = Precision(), r = Recall();
    return p + r > 0 ? 2 * p * r / (p + r) : 0.0;
  }
};

// Judges by entity, not by which copy went. If an entity has three records, two can go: removing
// any two scores two right, while removing all three scores three removals and none right, because
// nothing of the entity is left.
Score Scored(const std::vector<QualityRecord>& records, const std::vector<int>& removed) {
  std::map<int, int> recordsOf;
  for (const QualityRecord& record : records) ++recordsOf[record.entity];
  // A set, so that a record the log names twice counts once.
  std::set<int> gone(removed.begin(), removed.end());
  std::map<int, int> keptOf;
  for (std::size_t k = 0; k < records.size(); ++k) {
    // Records are counted from 1 in the log and from 0 in the vector.
    if (!gone.count(static_cast<int>(k + 1))) ++keptOf[records[k].entity];
  }
  Score score;
  for (const auto& [entity, count] : recordsOf) score.possible += count - 1;
  for (const int number : gone) {
    // Must come before the lookup below, which indexes records with number - 1.
    if (number < 1 || number > static_cast<int>(records.size())) continue;
    ++score.removals;
    if (keptOf[records[number - 1].entity] > 0) ++score.right;
  }
  return score;
}

// Of each kind, the records that went: a duplicate kind's recall, a negative kind's mistakes.
void PrintKinds(const std::vector<QualityRecord>& records, const std::vector<int>& removed) {
  std::vector<int> all(kRecordKinds), gone(kRecordKinds);
  for (const QualityRecord& record : records) ++all[static_cast<int>(record.kind)];
  for (const int number : removed) {
    if (number >= 1 && number <= static_cast<int>(records.size())) {
      ++gone[static_cast<int>(records[number - 1].kind)];
    }
  }
  std::printf("      removed of each kind:");
  // Kind 0, the originals, is left out. When the original goes and its copy stays, Scored counts a
  // right removal but no kind here shows it.
  for (int k = 1; k < kRecordKinds; ++k) {
    std::printf("%s %s %d/%d", k > 1 ? "," : "", NameOf(static_cast<RecordKind>(k)), gone[k],
                all[k]);
  }
  std::printf("\n");
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: quality [--originals N] [--seed S] [--thresholds 50,60,75] "
                         "[--batch PATH] [--keep-list FILE]\n");
    return 2;
  }
  const std::vector<QualityRecord> records = MakeQualityList(options.list);
  // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and not
  // a pointer to a literal.
  char pattern[] = "/tmp/kormidex-quality-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path folder = pattern;
  const std::string list = AsBlankLineList(records);
  // The unnamed stream closes at the end of the statement, so the list is completely on disk
  // before the first batch starts.
  std::ofstream(folder / "list.txt", std::ios::binary) << list;
  std::ofstream(folder / "KORMIDEX.EXW", std::ios::binary) << kExclusionWords;
  if (!options.keepList.empty()) std::ofstream(options.keepList, std::ios::binary) << list;

  // Scoring an empty removal gives the number of duplicates that could be found, for the heading.
  const Score none = Scored(records, {});
  std::printf("%zu records of %d originals (seed %llu), %ld duplicates to find\n", records.size(),
              options.list.originals, static_cast<unsigned long long>(options.list.seed),
              none.possible);
  std::printf("%-22s %9s %9s %9s %9s %7s\n", "setting", "threshold", "removals", "precision",
              "recall", "F1");
  for (const Setting& setting : Settings()) {
    for (const int threshold : options.thresholds) {
      std::vector<std::string> flags = setting.flags;
      flags.insert(flags.end(), {"--threshold", std::to_string(threshold)});
      const BatchRun run = RunBatch(options.batch, folder, flags);
      // A batch that can't be started would fail for every setting, so the whole measurement ends
      // here.
      if (run.status == 127) {
        std::fprintf(stderr, "quality: cannot run %s\n", options.batch.c_str());
        return 1;
      }
      if (run.status != 0) {
        std::printf("%-22s skipped: %s\n", setting.name, FirstLine(run.err).c_str());
        // The other thresholds would pass the same flags, so the setting is given up after one
        // line.
        break;
      }
      const std::vector<int> removed = RemovedRecords(run.log);
      const Score score = Scored(records, removed);
      std::printf("%-22s %8d%% %9ld %9.3f %9.3f %7.3f\n", setting.name, threshold, score.removals,
                  score.Precision(), score.Recall(), score.F1());
      PrintKinds(records, removed);
    }
  }
  fs::remove_all(folder);
  return 0;
}
