/*
 * Converts the matching rules between key=value text and MatchingSettings, both ways from one
 * table, kKeys, whose rows hold a parser, a formatter and the wording for a refused value. Reading
 * goes line by line: ReadLine finds the row for the key and its parser changes the settings in
 * place, while an unusable line becomes a text for the caller and reading goes on. The settings
 * must therefore hold their defaults before the read begins. Writing walks the same table inside
 * the callback given to ReplaceFile.
 */
#include "settings/rules_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "results/file_replacement.h"

namespace {

// One key of the file: how its value is read into the settings and written from them, and
// what a value must be, for the warning.
struct Key {
  const char* name;
  // False means the value was refused and the settings are untouched, which ReadLine's warning
  // depends on.
  bool (*read)(MatchingSettings& settings, std::string_view value);
  std::string (*write)(const MatchingSettings& settings);
  const char* allowed;
};

std::optional<bool> Switch(std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  return std::nullopt;
}

const char* SwitchName(bool on) { return on ? "on" : "off"; }

bool ReadSwitch(bool& flag, std::string_view value) {
  const std::optional<bool> on = Switch(value);
  if (on) flag = *on;
  return on.has_value();
}

bool ReadAlphabet(MatchingSettings& settings, std::string_view value) {
  const std::optional<WordAlphabet> alphabet = AlphabetNamed(value);
  if (alphabet) settings.rules.alphabet = *alphabet;
  return alphabet.has_value();
}

bool ReadPercent(MatchingSettings& settings, std::string_view value) {
  int percent = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, percent);
  // The emptiness test must come first, since value[0] needs a byte. The parse has to reach the
  // end of the value: "5%" yields 5 but stops at the percent sign and is refused. Refusing a
  // leading minus leaves only the upper bound to test, and a number too large for int comes back
  // as an error.
  if (value.empty() || value[0] == '-' || error != std::errc() || stop != end ||
      percent > kMostCommonWordsPercent) {
    return false;
  }
  settings.rules.commonWordsPercent = percent;
  return true;
}

// The order of the rows is the order of the lines written. The range in the text for common-words
// repeats kMostCommonWordsPercent by hand, so the two must change together.
const Key kKeys[] = {
    {"words", ReadAlphabet,
     [](const MatchingSettings& s) -> std::string { return AlphabetName(s.rules.alphabet); },
     "ascii or unicode"},
    {"spelling-slips",
     [](MatchingSettings& s, std::string_view v) { return ReadSwitch(s.rules.spellingSlips, v); },
     [](const MatchingSettings& s) -> std::string { return SwitchName(s.rules.spellingSlips); },
     "on or off"},
    {"common-words", ReadPercent,
     [](const MatchingSettings& s) { return std::to_string(s.rules.commonWordsPercent); },
     "a whole number from 0 to 100"},
    {"numbers-agree",
     [](MatchingSettings& s, std::string_view v) { return ReadSwitch(s.rules.numbersAgree, v); },
     [](const MatchingSettings& s) -> std::string { return SwitchName(s.rules.numbersAgree); },
     "on or off"},
    {"whole-list",
     [](MatchingSettings& s, std::string_view v) { return ReadSwitch(s.wholeList, v); },
     [](const MatchingSettings& s) -> std::string { return SwitchName(s.wholeList); }, "on or off"},
};

const Key* FindKey(std::string_view name) {
  for (const Key& key : kKeys) {
    if (name == key.name) return &key;
  }
  return nullptr;
}

std::string_view Trimmed(std::string_view text) {
  // The file is read in binary, so a line ended by CR LF still carries its CR here.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Reads one line into the settings; the problem, or "" when there is none.
std::string ReadLine(std::string_view line, MatchingSettings& settings) {
  line = Trimmed(line);
  if (line.empty() || line[0] == '#' || line[0] == ';') return {};
  // The first "=" splits the line, and any later one belongs to the value. A comment needs its own
  // line: "common-words=5 # few" gives the value "5 # few", which is refused.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return "\"" + std::string(line) + "\" is no key=value";
  const std::string_view name = Trimmed(line.substr(0, equals));
  const std::string_view value = Trimmed(line.substr(equals + 1));
  const Key* key = FindKey(name);
  if (!key) return "unknown key \"" + std::string(name) + "\"";
  if (key->read(settings, value)) return {};
  return std::string(key->name) + " takes " + key->allowed + ", not \"" + std::string(value) +
         "\"; its default is kept";
}

}  // namespace

std::string RulesFileBeside(const std::string& optionsPath) {
  std::filesystem::path path(optionsPath);
  const std::string extension = path.extension().string();
  // Index 0 is the dot, so the first letter after it decides: "a.cfg" gives "a.ini", "a.Cfg" gives
  // "a.INI". A name without an extension gets ".INI" added.
  const bool lower = extension.size() > 1 && extension[1] >= 'a' && extension[1] <= 'z';
  return path.replace_extension(lower ? ".ini" : ".INI").string();
}

bool ReadRulesFile(const std::string& path, MatchingSettings& settings,
                   std::vector<std::string>* problems) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    const std::string problem = ReadLine(line, settings);
    if (!problem.empty() && problems) {
      problems->push_back("line " + std::to_string(number) + ": " + problem);
    }
  }
  return true;
}

std::string RulesFileWarning(const std::string& path, const std::vector<std::string>& problems) {
  std::string text = "Some lines of " + path + " were not used:";
  for (const std::string& problem : problems) text += "\n" + problem;
  return text;
}

bool WriteRulesFile(const std::string& path, const MatchingSettings& settings) {
  return ReplaceFile(path, [&settings](const std::string& name) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file << "# Kormidex matching rules\n";
    for (const Key& key : kKeys) file << key.name << '=' << key.write(settings) << '\n';
    // Buffered bytes may reach the disk only at the close, so the state is tested after it. A
    // failed open or an earlier failed write also leaves the stream failed and gives false.
    file.close();
    return !file.fail();
  });
}
