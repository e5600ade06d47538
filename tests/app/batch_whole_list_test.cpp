// --block-size all writes, byte for byte, the files of one block as large as the list, on
// generated lists with far duplicates, at every kind of threshold, with both keep rules and an
// exclusion file, whatever the jobs the search is shared among.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "bench/list_generator.h"

namespace {

// A list with one near duplicate in ten, one in ten of those far behind its original.
ListShape FarDuplicates(std::uint64_t seed, long count) {
  return {.seed = seed, .count = count, .dupRate = 0.1, .farShare = 0.1};
}

class BatchWholeListTest : public BatchFixture {
 protected:
  // The three result files, the log without its date line.
  std::vector<std::string> Results(const std::string& blockSize, int threshold,
                                   const std::string& keep, const std::string& jobs = "1",
                                   const std::string& layout = "blank") {
    const BatchResult run =
        Run({"--replace", "--jobs", jobs, "--layout", layout, "--block-size", blockSize,
             "--threshold", std::to_string(threshold), "--keep", keep, "list.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    return {ReadFile("KORMIDEX.OUT"), ReadFile("KORMIDEX.DUP"),
            MaskLogDateTime(ReadFile("KORMIDEX.LOG"))};
  }
};

TEST_F(BatchWholeListTest, TheWholeListGivesTheFilesOfOneBlockOfItsSize) {
  struct Case {
    std::uint64_t seed;
    long count;
    std::vector<int> thresholds;
  };
  // The first and last lists are too long to go through the hit matrix as a whole list.
  const Case cases[] = {{21, 9000, {0, 30, 50, 100}}, {22, 3000, {50, 75}}, {23, 20000, {75}}};
  WriteFile("KORMIDEX.EXW", "STREET\nAVENUE\nIL\nNY\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    WriteFile("list.txt", MakeAddressList(FarDuplicates(c.seed, c.count)));
    for (int threshold : c.thresholds) {
      for (const char* keep : {"lowest", "highest"}) {
        SCOPED_TRACE(testing::Message() << threshold << " " << keep);
        const std::vector<std::string> block = Results(std::to_string(c.count), threshold, keep);
        EXPECT_FALSE(block[1].empty());
        for (const char* jobs : {"1", "2", "15"}) {
          SCOPED_TRACE(testing::Message() << jobs << " jobs");
          EXPECT_EQ(Results("all", threshold, keep, jobs), block);
        }
      }
    }
  }
}

// With several jobs the whole list's words are read in stretches, each on a thread of its own
// (the count notes where every block of the fall-back size starts): a list of a constant
// number of lines and CR LF line ends gives the files of one job as well.
TEST_F(BatchWholeListTest, TheWholeListReadInStretchesGivesTheFilesOfOneJob) {
  ListShape shape = FarDuplicates(24, 7000);
  shape.linesPerAddress = 6;
  shape.lineEnd = ListLineEnd::kCrLf;
  WriteFile("list.txt", MakeAddressList(shape));
  const std::vector<std::string> one = Results("all", 50, "lowest", "1", "lines=6");
  EXPECT_FALSE(one[1].empty());
  for (const char* jobs : {"2", "15"}) {
    SCOPED_TRACE(testing::Message() << jobs << " jobs");
    EXPECT_EQ(Results("all", 50, "lowest", jobs, "lines=6"), one);
  }
}

// The log names the words a pair shares from the search's words, except for an address whose
// text ends in punctuation (the last of a list without a final line end) or that has more words
// than the search keeps in order: those are found from the texts, on whichever thread works the
// entry out. Long addresses and their near copies stand among the generated ones.
TEST_F(BatchWholeListTest, SharedWordsFoundFromTheTextsGiveTheFilesOfOneBlock) {
  std::string list = MakeAddressList(FarDuplicates(25, 4000));
  std::string longAddress;
  for (int word = 0; word < 300; ++word) longAddress += "W" + std::to_string(word) + " ";
  const std::string copies[] = {longAddress + "\n\n", longAddress + "LAST\n\n"};
  for (const std::size_t at : {list.size() / 3, list.size() / 2}) {
    const std::size_t start = list.find("\n\n", at) + 2;
    list.insert(start, copies[0] + copies[1]);
  }
  list += "\n12 ELM STREET SPRINGFIELD\n\n12 ELM STREET SPRINGFIELD.";
  WriteFile("list.txt", list);
  const std::vector<std::string> block = Results("30000", 50, "highest");
  EXPECT_NE(block[2].find("W299"), std::string::npos) << "the long addresses are logged";
  EXPECT_NE(block[2].find("SPRINGFIELD."), std::string::npos) << "so is the last one";
  for (const char* jobs : {"1", "2", "15"}) {
    SCOPED_TRACE(testing::Message() << jobs << " jobs");
    EXPECT_EQ(Results("all", 50, "highest", jobs), block);
  }
}

}  // namespace
