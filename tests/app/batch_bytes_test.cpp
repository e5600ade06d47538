// The filtered list holds every kept address exactly as it stands in the input, and the dup
// file every removed one: together, in input order, they are the input byte for byte, whatever
// the names hold (Latin-1, UTF-8, tabs) and whatever the line ends are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_fixture.h"

namespace {

// Whether `whole` is `a` and `b` interleaved, each kept in its order.
bool IsInterleaving(const std::string& whole, const std::string& a, const std::string& b) {
  if (a.size() + b.size() != whole.size()) return false;
  // reach[j]: whole[0, i + j) can be made of a[0, i) and b[0, j).
  std::vector<char> reach(b.size() + 1, 0);
  for (std::size_t i = 0; i <= a.size(); ++i) {
    for (std::size_t j = 0; j <= b.size(); ++j) {
      if (i == 0 && j == 0) {
        reach[j] = 1;
        continue;
      }
      const bool fromA = i > 0 && reach[j] && a[i - 1] == whole[i + j - 1];
      const bool fromB = j > 0 && reach[j - 1] && b[j - 1] == whole[i + j - 1];
      reach[j] = fromA || fromB;
    }
  }
  return reach[b.size()] != 0;
}

// Three addresses of three lines, the third repeating the first but for its last word.
std::string ThreeAddresses(const std::string& lineEnd, const std::string& between,
                           const std::string& last) {
  return "Hans M\xfcller\tJr." + lineEnd +
         "Hauptstra\xdf"
         "e 5" +
         lineEnd + "10115 Berlin" + lineEnd + between + "Zo\xc3\xab Dupr\xc3\xa9" + lineEnd +
         "12 rue d'Alsace" + lineEnd + "75010 Paris" + lineEnd + between + "Hans M\xfcller\tJr." +
         lineEnd +
         "Hauptstra\xdf"
         "e 5" +
         lineEnd + "10115 Berlin-Mitte" + last;
}

class BatchBytesTest : public BatchFixture {};

TEST_F(BatchBytesTest, OutputAndDupFilesTogetherAreTheInputByteForByte) {
  struct Case {
    const char* what;
    std::string list;
    std::vector<std::string> layout;
    std::string removedStart;  // how the dup file begins
  } cases[] = {
      {"blank lines, LF", ThreeAddresses("\n", "\n", "\n"), {}, "Hans M\xfcller\tJr.\n"},
      {"blank lines, CR LF, blanks between",
       ThreeAddresses("\r\n", " \t\r\n\r\n", "\r\n"),
       {},
       "Hans M\xfcller\tJr.\r\n"},
      {"blank lines, CR only, no final line end",
       ThreeAddresses("\r", "\r", ""),
       {},
       "Hans M\xfcller\tJr.\r"},
      {"three lines, LF, trailing blank lines",
       ThreeAddresses("\n", "", "\n\n\n"),
       {"--layout", "lines=3"},
       "Hans M\xfcller\tJr.\n"},
      {"three lines, CR, no final line end",
       ThreeAddresses("\r", "", ""),
       {"--layout", "lines=3"},
       "Hans M\xfcller\tJr.\r"},
      {"four lines, the last address a short one of three",
       ThreeAddresses("\n", "\n", "\n"),
       {"--layout", "lines=4"},
       "Hans M\xfcller\tJr.\n"},
      {"four lines, CR LF, the short last address without a final line end",
       ThreeAddresses("\r\n", "\r\n", ""),
       {"--layout", "lines=4"},
       "Hans M\xfcller\tJr.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("list.txt", c.list);
    std::vector<std::string> args = c.layout;
    for (const char* arg : {"--replace", "--threshold", "60", "list.txt"}) args.push_back(arg);
    const BatchResult run = Run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string kept = ReadFile("KORMIDEX.OUT");
    const std::string removed = ReadFile("KORMIDEX.DUP");
    EXPECT_EQ(removed.rfind(c.removedStart, 0), 0u) << removed;
    EXPECT_NE(kept.find("Zo\xc3\xab Dupr\xc3\xa9"), std::string::npos) << kept;
    EXPECT_TRUE(IsInterleaving(c.list, kept, removed))
        << "kept: " << kept << "\nremoved: " << removed;
    EXPECT_EQ(ReadFile("list.txt"), c.list) << "the input is not changed";
  }
}

TEST_F(BatchBytesTest, TheLogShowsTheDisplayTextWithLfLineEnds) {
  WriteFile("list.txt", ThreeAddresses("\r\n", "\r\n", "\r\n"));
  const BatchResult run = Run({"--threshold", "60", "list.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string log = ReadFile("KORMIDEX.LOG");
  EXPECT_EQ(log.find('\r'), std::string::npos);
  EXPECT_NE(log.find("Hans M ller Jr.\nHauptstra e 5\n10115 Berlin\n"), std::string::npos) << log;
}

}  // namespace
