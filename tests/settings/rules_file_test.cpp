// The rules file KORMIDEX.INI as values: what each line does, what a line that cannot be used
// is told as, the file's name beside an options file, and writing and reading it again.

#include "settings/rules_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RulesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array, and
    // the folder is taken from it after the call.
    char pattern[] = "/tmp/kormidex-rules-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string Path() const { return (folder / "KORMIDEX.INI").string(); }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the next call reads it. Binary mode keeps CR LF as given.
  void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
  std::string Read() const {
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::filesystem::path folder;
};

// Starts from the defaults, so a case states just what differs from them. The parameter is a plain
// function pointer, which accepts a lambda only if it captures nothing.
MatchingSettings With(void (*change)(MatchingSettings&)) {
  MatchingSettings settings = DefaultMatchingSettings();
  change(settings);
  return settings;
}

TEST_F(RulesFileTest, EachLineSetsItsKeyAndTheRestKeepTheirValues) {
  struct Case {
    const char* name;
    const char* bytes;
    MatchingSettings expected;
  };
  const Case cases[] = {
      {"an empty file", "", DefaultMatchingSettings()},
      {"words", "words=unicode\n",
       With([](MatchingSettings& s) { s.rules.alphabet = WordAlphabet::kUnicode; })},
      {"slips, blanks around key and value", "  spelling-slips =  on \n",
       With([](MatchingSettings& s) { s.rules.spellingSlips = true; })},
      {"common words, CR LF", "common-words=2\r\n",
       With([](MatchingSettings& s) { s.rules.commonWordsPercent = 2; })},
      {"common words at 100, no line end", "common-words=100",
       With([](MatchingSettings& s) { s.rules.commonWordsPercent = 100; })},
      {"numbers", "numbers-agree=on\n",
       With([](MatchingSettings& s) { s.rules.numbersAgree = true; })},
      {"whole list off", "whole-list=off\n",
       With([](MatchingSettings& s) { s.wholeList = false; })},
      {"the last of a key twice counts", "words=unicode\nwords=ascii\n",
       With([](MatchingSettings& s) { s.rules.alphabet = WordAlphabet::kAscii; })},
      {"comments and blank lines", "# words=unicode\n; whole-list=off\n\n   \n",
       DefaultMatchingSettings()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.bytes);
    // The reader changes the settings it is handed instead of building new ones, so keys that the
    // file does not mention keep what is set here.
    MatchingSettings settings = DefaultMatchingSettings();
    std::vector<std::string> problems;
    ASSERT_TRUE(ReadRulesFile(Path(), settings, &problems));
    EXPECT_TRUE(SameSettings(settings, c.expected));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
}

TEST_F(RulesFileTest, ALineThatCannotBeUsedIsToldAndChangesNothing) {
  struct Case {
    const char* line;
    const char* problem;
  };
  // Keys are matched with their case, so Words is unknown. For a bad value the problem quotes it
  // as found, even when it is empty, and names what the key accepts; 101 and -1 lie just outside
  // the range of common-words.
  const Case cases[] = {
      {"colour=blue", "unknown key \"colour\""},
      {"Words=unicode", "unknown key \"Words\""},
      {"words unicode", "\"words unicode\" is no key=value"},
      {"words=latin", "words takes ascii or unicode, not \"latin\"; its default is kept"},
      {"spelling-slips=yes", "spelling-slips takes on or off, not \"yes\"; its default is kept"},
      {"numbers-agree=", "numbers-agree takes on or off, not \"\"; its default is kept"},
      {"whole-list=1", "whole-list takes on or off, not \"1\"; its default is kept"},
      {"common-words=101",
       "common-words takes a whole number from 0 to 100, not \"101\"; its default is kept"},
      {"common-words=-1",
       "common-words takes a whole number from 0 to 100, not \"-1\"; its default is kept"},
      {"common-words=2.5",
       "common-words takes a whole number from 0 to 100, not \"2.5\"; its default is kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The good lines around the bad one still count.
    Write(std::string("spelling-slips=on\n") + c.line + "\nnumbers-agree=on\n");
    MatchingSettings settings = DefaultMatchingSettings();
    std::vector<std::string> problems;
    ASSERT_TRUE(ReadRulesFile(Path(), settings, &problems));
    // Comparing the whole list also shows that the two good lines raise no problem of their own.
    EXPECT_EQ(problems, std::vector<std::string>{std::string("line 2: ") + c.problem});
    EXPECT_TRUE(SameSettings(settings, With([](MatchingSettings& s) {
                               s.rules.spellingSlips = true;
                               s.rules.numbersAgree = true;
                             })));
  }
  // The exact wording around them is left open: the warning must contain the path, and the
  // problems one to a line in the given order.
  const std::string warning = RulesFileWarning(Path(), {"line 2: a", "line 5: b"});
  EXPECT_NE(warning.find(Path()), std::string::npos);
  EXPECT_NE(warning.find("line 2: a\nline 5: b"), std::string::npos);
}

TEST_F(RulesFileTest, AFileThatIsNotThereChangesNothing) {
  MatchingSettings settings = ClassicMatchingSettings();
  // The list of problems is optional, hence the null. A missing file is told by the return value
  // and leaves the settings as they were, whereas a missing options file brings defaults.
  EXPECT_FALSE(ReadRulesFile(Path(), settings, nullptr));
  EXPECT_TRUE(SameSettings(settings, ClassicMatchingSettings()));
}

TEST_F(RulesFileTest, WrittenSettingsReadBackTheSame) {
  // The inner braces hold alphabet, spelling slips, common words percentage and numbers agree; the
  // value after them is the whole list setting.
  const MatchingSettings cases[] = {
      DefaultMatchingSettings(),
      ClassicMatchingSettings(),
      {{WordAlphabet::kUnicode, true, 100, true}, true},
      {{WordAlphabet::kAscii, false, 7, true}, false},
  };
  for (const MatchingSettings& written : cases) {
    ASSERT_TRUE(WriteRulesFile(Path(), written));
    MatchingSettings read = ClassicMatchingSettings();
    // Starts from the opposite of the written value, so the read passes only if the file really
    // holds this key, even where it equals a default.
    read.wholeList = !written.wholeList;
    std::vector<std::string> problems;
    ASSERT_TRUE(ReadRulesFile(Path(), read, &problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(SameSettings(read, written)) << Read();
  }
  // The file holds the last case alone, so a write replaces the earlier contents. All five keys
  // are written, whether or not a value is the default.
  EXPECT_EQ(Read(), "# Kormidex matching rules\nwords=ascii\nspelling-slips=off\ncommon-words=7\n"
                    "numbers-agree=on\nwhole-list=off\n");
}

TEST(RulesFileName, TheRulesFileStandsBesideTheOptionsFile) {
  // The new extension follows the case of the old one, and a name without an extension gets .INI
  // added. Only what follows the last dot is replaced, so two.dots.cfg keeps its first dot.
  const std::pair<const char*, const char*> cases[] = {
      {"/start/KORMIDEX.CFG", "/start/KORMIDEX.INI"},
      {"/start/mine.cfg", "/start/mine.ini"},
      {"KORMIDEX.CFG", "KORMIDEX.INI"},
      {"/start/options", "/start/options.INI"},
      {"/start/two.dots.cfg", "/start/two.dots.ini"},
  };
  for (const auto& [options, rules] : cases) EXPECT_EQ(RulesFileBeside(options), rules) << options;
}

}  // namespace
