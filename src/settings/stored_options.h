#pragma once

// What the options file KORMIDEX.CFG holds, as values: the run's options, the dBase deletion
// options, the save-on-exit mark and the two field lists. Reading and writing go through the
// byte layout of options_file.h. Which of these a front end uses, and what it shows for them,
// is the front end's.

#include <optional>
#include <string>
#include <vector>

#include "engine/run_options.h"

struct StoredOptions {
  RunOptions run;  // threshold, kind of input, lines per address, removal mode
  int wantsDel = 0;
  int allowDel = 0;
  int allowUndel = 0;
  int saveOnExit = 1;
  // In the file's order (box order); none when the file has no such part.
  std::vector<std::string> selectedFields;
  std::vector<std::string> sortFields;
};

// The numbers of the file's fixed part, in file order.
enum class StoredNumber {
  kThreshold,
  kKindOfInput,
  kLinesPerAddress,
  kRemovalMode,
  kWantsDel,
  kAllowDel,
  kAllowUndel,
  kSaveOnExit,
};
inline constexpr int kStoredNumbers = 8;

// A fixed number of the file outside its option's range, as it was stored.
struct OutOfRangeNumber {
  StoredNumber which;
  int stored;
};

// Reads the file over `options`: a file that ends inside the fixed part leaves the numbers it
// does not hold as they were. A number outside its option's range (threshold 0 to 100, the
// kinds of input and the removal modes their values, lines per address 0 or more, each check
// mark 0 or 1) gives the option its default instead, the one it has without a file, and is
// told in `outOfRange` when given. Returns how many fixed numbers the file held (0 to
// kStoredNumbers), or nothing when it cannot be opened.
std::optional<int> ReadStoredOptions(const std::string& path, StoredOptions& options,
                                     std::vector<OutOfRangeNumber>* outOfRange = nullptr);

// The one warning about the numbers out of range in the file at `path`: it names the file and
// each option with the value that was stored.
std::string OutOfRangeWarning(const std::string& path,
                              const std::vector<OutOfRangeNumber>& outOfRange);

// Creates or replaces the file with every fixed number, then each field list that is given.
// The old file is replaced only by a file written whole: false, with the old one as it was, when
// the new one cannot be created or written whole.
bool WriteStoredOptions(const std::string& path, const StoredOptions& options,
                        const std::vector<std::string>* selectedFields,
                        const std::vector<std::string>* sortFields);
