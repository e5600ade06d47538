// Golden runs of kormidex-batch: every case of golden/cases.txt runs afresh and must write what
// the program wrote when golden/expected/ was made (golden/README.md), byte for byte. Two things
// no run can repeat stay out of the comparison: the log's second line, its date and time, is
// blanked on both sides (only its form is compared), and the run folder, new for every run,
// stands as <folder> in the log's first line and on standard output, as regenerate.sh stores it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "batch_fixture.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(KORMIDEX_TEST_DIR) / "golden";
const char kFolderToken[] = "<folder>";

struct GoldenCase {
  std::string name;
  std::string input;  // under golden/inputs/
  std::string words;  // the exclusion words file under golden/, or "-" for an empty one
  std::vector<std::string> args;
  std::string problem;  // why a line of cases.txt is not a case; reported by its test
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.name; }

// One case a line: name, input, words file, then the batch arguments; # starts a comment line.
// A table that cannot be read still gives a case, so that the problem shows as a failure.
std::vector<GoldenCase> ReadCases() {
  const std::filesystem::path table = kGolden / "cases.txt";
  std::ifstream in(table);
  std::vector<GoldenCase> cases;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    GoldenCase golden;
    if (!(fields >> golden.name) || golden.name[0] == '#') continue;
    fields >> golden.input >> golden.words;
    for (std::string arg; fields >> arg;) golden.args.push_back(arg);
    if (golden.words.empty()) {
      golden.problem = table.string() + ":" + std::to_string(number) +
                       ": a case needs a name, an input and a words file (or -)";
    }
    cases.push_back(golden);
  }
  if (cases.empty()) {
    cases.push_back({"cases_txt", "", "", {}, "no cases read from " + table.string()});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The run folder written as <folder>, in the first line only or everywhere.
std::string HideFolder(const std::string& text, const std::string& folder, bool firstLineOnly) {
  const std::size_t lineEnd = firstLineOnly ? text.find('\n') : std::string::npos;
  std::string head = text.substr(0, lineEnd);
  for (std::size_t at = head.find(folder); at != std::string::npos;
       at = head.find(folder, at + sizeof kFolderToken - 1)) {
    head.replace(at, folder.size(), kFolderToken);
  }
  return lineEnd == std::string::npos ? head : head + text.substr(lineEnd);
}

// Where the log's second line lies, its line end left out; empty at the end of a short log.
std::pair<std::size_t, std::size_t> DateLineBounds(const std::string& log) {
  const std::size_t first = log.find('\n');
  if (first == std::string::npos) return {log.size(), log.size()};
  std::size_t end = std::min(log.find('\n', first + 1), log.size());
  if (end > first + 1 && log[end - 1] == '\r') --end;
  return {first + 1, end};
}

// Every byte of the date line made a blank, so that offsets past it stay those of the file.
std::string BlankDateLine(std::string log) {
  const auto [start, end] = DateLineBounds(log);
  std::fill(log.begin() + static_cast<std::ptrdiff_t>(start),
            log.begin() + static_cast<std::ptrdiff_t>(end), ' ');
  return log;
}

// The date line with its digits made 9: what a run on another day still has in common.
std::string DateLineForm(const std::string& log) {
  const auto [start, end] = DateLineBounds(log);
  std::string line = log.substr(start, end - start);
  for (char& c : line) {
    if (std::isdigit(static_cast<unsigned char>(c))) c = '9';
  }
  return line;
}

// Up to `length` bytes from offset on, quoted, with line ends and other control bytes made
// visible.
std::string Excerpt(const std::string& bytes, std::size_t offset, std::size_t length = 24) {
  if (offset >= bytes.size()) return "end of file";
  std::string shown = "\"";
  for (std::size_t k = offset; k < bytes.size() && k - offset < length; ++k) {
    const unsigned char c = static_cast<unsigned char>(bytes[k]);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown + "\"";
}

// Empty when the two are the same, else where they first part and what each has there.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const auto parting =
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  if (parting.first == expected.end() && parting.second == actual.end()) return "";
  const std::size_t offset = static_cast<std::size_t>(parting.first - expected.begin());
  return "differs at byte " + std::to_string(offset) + ": expected " + Excerpt(expected, offset) +
         ", got " + Excerpt(actual, offset) + " (" + std::to_string(expected.size()) +
         " bytes expected, " + std::to_string(actual.size()) + " written)";
}

class GoldenFilesTest : public BatchFixture, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenFilesTest, ARunWritesTheExpectedFiles) {
  const GoldenCase& golden = GetParam();
  ASSERT_EQ(golden.problem, "");
  const std::filesystem::path expectedFolder = kGolden / "expected" / golden.name;
  const std::filesystem::path input = kGolden / "inputs" / golden.input;
  ASSERT_TRUE(std::filesystem::is_directory(expectedFolder))
      << expectedFolder << " is missing: make it with golden/regenerate.sh";
  ASSERT_TRUE(std::filesystem::is_regular_file(input)) << input;
  WriteFile(golden.input, ReadPath(input));
  if (golden.words != "-") {
    ASSERT_TRUE(std::filesystem::is_regular_file(kGolden / golden.words)) << kGolden / golden.words;
    WriteFile("KORMIDEX.EXW", ReadPath(kGolden / golden.words));
  }

  // The golden files record the classic rules, whatever the defaults are.
  std::vector<std::string> args{"--classic"};
  args.insert(args.end(), golden.args.begin(), golden.args.end());
  args.insert(args.end(), {"--quiet", "--output", "out.txt", "--dups", "dup.txt", "--log",
                           "log.txt", golden.input});
  const BatchResult run = Run(args);
  const std::string folder = std::filesystem::canonical(work).string();

  struct Written {
    const char* name;
    bool exists;
    std::string bytes;
    bool isLog;
  };
  const std::string log = HideFolder(ReadFile("log.txt"), folder, true);
  const Written written[] = {
      {"out.txt", Exists("out.txt"), ReadFile("out.txt"), false},
      {"dup.txt", Exists("dup.txt"), ReadFile("dup.txt"), false},
      {"log.txt", Exists("log.txt"), BlankDateLine(log), true},
      {"status.txt", true, std::to_string(run.status) + "\n", false},
      {"stdout.txt", true, HideFolder(run.out, folder, false), false},
      {"stderr.txt", true, run.err, false},
  };
  std::vector<std::string> differences;
  for (const Written& file : written) {
    const std::filesystem::path path = expectedFolder / file.name;
    std::string problem;
    if (std::filesystem::exists(path) != file.exists) {
      problem = file.exists ? "was written, and none is expected" : "was not written";
    } else if (file.exists) {
      std::string expected = ReadPath(path);
      if (file.isLog && DateLineForm(expected) != DateLineForm(log)) {
        problem = "has the date line " + Excerpt(DateLineForm(log), 0, 80) +
                  ", expected one like " + Excerpt(DateLineForm(expected), 0, 80);
      }
      if (file.isLog) expected = BlankDateLine(expected);
      if (problem.empty()) problem = FirstDifference(expected, file.bytes);
    }
    if (!problem.empty()) differences.push_back(std::string(file.name) + " " + problem);
  }
  if (!differences.empty()) {
    std::string others;
    for (std::size_t k = 1; k < differences.size(); ++k) others += "\n  also: " + differences[k];
    ADD_FAILURE() << "case " << golden.name << ": " << differences.front() << "\n  (against "
                  << (expectedFolder / "").string() << ")" << others;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenFilesTest, ::testing::ValuesIn(ReadCases()), CaseName);

}  // namespace
