#pragma once

// The rules file, KORMIDEX.INI beside KORMIDEX.CFG: the matching rules and the whole-list
// choice as plain `key=value` lines, so that KORMIDEX.CFG keeps its layout. For example
//
//   words=unicode
//   spelling-slips=on
//   common-words=2
//   numbers-agree=off
//   whole-list=on
//
// Blank lines and lines starting with # or ; are passed over; blanks around keys and values
// are dropped. The window reads and writes it; the batch only reads it.

#include <string>
#include <vector>

#include "settings/matching_settings.h"

inline constexpr char kRulesFileName[] = "KORMIDEX.INI";

// The rules file that goes with an options file: the same name with the extension .INI (.ini
// when the options file's extension is in lower case), so KORMIDEX.CFG has KORMIDEX.INI.
std::string RulesFileBeside(const std::string& optionsPath);

// Reads the file over `settings`: a key the file does not hold keeps its value. An unknown key,
// a line without "=" or a value a key does not take changes nothing and is told in `problems`,
// one line each, naming the line. False when the file cannot be opened.
bool ReadRulesFile(const std::string& path, MatchingSettings& settings,
                   std::vector<std::string>* problems);

// The one warning about the problems of the file at `path`: it names the file and each problem.
std::string RulesFileWarning(const std::string& path, const std::vector<std::string>& problems);

// Creates or replaces the file with every key. The old file is replaced only by one written
// whole: false, with the old one as it was, when that fails.
bool WriteRulesFile(const std::string& path, const MatchingSettings& settings);
