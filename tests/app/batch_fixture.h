#pragma once

// Runs the built kormidex-batch as a process: a fresh folder is its current directory, its
// standard output and error are kept, and its exit status is returned. Files of the folder are
// written and read byte for byte. The folder also holds an empty KORMIDEX.EXW, as a user's
// folder would, so that standard error holds only what a run itself reports, and a KORMIDEX.INI
// with the classic rules over the whole list, which the tests' expected pairs are made for (the
// tests of the rules and their defaults write their own or remove it).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

struct BatchResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

class BatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kormidex-batch-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    work = root / "work";
    std::filesystem::create_directories(work);
    WriteFile("KORMIDEX.EXW", "");
    WriteFile("KORMIDEX.INI", kClassicRulesOverTheWholeList);
  }

  static constexpr const char* kClassicRulesOverTheWholeList =
      "words=ascii\nspelling-slips=off\ncommon-words=0\nnumbers-agree=off\nwhole-list=on\n";

  void TearDown() override { std::filesystem::remove_all(root); }

  // Runs the program with `args` in the work folder.
  BatchResult Run(const std::vector<std::string>& args) const { return Wait(Start(args)); }

  // Starts the program without waiting for it: standard input from `input` when it is not -1
  // (the child's copy; the caller closes its own), standard output to `output` when given.
  pid_t Start(const std::vector<std::string>& args, int input = -1,
              const std::string& output = "") const {
    const pid_t child = fork();
    if (child == 0) {
      if (input >= 0) dup2(input, STDIN_FILENO);
      RedirectTo(STDOUT_FILENO, output.empty() ? root / "stdout" : std::filesystem::path(output));
      RedirectTo(STDERR_FILENO, root / "stderr");
      Exec(args);
    }
    return child;
  }

  // Waits for a program Start began; its standard output is kept unless it went elsewhere.
  BatchResult Wait(pid_t child) const {
    BatchResult result;
    result.status = WaitFor(child);
    result.out = ReadPath(root / "stdout");
    result.err = ReadPath(root / "stderr");
    std::filesystem::remove(root / "stdout");
    return result;
  }

  // Runs the program with its standard error on a terminal; `err` is what the terminal got.
  BatchResult RunOnTerminal(const std::vector<std::string>& args) const {
    const std::filesystem::path outFile = root / "stdout";
    BatchResult result;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
      RedirectTo(STDOUT_FILENO, outFile);
      Exec(args);
    }
    if (child < 0) return result;
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(terminal, buffer, sizeof buffer);
      if (got <= 0) break;  // the terminal reports an error once the program has closed it
      result.err.append(buffer, static_cast<size_t>(got));
    }
    close(terminal);
    result.status = WaitFor(child);
    result.out = ReadPath(outFile);
    return result;
  }

  std::string PathOf(const std::string& name) const { return (work / name).string(); }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = work / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string ReadFile(const std::string& name) const { return ReadPath(work / name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(work / name); }

  // The names in the work folder and below, sorted, for checking that nothing else was written;
  // the fixture's KORMIDEX.INI is left out while it holds what the fixture wrote.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work)) {
      const std::string name = std::filesystem::relative(entry.path(), work).string();
      if (name == "KORMIDEX.INI" && ReadFile(name) == kClassicRulesOverTheWholeList) continue;
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Gives a file a modification time well in the past, so that any rewrite shows.
  void MakeOld(const std::string& name) const {
    std::filesystem::last_write_time(work / name, std::filesystem::file_time_type::clock::now() -
                                                      std::chrono::hours(48));
  }
  std::filesystem::file_time_type ModifiedAt(const std::string& name) const {
    return std::filesystem::last_write_time(work / name);
  }

  static std::string ReadPath(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The date and time of a log's header replaced by fixed words, once their shape is checked.
  static std::string MaskLogDateTime(const std::string& log) {
    static const std::regex dateLine(R"(\nDATE:  \d\d/\d\d/\d\d\d\d \t TIME:  \d\d:\d\d\n)");
    return std::regex_replace(log, dateLine, "\nDATE:  <date> \t TIME:  <time>\n",
                              std::regex_constants::format_first_only);
  }

  // In a child: runs the program in the work folder with `args`.
  [[noreturn]] void Exec(const std::vector<std::string>& args) const {
    if (chdir(work.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    std::string program = KORMIDEX_BATCH;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }

  std::filesystem::path root;  // the test's own folder
  std::filesystem::path work;  // the program's current directory

  static void RedirectTo(int stream, const std::filesystem::path& path) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) _exit(127);
    dup2(file, stream);
    close(file);
  }

  static int WaitFor(pid_t child) {
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};
