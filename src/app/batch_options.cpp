/*
 * Turns the words of a command line into plain option values and prints the usage text, both from
 * one table. Parser walks the words from left to right, looks an option up in kOptionTable, claims
 * the row's slot, finds the value and hands it to the row's apply function, which checks it and
 * stores it in BatchOptions. The first failure ends the walk and becomes the one-line error of a
 * usage-error result. Requests for help or the version are answered before Parser is built.
 * MakeNamesAbsolute is a separate step on the parsed options, because it needs the start folder,
 * which the words do not give.
 */
#include "app/batch_options.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "run/preview_run.h"
#include "settings/matching_settings.h"

namespace {

// Options that set the same thing share a slot; a slot set twice is a usage error.
enum Slot {
  kSlotLayout,
  kSlotThreshold,
  kSlotKeep,
  // Shared by --output and --no-output, so asking for a file and for none at once is refused; the
  // dup and log slots work the same way.
  kSlotOutput,
  kSlotDups,
  kSlotLog,
  kSlotReplace,
  kSlotBlockSize,
  kSlotJobs,
  kSlotFields,
  kSlotFormat,
  kSlotAllowDeleted,
  kSlotDeleteDuplicates,
  kSlotSort,
  kSlotQuiet,
  kSlotInputFormat,
  kSlotDelimiter,
  // A slot apart from those of the single rules, so --classic can be combined with --words or
  // --common-words, in either order.
  kSlotClassic,
  kSlotWords,
  kSlotSpellingSlips,
  kSlotCommonWords,
  kSlotNumbersAgree,
  kSlotPreview,
  kSlotPreviewFormat,
  // Sizes Parser's slotTaken array, so it has to stay the last entry.
  kSlotCount
};

// One row of the option table. Parser reads name, valueName, slot, apply and allowed; BatchUsage
// reads name, valueName and help.
struct OptionEntry {
  const char* name;
  // Shown as it stands in the usage text and in the "needs a value" message. A leading '[' has a
  // meaning of its own: it makes the value optional (see ValueOptional).
  const char* valueName;  // null for an option without a value
  const char* help;
  Slot slot;
  // Stores the value (empty for an option without one); false when the value is not allowed.
  bool (*apply)(BatchOptions& options, const std::string& value);
  // May be null only where apply cannot return false, because Parser adds it to the error text
  // without a test. The rows without a value meet this: their functions just return true.
  const char* allowed;  // what a value must be, for the error message
};

// A whole number without sign or blanks, within low .. high.
std::optional<int> NumberIn(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  // The first character is tested here because from_chars would accept a minus sign, and an empty
  // text has no first character to look at.
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // A stop before the end refuses trailing characters, as in "70%", and a number too big for int
  // comes back as an error, so it is refused rather than wrapped. Leading zeros pass: "007" is 7.
  if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

// Stores 0 for the blank-line layout. The lowest count accepted after "lines=" is 1, so a given
// number can't be mistaken for that 0.
bool ApplyLayout(BatchOptions& options, const std::string& value) {
  if (value == "blank") {
    options.linesPerAddress = 0;
    return true;
  }
  constexpr std::string_view kLines = "lines=";
  if (value.compare(0, kLines.size(), kLines) != 0) return false;
  // For "lines=3" the prefix is 6 characters long, so the number is read from "3". A bare "lines="
  // leaves an empty text, which NumberIn refuses.
  const std::optional<int> lines = NumberIn(value.substr(kLines.size()), 1, kMaxLinesPerAddress);
  if (!lines) return false;
  options.linesPerAddress = *lines;
  return true;
}

// The optional keeps a given 0 apart from no threshold given. A refused value leaves it empty, but
// the caller then gets a usage error and not a run.
bool ApplyThreshold(BatchOptions& options, const std::string& value) {
  options.threshold = NumberIn(value, 0, 100);
  return options.threshold.has_value();
}

bool ApplyKeep(BatchOptions& options, const std::string& value) {
  if (value == "lowest") {
    options.keep = DupPrefMode::DP_KEEP_LOWEST;
  } else if (value == "highest") {
    options.keep = DupPrefMode::DP_KEEP_HIGHEST;
  } else {
    return false;
  }
  return true;
}

// An empty name, as in --output= with nothing after the sign, is refused here, so a choice in
// kNamed mode has a name.
bool Name(ResultFileChoice& choice, const std::string& value) {
  if (value.empty()) return false;
  choice = {ResultFileChoice::kNamed, value};
  return true;
}

bool Disable(ResultFileChoice& choice) {
  choice = {ResultFileChoice::kDisabled, {}};
  return true;
}

// Returns true because it serves as the result of an apply function, where false would mean a
// refused value.
bool Set(bool& flag) {
  flag = true;
  return true;
}

// The shared slot lets this run once per command line, so wholeList and blockSize are not both
// set. With "all" the block size stays empty.
bool ApplyBlockSize(BatchOptions& options, const std::string& value) {
  options.wholeList = value == "all";
  if (options.wholeList) return true;
  options.blockSize = NumberIn(value, kMinBlockSize, kMaxBlockSize);
  return options.blockSize.has_value();
}

// The field is a plain int with a default, so it is overwritten only by a number in range.
bool ApplyJobs(BatchOptions& options, const std::string& value) {
  const std::optional<int> jobs = NumberIn(value, 1, kMaxJobs);
  if (jobs) options.jobs = *jobs;
  return jobs.has_value();
}

// Names separated by commas, none of them empty.
bool NameList(const std::string& value, std::vector<std::string>& names) {
  names.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = value.find(',', start);
    // "A,B" gives "A" from start 0 and then, from start 2 with no further comma, the rest "B".
    // Blanks are not trimmed: "A, B" gives "A" and " B".
    const std::string name =
        value.substr(start, comma == std::string::npos ? comma : comma - start);
    // Also catches a comma at the end: for "A," the start moves to the text's length, where substr
    // gives an empty name. An empty value fails here in the first round.
    if (name.empty()) return false;
    names.push_back(name);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool ApplyFields(BatchOptions& options, const std::string& value) {
  return NameList(value, options.fields);
}

// The count is checked after the split, so a fourth name makes the whole value wrong instead of
// being dropped.
bool ApplySort(BatchOptions& options, const std::string& value) {
  return NameList(value, options.sortFields) && options.sortFields.size() <= kMaxSortNames;
}

bool ApplyFormat(BatchOptions& options, const std::string& value) {
  if (value == "dbf") {
    options.format = FileMode::FM_DBF;
  } else if (value == "text") {
    options.format = FileMode::FM_ASCII;
  } else {
    return false;
  }
  return true;
}

bool ApplyInputFormat(BatchOptions& options, const std::string& value) {
  options.csvInput = value == "csv";
  return options.csvInput;
}

// One character, or "tab" for the tab.
bool ApplyDelimiter(BatchOptions& options, const std::string& value) {
  const std::string given = value == "tab" ? "\t" : value;
  // The size is counted in bytes, so a character that takes several bytes in UTF-8 is refused. The
  // quote and the line ends have their own roles in a CSV list and can't separate columns too.
  if (given.size() != 1 || given[0] == '"' || given[0] == '\n' || given[0] == '\r') return false;
  options.delimiter = given[0];
  return true;
}

bool ApplyWords(BatchOptions& options, const std::string& value) {
  options.rules.words = AlphabetNamed(value);
  return options.rules.words.has_value();
}

bool ApplyCommonWords(BatchOptions& options, const std::string& value) {
  options.rules.commonWordsPercent = NumberIn(value, 0, kMostCommonWordsPercent);
  return options.rules.commonWordsPercent.has_value();
}

// No value: the default lowest percentage.
bool ApplyPreview(BatchOptions& options, const std::string& value) {
  // An empty value means that no number followed --preview, or that it was written as --preview=
  // with nothing after it; both give the default.
  options.previewLowest = value.empty() ? kDefaultPreviewLowest : NumberIn(value, 0, 100);
  return options.previewLowest.has_value();
}

bool ApplyPreviewFormat(BatchOptions& options, const std::string& value) {
  options.previewTsv = value == "tsv";
  // "text" and a wrong word both leave the flag false, so the second test is what tells them
  // apart.
  return options.previewTsv || value == "text";
}

// Stores an explicit false for the --no- options. That differs from an empty optional, which
// leaves the rule to the settings.
bool Choose(std::optional<bool>& rule, bool on) {
  rule = on;
  return true;
}

// The row order is the order of the usage text. The ranges in the help and allowed texts are
// written out by hand, so a changed limit such as kMaxBlockSize has to be changed in them as well.
// The lambdas capture nothing, which lets them convert to the plain function pointer in
// OptionEntry.
const OptionEntry kOptionTable[] = {
    {"--layout", "blank|lines=N",
     "a text list's layout: addresses separated by a blank line (the default), or N lines each, "
     "separator lines included (1 to 999); a dBase table has no layout and ignores it",
     kSlotLayout, ApplyLayout, "blank or lines=N with N from 1 to 999"},
    {"--threshold", "P",
     "percentage of matching words, 0 to 100 (default: the one in KORMIDEX.CFG, else 70, or 50 "
     "with the classic rules)",
     kSlotThreshold, ApplyThreshold, "a whole number from 0 to 100"},
    {"--keep", "lowest|highest",
     "of a duplicate pair, keep the lower (the default) or the higher record number", kSlotKeep,
     ApplyKeep, "lowest or highest"},
    {"--output", "FILE", "write the kept addresses to FILE", kSlotOutput,
     [](BatchOptions& o, const std::string& v) { return Name(o.output, v); }, "a file name"},
    {"--dups", "FILE", "write the removed addresses to FILE", kSlotDups,
     [](BatchOptions& o, const std::string& v) { return Name(o.dups, v); }, "a file name"},
    {"--log", "FILE", "write the log of the removals to FILE", kSlotLog,
     [](BatchOptions& o, const std::string& v) { return Name(o.log, v); }, "a file name"},
    {"--no-output", nullptr, "write no output file", kSlotOutput,
     [](BatchOptions& o, const std::string&) { return Disable(o.output); }, nullptr},
    {"--no-dups", nullptr, "write no dup file", kSlotDups,
     [](BatchOptions& o, const std::string&) { return Disable(o.dups); }, nullptr},
    {"--no-log", nullptr, "write no log file", kSlotLog,
     [](BatchOptions& o, const std::string&) { return Disable(o.log); }, nullptr},
    {"--replace", nullptr,
     "replace result files that exist (else nothing is written and the exit status is 2)",
     kSlotReplace, [](BatchOptions& o, const std::string&) { return Set(o.replace); }, nullptr},
    {"--block-size", "N",
     "addresses compared with each other at a time, 2 to 30000, or all: the whole list as one "
     "block, searched without the hit matrix (default: all, unless KORMIDEX.INI says "
     "whole-list=off; with --classic, or where the whole list would not fit in the free "
     "memory, blocks sized from the free memory)",
     kSlotBlockSize, ApplyBlockSize, "a whole number from 2 to 30000, or all"},
    {"--jobs", "N",
     "blocks searched at the same time, 1 to 256 (default: the number of processors)", kSlotJobs,
     ApplyJobs, "a whole number from 1 to 256"},
    {"--input-format", "csv",
     "read INPUT as a CSV list whatever its name (a name ending in .csv or .tsv, in any case, "
     "is one anyway)",
     kSlotInputFormat, ApplyInputFormat, "csv"},
    {"--delimiter", "C",
     "a CSV list's delimiter, one character or tab (default: the one of , ; tab | that its "
     "header row holds most often)",
     kSlotDelimiter, ApplyDelimiter, "one character other than a quote or a line end, or tab"},
    {"--fields", "NAME[,NAME...]",
     "a dBase table's fields or a CSV list's columns compared, joined in file order (default: "
     "the ones in KORMIDEX.CFG that the input has, else every field, and for a CSV list every "
     "column but those named id or ending in _id, -id, .id, \" id\" or Id)",
     kSlotFields, ApplyFields, "field names separated by commas"},
    {"--format", "dbf|text", "a dBase table's result files as tables or as text (default: dbf)",
     kSlotFormat, ApplyFormat, "dbf or text"},
    {"--allow-deleted", nullptr, "a dBase table's deleted records take part", kSlotAllowDeleted,
     [](BatchOptions& o, const std::string&) { return Set(o.allowDeleted); }, nullptr},
    {"--delete-duplicates", nullptr,
     "mark the removed records deleted in the input table (else it is not changed)",
     kSlotDeleteDuplicates,
     [](BatchOptions& o, const std::string&) { return Set(o.deleteDuplicates); }, nullptr},
    {"--sort", "NAME[,NAME[,NAME]]",
     "sort a dBase table by up to three fields, in the order given, before it is searched "
     "(default: the sort order in KORMIDEX.CFG where it names fields of the table, else none); "
     "a table of 100,000 records or more is searched unsorted",
     kSlotSort, ApplySort, "one to three field names separated by commas"},
    {"--no-sort", nullptr, "search a dBase table in file order, whatever KORMIDEX.CFG says",
     kSlotSort, [](BatchOptions& o, const std::string&) { return Set(o.noSort); }, nullptr},
    {"--quiet", nullptr, "show no progress on standard error", kSlotQuiet,
     [](BatchOptions& o, const std::string&) { return Set(o.quiet); }, nullptr},
    {"--classic", nullptr,
     "the classic rules, whatever KORMIDEX.INI says: ASCII words, no spelling slips, no common "
     "words left out, no number rule, blocks sized from the free memory; the options below and "
     "--block-size still apply over it",
     kSlotClassic, [](BatchOptions& o, const std::string&) { return Set(o.rules.classic); },
     nullptr},
    {"--words", "ascii|unicode",
     "what makes words: ASCII letters and digits, or in a list that is valid UTF-8 the letters "
     "and digits of every script, compared without case and accents",
     kSlotWords, ApplyWords, "ascii or unicode"},
    {"--spelling-slips", nullptr,
     "two words of at least five letters, no numbers, one typing slip apart (a letter added, "
     "dropped or changed, two neighbours swapped) count as one shared word",
     kSlotSpellingSlips,
     [](BatchOptions& o, const std::string&) { return Choose(o.rules.spellingSlips, true); },
     nullptr},
    {"--no-spelling-slips", nullptr, "words count as shared only when spelled the same",
     kSlotSpellingSlips,
     [](BatchOptions& o, const std::string&) { return Choose(o.rules.spellingSlips, false); },
     nullptr},
    {"--common-words", "P",
     "leave out of the comparison the words found in more than P % of the addresses, 0 to 100 "
     "(0: none left out)",
     kSlotCommonWords, ApplyCommonWords, "a whole number from 0 to 100"},
    {"--numbers-agree", nullptr,
     "two addresses that both have numbers, none of them shared, are no duplicates",
     kSlotNumbersAgree,
     [](BatchOptions& o, const std::string&) { return Choose(o.rules.numbersAgree, true); },
     nullptr},
    {"--no-numbers-agree", nullptr, "numbers count as any other words", kSlotNumbersAgree,
     [](BatchOptions& o, const std::string&) { return Choose(o.rules.numbersAgree, false); },
     nullptr},
    {"--preview", "[LOWEST]",
     "remove nothing and write no file: print for every percentage from 100 down to LOWEST "
     "(0 to 100, default 30) the pairs at it, at it or above and the addresses a run at it "
     "would remove, then example pairs where the removals grow most",
     kSlotPreview, ApplyPreview, "a whole number from 0 to 100"},
    {"--preview-format", "text|tsv",
     "--preview's form: the table with examples (the default), or the table alone as "
     "tab-separated values",
     kSlotPreviewFormat, ApplyPreviewFormat, "text or tsv"},
};

// A value in brackets may be left out; it is then taken only when it is a number.
bool ValueOptional(const OptionEntry& entry) {
  // The null test has to come first, since an option without a value has no text to index.
  return entry.valueName && entry.valueName[0] == '[';
}

// Tests digits only, not the range. After --preview the word 250 is therefore taken as its value
// and refused, not read as INPUT. An input whose name is all digits can follow as "--preview --
// 2024".
bool IsNumberWord(const std::string& word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Names match in full, leading dashes included; there are no abbreviations. The pointer leads into
// the constant table, so it stays valid and Parser can keep it.
const OptionEntry* FindOption(std::string_view name) {
  for (const OptionEntry& entry : kOptionTable) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

// A lone "-" is not an option, so it can be INPUT or an option's value.
bool IsOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// --help and --version are looked for first, so that they answer whatever else is wrong.
std::optional<BatchAction> InformationAsked(const std::vector<std::string>& words) {
  // Two passes make help win over the version even when --version comes first. Both stop at "--",
  // since the words after it are input names. The search does not know about values, so "--output
  // --help" also shows the help.
  for (const std::string& word : words) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") return BatchAction::kHelp;
  }
  for (const std::string& word : words) {
    if (word == "--") break;
    if (word == "--version") return BatchAction::kVersion;
  }
  return std::nullopt;
}

// Reads one command line into one result. It keeps a reference to the words, which must outlive
// it, and slotTaken is not cleared between calls, so an object is good for a single Parse.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& words) : words(words) {}

  BatchCommandLine Parse() {
    bool optionsEnded = false;
    // There is no step in the loop head, because TakeOption may move next past a value as well.
    // The test of the error ends the loop at the first problem, so a later one can't replace its
    // message.
    for (next = 0; next < words.size() && result.error.empty();) {
      const std::string& word = words[next++];
      if (!optionsEnded && word == "--") {
        optionsEnded = true;
      } else if (!optionsEnded && IsOptionWord(word)) {
        TakeOption(word);
      } else {
        TakeInput(word);
      }
    }
    // Runs only when nothing failed before, so a bad option is reported rather than the missing
    // input. An empty word given as INPUT ends here too.
    if (result.error.empty() && result.options.input.empty()) Fail("no INPUT given");
    return result;
  }

 private:
  void Fail(const std::string& error) {
    result.action = BatchAction::kUsageError;
    result.error = error;
  }

  void TakeInput(const std::string& word) {
    if (!result.options.input.empty()) {
      Fail("more than one INPUT given: " + result.options.input + " and " + word);
      return;
    }
    result.options.input = word;
  }

  void TakeOption(const std::string& word) {
    const std::size_t equals = word.find('=');
    // Without '=' the position is npos and the name is the whole word. Only the first '=' splits,
    // so "--output=a=b" names the file "a=b".
    const std::string name = word.substr(0, equals);
    const OptionEntry* entry = FindOption(name);
    if (!entry) {
      Fail("unknown option " + name);
      return;
    }
    // The message uses the earlier row's name, not just the slot: "--output A --no-output" gives
    // "--no-output conflicts with --output given before it". Repeating the same option fails in
    // the same way.
    if (slotTaken[entry->slot]) {
      Fail(std::string(entry->name) + " conflicts with " + slotTaken[entry->slot]->name +
           " given before it");
      return;
    }
    slotTaken[entry->slot] = entry;
    std::string value;
    if (!entry->valueName) {
      // Does not return by itself; the error test below the chain keeps apply from running.
      if (equals != std::string::npos) Fail(std::string(entry->name) + " takes no value");
    } else if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (ValueOptional(*entry)) {
      // Any other word is left in place for the main loop: in "--preview list.txt" the value stays
      // empty and list.txt becomes INPUT.
      if (next < words.size() && IsNumberWord(words[next])) value = words[next++];
    } else if (next < words.size() && !IsOptionWord(words[next])) {
      value = words[next++];
    } else {
      Fail(std::string(entry->name) + " needs a value: " + entry->valueName);
    }
    if (!result.error.empty()) return;
    if (!entry->apply(result.options, value)) {
      Fail(std::string(entry->name) + " takes " + entry->allowed + ", not \"" + value + "\"");
    }
  }

  const std::vector<std::string>& words;
  std::size_t next = 0;
  const OptionEntry* slotTaken[kSlotCount] = {};
  BatchCommandLine result;
};

// One option of the usage text: its words on the left, the help wrapped in a column of its own.
std::string UsageLine(const std::string& left, const std::string& help) {
  constexpr std::size_t kHelpColumn = 26;
  constexpr std::size_t kWidth = 92;
  std::string text = left;
  std::size_t column = text.size();
  // At least one blank has to stand between the two columns. A left part of 25 characters still
  // fits with one blank; one of 26 gets a line of its own and the help starts below it.
  if (column + 1 > kHelpColumn) {
    text += "\n";
    column = 0;
  }
  text.append(kHelpColumn - column, ' ');
  column = kHelpColumn;
  std::size_t start = 0;
  while (start < help.size()) {
    std::size_t end = help.find(' ', start);
    if (end == std::string::npos) end = help.size();
    const std::size_t length = end - start;
    // The 1 is the blank before the word. At column 80 a word of 11 characters just fits, as 80 +
    // 1 + 11 is 92, and one of 12 moves to the next line. The first word of a line is placed
    // without this test, so an overlong word can't cause empty lines without end.
    if (column > kHelpColumn && column + 1 + length > kWidth) {
      text += "\n" + std::string(kHelpColumn, ' ');
      column = kHelpColumn;
    } else if (column > kHelpColumn) {
      text += ' ';
      ++column;
    }
    text.append(help, start, length);
    column += length;
    // Skips the blank. After the last word this goes one past the end of the help, which ends the
    // loop.
    start = end + 1;
  }
  return text + "\n";
}

std::string AbsoluteIn(const std::string& name, const std::string& folder) {
  // "-" is standard input, not a file of that name.
  if (name.empty() || name == "-") return name;
  const std::filesystem::path path(name);
  if (path.is_absolute()) return name;
  // Works on the text alone, without looking at the disk: "../b.txt" in /data/in becomes
  // /data/b.txt, and symbolic links are not followed. With an empty folder, which main passes when
  // the current directory can't be read, the name stays relative.
  return (std::filesystem::path(folder) / path).lexically_normal().string();
}

}  // namespace

// When help or the version is asked for, the options in the result are just the defaults and hold
// nothing from the command line.
BatchCommandLine ParseBatchCommandLine(const std::vector<std::string>& words) {
  if (const std::optional<BatchAction> asked = InformationAsked(words)) {
    BatchCommandLine information;
    information.action = *asked;
    return information;
  }
  return Parser(words).Parse();
}

std::string BatchUsage() {
  std::string usage =
      "usage: kormidex-batch [OPTIONS] INPUT\n"
      "Finds probable duplicate addresses in the address list INPUT (a text file, a dBase table\n"
      "or a CSV list) and removes them automatically, without a window. The result files are\n"
      "those the program proposes for INPUT (KORMIDEX.OUT, KORMIDEX.DUP and KORMIDEX.LOG in its\n"
      "folder; for a CSV list KORMIDEX.OUT and KORMIDEX.DUP with its extension, such as\n"
      "KORMIDEX.OUT.csv) unless named here.\n"
      "KORMIDEX.CFG, KORMIDEX.INI (the matching rules) and KORMIDEX.EXW are read from the\n"
      "current directory, never written; the options given here override them.\n\n";
  for (const OptionEntry& entry : kOptionTable) {
    std::string left = std::string("  ") + entry.name;
    if (entry.valueName) left += std::string(" ") + entry.valueName;
    usage += UsageLine(left, entry.help);
  }
  // These two have no table row, because InformationAsked handles them before Parser looks at the
  // words, so their lines are added by hand.
  usage += UsageLine("  --help", "show this text");
  usage += UsageLine("  --version", "show the program's version");
  usage +=
      "\nINPUT may be - for standard input. Result files take their place only when the run has\n"
      "completed.\n"
      "Exit status: 0 the run completed, 1 it did not, 2 a usage error or a result file that\n"
      "exists without --replace, 130 or 143 interrupted by SIGINT or SIGTERM.\n";
  return usage;
}

void MakeNamesAbsolute(BatchOptions& options, const std::string& folder) {
  options.input = AbsoluteIn(options.input, folder);
  for (ResultFileChoice* choice : {&options.output, &options.dups, &options.log}) {
    // The other two modes carry no name to change. Names that are already absolute pass through
    // AbsoluteIn as given, so a second call with the same absolute folder changes nothing.
    if (choice->mode == ResultFileChoice::kNamed) choice->name = AbsoluteIn(choice->name, folder);
  }
}
