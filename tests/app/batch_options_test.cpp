// The batch front end's command line, parsed without running anything.

#include "app/batch_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Parses words and hands back only the options, for tests whose command line must be accepted.
// ParseBatchCommandLine gets no program name, so the first word is already an option or the INPUT.
// A refused line fails the test with the parser's own message, but the caller still goes on with
// the options returned, since the gtest EXPECT macros do not stop a test.
BatchOptions Parsed(const Words& words) {
  const BatchCommandLine line = ParseBatchCommandLine(words);
  EXPECT_EQ(line.action, BatchAction::kRun) << line.error;
  return line.options;
}

TEST(BatchOptionsTest, WithoutOptionsEverythingIsLeftToTheProgram) {
  const BatchOptions options = Parsed({"list.txt"});
  EXPECT_EQ(options.input, "list.txt");
  // Zero lies outside the 1 to 999 that lines=N accepts, so it can stand for "no count given";
  // "--layout blank" gives the same 0.
  EXPECT_EQ(options.linesPerAddress, 0);
  // Unset has to differ from a given 0, which is a valid threshold. The default is not filled in
  // here because it goes with the rules chosen later.
  EXPECT_FALSE(options.threshold.has_value());
  EXPECT_EQ(options.keep, DupPrefMode::DP_KEEP_LOWEST);
  // The three result files share one type with three states: the program's own name, a given name,
  // or disabled.
  for (const ResultFileChoice* choice : {&options.output, &options.dups, &options.log}) {
    EXPECT_EQ(choice->mode, ResultFileChoice::kProgramDefault);
  }
  EXPECT_FALSE(options.replace);
  // With both blockSize and wholeList unset, the choice between blocks and the whole list is left
  // to the matching rules.
  EXPECT_FALSE(options.blockSize.has_value());
  EXPECT_FALSE(options.wholeList);
  EXPECT_FALSE(options.quiet);
}

// The word "all" sets a flag of its own and leaves blockSize empty, so code that reads the options
// has to look at both fields. Both spellings of an option with a value, as two words or joined by
// "=", must end in the same state.
TEST(BatchOptionsTest, BlockSizeAllTakesTheWholeListAsOneBlock) {
  for (const Words& words : {Words{"--block-size", "all", "x"}, Words{"--block-size=all", "x"}}) {
    const BatchOptions options = Parsed(words);
    EXPECT_TRUE(options.wholeList);
    EXPECT_FALSE(options.blockSize.has_value());
  }
  EXPECT_FALSE(Parsed({"--block-size", "500", "x"}).wholeList);
}

TEST(BatchOptionsTest, EveryOptionStoresItsValue) {
  // Mixes the two-word and the "=" form with options that take no value, so a value option that
  // swallowed one word too many or too few would shift all that follows and lose the INPUT at the
  // end.
  const BatchOptions options = Parsed({"--layout",        "lines=12",
                                       "--threshold",     "0",
                                       "--keep",          "highest",
                                       "--output",        "o.txt",
                                       "--dups=d.txt",    "--no-log",
                                       "--replace",       "--block-size",
                                       "30000",           "--quiet",
                                       "--jobs",          "3",
                                       "--fields",        "NAME,ZIP",
                                       "--format",        "text",
                                       "--allow-deleted", "--delete-duplicates",
                                       "in.txt"});
  EXPECT_EQ(options.input, "in.txt");
  EXPECT_EQ(options.linesPerAddress, 12);
  // An empty optional equals no number, so this passes only if the 0 was really stored and not
  // taken for "not given".
  EXPECT_EQ(options.threshold, 0);
  EXPECT_EQ(options.keep, DupPrefMode::DP_KEEP_HIGHEST);
  EXPECT_EQ(options.output.mode, ResultFileChoice::kNamed);
  EXPECT_EQ(options.output.name, "o.txt");
  EXPECT_EQ(options.dups.mode, ResultFileChoice::kNamed);
  EXPECT_EQ(options.dups.name, "d.txt");
  EXPECT_EQ(options.log.mode, ResultFileChoice::kDisabled);
  EXPECT_TRUE(options.replace);
  EXPECT_EQ(options.blockSize, 30000);
  EXPECT_TRUE(options.quiet);
  EXPECT_EQ(options.jobs, 3);
  // The list is split at the commas and keeps the order typed.
  EXPECT_EQ(options.fields, (std::vector<std::string>{"NAME", "ZIP"}));
  EXPECT_EQ(options.format, FileMode::FM_ASCII);
  EXPECT_TRUE(options.allowDeleted);
  EXPECT_TRUE(options.deleteDuplicates);
  // A second line without options shows that the values above came from the words and are not what
  // the parser starts with.
  const BatchOptions plain = Parsed({"in.txt"});
  EXPECT_TRUE(plain.fields.empty());
  EXPECT_FALSE(plain.format.has_value());
  EXPECT_FALSE(plain.allowDeleted || plain.deleteDuplicates);
  // The default number of jobs is not pinned down, only its lower bound, which is also the
  // smallest value --jobs accepts.
  EXPECT_GE(plain.jobs, 1);
}

