/*
 * Runs a table of command lines through kit::SplitCommandLine and compares the words, from blanks
 * and quotes to escapes and an unclosed quote.
 */
#include "kit/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitCommandLineTest, SplitsLikeAShellWithoutExpanding) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"xdg-open /tmp/run.log", {"xdg-open", "/tmp/run.log"}},
      {"  ed   a\tb ", {"ed", "a", "b"}},
      {"view '/my lists/run.log'", {"view", "/my lists/run.log"}},
      {"view \"a \\\"b\\\" c\"", {"view", "a \"b\" c"}},
      {"view a\\ b", {"view", "a b"}},
      {"echo $HOME;rm", {"echo", "$HOME;rm"}},
      {"x ''", {"x", ""}},
      {"x 'open", {"x", "open"}},
  };
  for (const Case& c : cases) {
    // Names the failing line, since EXPECT_EQ lets the loop go on to the next case.
    SCOPED_TRACE(c.line);
    EXPECT_EQ(kit::SplitCommandLine(c.line), c.words);
  }
}

}  // namespace
