// The batch's matching rules: the rule options over --classic or over KORMIDEX.INI, --block-size
// over both, and in a run the whole list by default, blocks with --classic or where the rules
// file says so, and a rules file's unusable lines told on standard error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/batch_options.h"
#include "app/batch_rules.h"
#include "batch_fixture.h"

namespace {

using Words = std::vector<std::string>;

MatchingSettings Chosen(Words words, const MatchingSettings& stored) {
  words.push_back("list.txt");
  const BatchCommandLine line = ParseBatchCommandLine(words);
  EXPECT_EQ(line.action, BatchAction::kRun) << line.error;
  return ChosenMatching(line.options, stored);
}

TEST(BatchRulesTest, TheCommandLineOverridesTheClassicRulesOrTheRulesFile) {
  const MatchingSettings stored{{WordAlphabet::kUnicode, true, 4, true}, true};
  struct Case {
    const char* name;
    Words words;
    MatchingSettings expected;
  };
  const Case cases[] = {
      {"nothing given: the rules file's", {}, stored},
      {"--classic: every rule classic, blocks", {"--classic"}, ClassicMatchingSettings()},
      {"--classic --block-size all",
       {"--classic", "--block-size", "all"},
       {MatchingRules::Classic(), true}},
      {"options after --classic apply",
       {"--classic", "--words", "unicode", "--spelling-slips", "--common-words", "3"},
       {{WordAlphabet::kUnicode, true, 3, false}, false}},
      {"and before it",
       {"--numbers-agree", "--classic"},
       {{WordAlphabet::kAscii, false, 0, true}, false}},
      {"each rule over the file's",
       {"--words=ascii", "--no-spelling-slips", "--common-words=0", "--no-numbers-agree"},
       {MatchingRules::Classic(), true}},
      {"--block-size N: blocks", {"--block-size", "40"}, {stored.rules, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameSettings(Chosen(c.words, stored), c.expected));
  }
  // A rules file that says blocks gives blocks, unless --block-size all.
  MatchingSettings blocks = stored;
  blocks.wholeList = false;
  EXPECT_FALSE(Chosen({}, blocks).wholeList);
  EXPECT_TRUE(Chosen({"--block-size", "all"}, blocks).wholeList);
}

class BatchRulesRunTest : public BatchFixture {
 protected:
  // 1,002 addresses of their own words but the last, which repeats the first: no block sized
  // from the free memory (500 or 1,000 addresses) holds both.
  void WriteFarApartPair() {
    std::string list = "FIRST ADDRESS OF THE LIST\n\n";
    for (int k = 1; k <= 1000; ++k) {
      list += "NAME" + std::to_string(k) + " STREET" + std::to_string(k) + "\n\n";
    }
    WriteFile("list.txt", list + "FIRST ADDRESS OF THE LIST\n");
  }
  // The dup file of a run with `args`.
  std::string Dups(Words args) {
    args.insert(args.end(), {"--replace", "--no-log", "--no-output", "--quiet", "list.txt"});
    const BatchResult run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadFile("KORMIDEX.DUP");
  }
};

TEST_F(BatchRulesRunTest, TheWholeListByDefaultBlocksWithClassicOrTheRulesFile) {
  WriteFarApartPair();
  const std::string found = "FIRST ADDRESS OF THE LIST\n";
  EXPECT_EQ(Dups({}), found);
  EXPECT_EQ(Dups({"--classic"}), "");
  EXPECT_EQ(Dups({"--classic", "--block-size", "all"}), found);
  EXPECT_EQ(Dups({"--block-size", "1000"}), "");
  WriteFile("KORMIDEX.INI", "whole-list=off\n");
  EXPECT_EQ(Dups({}), "");
  EXPECT_EQ(Dups({"--block-size", "all"}), found);
}

// Two addresses sharing two of their three words (67 %) among addresses of their own words: a
// pair at the classic rules' 50 %, none at the default rules' 70 %, unless a threshold is given.
TEST_F(BatchRulesRunTest, TheDefaultThresholdGoesWithTheRules) {
  std::string list = "ANN SMITH MAIN\n\nANN SMITH HILL\n";
  for (int k = 1; k <= 40; ++k)
    list += "\nNAME" + std::to_string(k) + " TOWN" + std::to_string(k) + "\n";
  WriteFile("list.txt", list);
  std::filesystem::remove(PathOf("KORMIDEX.INI"));
  const std::string found = "ANN SMITH HILL\n\n";
  EXPECT_EQ(Dups({}), "");
  EXPECT_EQ(Dups({"--classic"}), found);
  EXPECT_EQ(Dups({"--threshold", "60"}), found);
  EXPECT_EQ(Dups({"--classic", "--threshold", "70"}), "");
  WriteFile("KORMIDEX.INI", kClassicRulesOverTheWholeList);
  EXPECT_EQ(Dups({}), found);
}

TEST_F(BatchRulesRunTest, UnusableLinesOfTheRulesFileAreOneWarningAndTheRunGoesOn) {
  WriteFile("list.txt", "ANN SMITH MAIN\n\nANN SMITH MAIN\n");
  WriteFile("KORMIDEX.INI", "words=klingon\ncolour=blue\n");
  const BatchResult run = Run({"--replace", "--quiet", "list.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "Kormidex:  Warning: Some lines of KORMIDEX.INI were not used: line 1: words takes "
            "ascii or unicode, not \"klingon\"; its default is kept line 2: unknown key "
            "\"colour\"\n");
  // --classic does not read it.
  EXPECT_EQ(Run({"--replace", "--quiet", "--classic", "list.txt"}).err, "");
}

}  // namespace