// The limits themselves are accepted: 1 and 999 lines, a threshold of 100, a block size of 2.
// Leading zeros are allowed, so "007" is 7. In "--layout=lines=1" only the first "=" parts the
// name from the value, which leaves "lines=1" to be read as the layout.
TEST(BatchOptionsTest, ValuesAtTheEdgesOfTheirRanges) {
  struct Case {
    Words words;
    int lines, threshold, blockSize;
  } cases[] = {
      {{"--layout=lines=1", "--threshold=100", "--block-size=2", "x"}, 1, 100, 2},
      {{"--layout", "lines=999", "--threshold", "50", "--block-size", "1000", "x"}, 999, 50, 1000},
      {{"--layout", "blank", "--threshold", "007", "--block-size", "29999", "x"}, 0, 7, 29999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    const BatchOptions options = Parsed(c.words);
    EXPECT_EQ(options.linesPerAddress, c.lines);
    EXPECT_EQ(options.threshold, c.threshold);
    EXPECT_EQ(options.blockSize, c.blockSize);
  }
}

// Each refusal is compared in full, with the bad value quoted as typed. The form matters: in
// "--threshold -1" the second word starts with a dash and is not taken as a value, so the value is
// missing, while "--threshold=-1" hands "-1" to the range check. Values are case-sensitive ("All"
// and "ASCII" fail), a number too long for an int gets the ordinary range message, and an option
// given twice conflicts with itself.
TEST(BatchOptionsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    Words words;
    std::string error;
  } cases[] = {
      {{"--threshold", "101", "x"}, "--threshold takes a whole number from 0 to 100, not \"101\""},
      {{"--threshold", "-1", "x"}, "--threshold needs a value: P"},
      {{"--threshold=-1", "x"}, "--threshold takes a whole number from 0 to 100, not \"-1\""},
      {{"--threshold", "+5", "x"}, "--threshold takes a whole number from 0 to 100, not \"+5\""},
      {{"--threshold", "5%", "x"}, "--threshold takes a whole number from 0 to 100, not \"5%\""},
      {{"--threshold", "99999999999", "x"},
       "--threshold takes a whole number from 0 to 100, not \"99999999999\""},
      {{"--block-size", "1", "x"},
       "--block-size takes a whole number from 2 to 30000, or all, not \"1\""},
      {{"--block-size", "All", "x"},
       "--block-size takes a whole number from 2 to 30000, or all, not \"All\""},
      {{"--block-size", "30001", "x"},
       "--block-size takes a whole number from 2 to 30000, or all, not \"30001\""},
      {{"--layout", "lines=0", "x"},
       "--layout takes blank or lines=N with N from 1 to 999, not \"lines=0\""},
      {{"--layout", "lines=1000", "x"},
       "--layout takes blank or lines=N with N from 1 to 999, not \"lines=1000\""},
      {{"--layout", "lines=", "x"},
       "--layout takes blank or lines=N with N from 1 to 999, not \"lines=\""},
      {{"--layout", "4", "x"}, "--layout takes blank or lines=N with N from 1 to 999, not \"4\""},
      {{"--keep", "middle", "x"}, "--keep takes lowest or highest, not \"middle\""},
      {{"--jobs", "0", "x"}, "--jobs takes a whole number from 1 to 256, not \"0\""},
      {{"--fields", "NAME,,ZIP", "x"},
       "--fields takes field names separated by commas, not \"NAME,,ZIP\""},
      {{"--format", "csv", "x"}, "--format takes dbf or text, not \"csv\""},
      {{"--words", "latin", "x"}, "--words takes ascii or unicode, not \"latin\""},
      {{"--words", "ASCII", "x"}, "--words takes ascii or unicode, not \"ASCII\""},
      {{"--common-words", "101", "x"},
       "--common-words takes a whole number from 0 to 100, not \"101\""},
      {{"--common-words", "2.5", "x"},
       "--common-words takes a whole number from 0 to 100, not \"2.5\""},
      {{"--spelling-slips=yes", "x"}, "--spelling-slips takes no value"},
      {{"--classic=1", "x"}, "--classic takes no value"},
      {{"--spelling-slips", "--no-spelling-slips", "x"},
       "--no-spelling-slips conflicts with --spelling-slips given before it"},
      {{"--numbers-agree", "--no-numbers-agree", "x"},
       "--no-numbers-agree conflicts with --numbers-agree given before it"},
      {{"--output=", "x"}, "--output takes a file name, not \"\""},
      {{"--frobnicate", "x"}, "unknown option --frobnicate"},
      {{"-q", "x"}, "unknown option -q"},
      {{"--quiet=yes", "x"}, "--quiet takes no value"},
      {{"x", "--threshold"}, "--threshold needs a value: P"},
      {{"--output", "--replace", "x"}, "--output needs a value: FILE"},
      {{"--output", "a", "--no-output", "x"},
       "--no-output conflicts with --output given before it"},
      {{"--threshold", "5", "--threshold", "6", "x"},
       "--threshold conflicts with --threshold given before it"},
      {{"--quiet"}, "no INPUT given"},
      {{}, "no INPUT given"},
      {{"a", "b"}, "more than one INPUT given: a and b"},
  };
  for (const Case& c : cases) {
    // The trace uses the message and not a word of the case, because one case has no words and
    // front() or back() on it would be undefined.
    SCOPED_TRACE(c.error);
    // Called directly, since Parsed expects an accepted line.
    const BatchCommandLine line = ParseBatchCommandLine(c.words);
    EXPECT_EQ(line.action, BatchAction::kUsageError);
    EXPECT_EQ(line.error, c.error);
  }
}

