// The filtered list holds every kept address exactly as it stands in the input, and the dup
// file every removed one: together, in input order, they are the input byte for byte, whatever
// the names hold (Latin-1, UTF-8, tabs) and whatever the line ends are.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch_fixture.h"
#include "support/address_lists.h"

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

// Eleven addresses of three lines, each even one repeated by the next, so that every pair is
// in one block of an even size; the last stands alone. `between` goes between two addresses,
// `tail` after the last.
std::string PairedAddresses(const std::string& between, const std::string& tail) {
  std::string list;
  for (long k = 0; k < 11; ++k) {
    const std::string word = address_lists::UniqueWord(k / 2);
    if (k > 0) list += between;
    list += "Person " + word + "\n" + word + "weg 5\n12345 " + word + "stadt\n";
  }
  return list + tail;
}

class BatchBytesTest : public BatchFixture {
 protected:
  // The output and dup files of a run on list.txt with `jobs` and `blockSize`.
  std::pair<std::string, std::string> KeptAndRemoved(const std::vector<std::string>& layout,
                                                     int jobs, int blockSize) const {
    std::vector<std::string> args = layout;
    for (const std::string& arg :
         {std::string("--replace"), std::string("--jobs"), std::to_string(jobs),
          std::string("--block-size"), std::to_string(blockSize), std::string("list.txt")}) {
      args.push_back(arg);
    }
    const BatchResult run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return {ReadFile("KORMIDEX.OUT"), ReadFile("KORMIDEX.DUP")};
  }
};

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

// What follows the last address (a line of punctuation only, blank lines) stays in the output
// when the blocks are searched on several threads, as on one.
TEST_F(BatchBytesTest, TheTailAfterTheLastAddressStaysWhateverTheJobs) {
  struct Case {
    const char* what;
    std::string list;
    std::vector<std::string> layout;
  } cases[] = {
      {"blank lines, punctuation then blank lines",
       PairedAddresses("\n", "\n.,;: -- !?\n\n\n"),
       {}},
      {"blank lines, blank lines only", PairedAddresses("\n", "\n\n\n"), {}},
      {"three lines, punctuation then a blank line",
       PairedAddresses("", "--- ; ---\n\n"),
       {"--layout", "lines=3"}},
      {"three lines, blank lines only", PairedAddresses("", "\n\n"), {"--layout", "lines=3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("list.txt", c.list);
    for (int blockSize : {2, 4}) {
      SCOPED_TRACE(blockSize);
      const auto one = KeptAndRemoved(c.layout, 1, blockSize);
      EXPECT_FALSE(one.second.empty()) << "the list has duplicates to find";
      EXPECT_TRUE(IsInterleaving(c.list, one.first, one.second))
          << "kept: " << one.first << "\nremoved: " << one.second;
      for (int jobs : {2, 15}) {
        SCOPED_TRACE(jobs);
        const auto several = KeptAndRemoved(c.layout, jobs, blockSize);
        EXPECT_TRUE(IsInterleaving(c.list, several.first, several.second))
            << "kept: " << several.first << "\nremoved: " << several.second;
        EXPECT_EQ(several, one);
      }
    }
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
