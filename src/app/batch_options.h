#pragma once

// The command line of the batch front end, read into plain values: the input, the text layout,
// the threshold, the removal mode, what to do with each result file, the block size and the
// progress display. Parsing is a plain function over the words, so it can be checked without
// running anything; what the values make the program do is BatchSession's. The options are
// one table (batch_options.cpp): a new option is one more row there.

#include <optional>
#include <string>
#include <vector>

#include "engine/matching_rules.h"
#include "engine/option_kinds.h"
#include "run/parallel_blocks.h"

// What the batch does with one result file.
struct ResultFileChoice {
  enum Mode { kProgramDefault, kNamed, kDisabled };
  Mode mode = kProgramDefault;
  std::string name;  // kNamed only
};

// The matching rules the command line gives. A rule it does not give is KORMIDEX.INI's, else
// the default one; with --classic it is the classic one, whatever KORMIDEX.INI says, and the
// blocks are sized from the free memory unless --block-size says otherwise.
struct BatchRuleChoices {
  bool classic = false;
  std::optional<WordAlphabet> words;
  std::optional<bool> spellingSlips;
  std::optional<int> commonWordsPercent;  // 0 to 100; 0: no word left out
  std::optional<bool> numbersAgree;
};

struct BatchOptions {
  std::string input;
  int linesPerAddress = 0;       // 0: addresses separated by a blank line
  std::optional<int> threshold;  // none: the startup options file's, else the rules' default
  DupPrefMode keep = DupPrefMode::DP_KEEP_LOWEST;
  ResultFileChoice output, dups, log;
  bool replace = false;
  // Neither given: the whole list as one block (KORMIDEX.INI may say blocks), or with --classic
  // blocks sized from the free memory.
  std::optional<int> blockSize;  // --block-size N
  bool wholeList = false;        // --block-size all: the whole list as one block
  BatchRuleChoices rules;
  bool quiet = false;
  int jobs = DefaultJobs();  // blocks searched at the same time; 1: one after the other
  // A dBase table's options.
  std::vector<std::string> fields;  // the fields compared; empty: the options file's, else all
  std::optional<FileMode> format;   // the result files' form; none: the options file's, else dbf
  bool allowDeleted = false;        // deleted records take part
  bool deleteDuplicates = false;    // removed records are marked deleted in the input table
  // The fields a table is sorted by, in order; empty: the options file's sort list where it
  // names fields of the table, unless noSort.
  std::vector<std::string> sortFields;
  bool noSort = false;  // the table is processed in file order
  // --preview: the lowest percentage shown; no run, no result file.
  std::optional<int> previewLowest;
  bool previewTsv = false;  // --preview-format tsv: the table alone
  // A CSV list's options.
  bool csvInput = false;  // read as a CSV list whatever the input's name
  char delimiter = 0;     // 0: the header's
};

enum class BatchAction { kRun, kHelp, kVersion, kUsageError };

struct BatchCommandLine {
  BatchAction action = BatchAction::kRun;
  BatchOptions options;
  std::string error;  // kUsageError only: what is wrong, in one line
};

// The limits the options take.
inline constexpr int kMaxLinesPerAddress = 999;  // the file-type dialog's field takes 3 digits
inline constexpr int kMinBlockSize = 2;
inline constexpr int kMaxBlockSize = 30000;
inline constexpr int kMaxSortNames = 3;

// Reads the words after the program's name. --help and --version win over everything else
// that is given with them, bad values included.
BatchCommandLine ParseBatchCommandLine(const std::vector<std::string>& words);

// The usage text, one option a line, made from the option table.
std::string BatchUsage();

// Makes the input and every named result file absolute against `folder`, the directory the
// batch was started in: opening the input makes its folder the current directory.
void MakeNamesAbsolute(BatchOptions& options, const std::string& folder);