// Help wins over everything before "--": over a bad threshold, and over --version even when that
// comes first. Version in turn wins over an error such as two INPUTs. So the parser cannot simply
// return at the first mistake it meets.
TEST(BatchOptionsTest, HelpAndVersionAnswerWhateverElseIsGiven) {
  struct Case {
    Words words;
    BatchAction action;
  } cases[] = {
      {{"--help"}, BatchAction::kHelp},
      {{"--threshold", "x", "-h"}, BatchAction::kHelp},
      {{"--version", "--help"}, BatchAction::kHelp},
      {{"a", "b", "--version"}, BatchAction::kVersion},
      // After "--" they are file names.
      {{"--", "--help"}, BatchAction::kRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    EXPECT_EQ(ParseBatchCommandLine(c.words).action, c.action);
  }
}

// Each rule has three states: not given, on and off. ChosenMatching keeps the underlying value
// only for a rule not given: over a rules file with 4 percent common words, no option leaves 4,
// while --common-words=0 makes it 0.
TEST(BatchOptionsTest, TheRuleOptionsStoreTheirChoices) {
  const BatchOptions none = Parsed({"x"});
  EXPECT_FALSE(none.rules.classic);
  // Asks whether any rule was given at all; a rule stored as off would be a different result from
  // this one.
  EXPECT_FALSE(none.rules.words || none.rules.spellingSlips || none.rules.commonWordsPercent ||
               none.rules.numbersAgree);
  // --classic is stored beside the other choices and does not reset them, whatever their order;
  // ChosenMatching later lays them over the classic rules.
  const BatchOptions on = Parsed({"--classic", "--words", "unicode", "--spelling-slips",
                                  "--common-words=100", "--numbers-agree", "x"});
  EXPECT_TRUE(on.rules.classic);
  EXPECT_EQ(on.rules.words, WordAlphabet::kUnicode);
  EXPECT_EQ(on.rules.spellingSlips, true);
  EXPECT_EQ(on.rules.commonWordsPercent, 100);
  EXPECT_EQ(on.rules.numbersAgree, true);
  const BatchOptions off = Parsed(
      {"--words=ascii", "--no-spelling-slips", "--common-words", "0", "--no-numbers-agree", "x"});
  EXPECT_EQ(off.rules.words, WordAlphabet::kAscii);
  EXPECT_EQ(off.rules.spellingSlips, false);
  EXPECT_EQ(off.rules.commonWordsPercent, 0);
  EXPECT_EQ(off.rules.numbersAgree, false);
}

// The "--" itself is dropped and the next word becomes the INPUT, dashes and all. A lone "-" needs
// no such help: it is taken as a name, whereas "-q" is an unknown option.
TEST(BatchOptionsTest, WordsAfterTheEndOfOptionsAreTheInput) {
  EXPECT_EQ(Parsed({"--", "--odd-name.txt"}).input, "--odd-name.txt");
  EXPECT_EQ(Parsed({"-"}).input, "-");
}

TEST(BatchOptionsTest, UsageListsEveryOption) {
  const std::string usage = BatchUsage();
  for (const char* option : {"--layout blank|lines=N",
                             "--threshold P",
                             "--keep lowest|highest",
                             "--output FILE",
                             "--dups FILE",
                             "--log FILE",
                             "--no-output",
                             "--no-dups",
                             "--no-log",
                             "--replace",
                             "--block-size N",
                             "--quiet",
                             "--classic",
                             "--words ascii|unicode",
                             "--spelling-slips",
                             "--no-spelling-slips",
                             "--common-words P",
                             "--numbers-agree",
                             "--no-numbers-agree",
                             "--help",
                             "--version"}) {
    // The newline and two spaces tie the match to the start of a usage line, so an option merely
    // mentioned in another's description does not count. The space after it makes sure the
    // spelling ends there.
    EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  }
}

// Relative names are joined to the start folder and their ".." steps folded away: "../in/list.txt"
// from /home/user/work becomes /home/user/in/list.txt. A name that is already absolute stays as it
// is.
TEST(BatchOptionsTest, NamesBecomeAbsoluteAgainstTheStartFolder) {
  BatchOptions options =
      Parsed({"--output", "out/kept.txt", "--dups", "/abs/d.txt", "--no-log", "../in/list.txt"});
  // Rewrites the names inside the options passed in, which is why they are not const here.
  MakeNamesAbsolute(options, "/home/user/work");
  EXPECT_EQ(options.input, "/home/user/in/list.txt");
  EXPECT_EQ(options.output.name, "/home/user/work/out/kept.txt");
  EXPECT_EQ(options.dups.name, "/abs/d.txt");
  // A disabled file has no name, and joining the empty one to the folder would turn it into a
  // path.
  EXPECT_EQ(options.log.name, "");
}

}  // namespace
