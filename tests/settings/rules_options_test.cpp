// The rules file in the window: read at start-up beside KORMIDEX.CFG and with a named options
// file, written with them (Save Options, Save on Exit), told of when a line cannot be used, and
// the Matching Rules dialog reached from the Options menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/edit_box.h"
#include "kit/menu.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/matching_rules_dialog_ids.h"
#include "support/program_fixture.h"
#include "ui/matching_rules_dlg.h"

namespace {

// Each helper queues the user's part first and sends the menu command after it, because the
// command opens the dialog and the queued answer has to be waiting by then.
class RulesOptionsTest : public ProgramFixture {
 protected:
  bool WholeListChecked() { return Dialog().GetMenu()->IsChecked(main_ids::kWholeList); }
  // Every rule on through the dialog, the common words at `percent`.
  void TurnEveryRuleOn(const std::string& percent) {
    // The percent is captured by value, so the queued function does not depend on the caller's
    // string.
    platform.QueueModal(matching_rules_ids::kTemplate, [percent](kit::DialogFrame& shown) {
      using namespace matching_rules_ids;
      // Classic Rules comes first to bring every box to off. A click flips a box, and the whole
      // list is on by default, so without this step the loop below would turn it off.
      shown.Click(kClassicButton);
      for (int box : {kUnicodeBox, kSpellingSlipsBox, kNumbersAgreeBox, kWholeListBox}) {
        shown.Click(box);
      }
      shown.Get<kit::EditBox>(kCommonWordsField).TextEditedByUser(percent);
      shown.Click(kCloseButton);
    });
    Dialog().MenuCommand(main_ids::kMatchingRules);
  }
  void LoadMine() {
    platform.QueueOpenFile(PathOf("mine.cfg"));
    Dialog().MenuCommand(main_ids::kLoadNamedOptions);
  }
  void ChooseClassicRules() {
    platform.QueueModal(matching_rules_ids::kTemplate, [](kit::DialogFrame& shown) {
      shown.Click(matching_rules_ids::kClassicButton);
      shown.Click(matching_rules_ids::kCloseButton);
    });
    Dialog().MenuCommand(main_ids::kMatchingRules);
  }
  // The inner braces are the rules, and the last value is wholeList, which stands outside them in
  // MatchingSettings.
  static MatchingSettings EveryRuleOn(int percent) {
    return {{WordAlphabet::kUnicode, true, percent, true}, true};
  }
};

TEST_F(RulesOptionsTest, WithoutARulesFileTheWindowStartsAtTheDefaults) {
  std::filesystem::remove(folder / "KORMIDEX.INI");
  EXPECT_TRUE(SameSettings(Dialog().Matching(), DefaultMatchingSettings()));
  EXPECT_TRUE(WholeListChecked());
  const RunOptions run = Dialog().CurrentRunOptions();
  EXPECT_TRUE(run.wholeList);
  EXPECT_EQ(run.rules.IsClassic(), DefaultMatchingRules().IsClassic());
  // A missing rules file is an ordinary start, so nothing is told.
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(RulesOptionsTest, TheDialogsChoicesReachTheRunAndTheMenu) {
  TurnEveryRuleOn("3");
  EXPECT_TRUE(SameSettings(Dialog().Matching(), EveryRuleOn(3)));
  EXPECT_TRUE(WholeListChecked());
  const RunOptions run = Dialog().CurrentRunOptions();
  EXPECT_EQ(run.rules.alphabet, WordAlphabet::kUnicode);
  EXPECT_TRUE(run.rules.spellingSlips);
  EXPECT_EQ(run.rules.commonWordsPercent, 3);
  EXPECT_TRUE(run.rules.numbersAgree);
  EXPECT_TRUE(run.wholeList);
  // Classic Rules also unchecks the whole list.
  ChooseClassicRules();
  EXPECT_TRUE(SameSettings(Dialog().Matching(), ClassicMatchingSettings()));
  EXPECT_FALSE(WholeListChecked());
  EXPECT_TRUE(Dialog().CurrentRunOptions().rules.IsClassic());
}

TEST_F(RulesOptionsTest, SavedRulesAreReadByTheNextStartAndTheOptionsFileKeepsItsLayout) {
  TurnEveryRuleOn("12");
  Dialog().MenuCommand(main_ids::kSaveStartupOptions);
  // Eight numbers of two bytes each make 16. The rules add nothing here, since they go into the
  // file of their own checked next.
  EXPECT_EQ(std::filesystem::file_size(folder / "KORMIDEX.CFG"), 16u);
  EXPECT_EQ(ReadFile("KORMIDEX.INI"),
            "# Kormidex matching rules\nwords=unicode\nspelling-slips=on\ncommon-words=12\n"
            "numbers-agree=on\nwhole-list=on\n");
  // Save on Exit writes them too.
  platform.QueueModal(matching_rules_ids::kTemplate, [](kit::DialogFrame& shown) {
    // One click takes the whole list from on to off and leaves the other rules, so the next start
    // can show that Exit wrote newer settings than the save above.
    shown.Click(matching_rules_ids::kWholeListBox);
    shown.Click(matching_rules_ids::kCloseButton);
  });
  Dialog().MenuCommand(main_ids::kMatchingRules);
  Dialog().MenuCommand(main_ids::kExitMenu);
  // A second window over the same platform plays the next start. It is built only after Exit, so
  // that it finds the files Exit wrote.
  KormidexDlg next(nullptr, platform, blockSize);
  MatchingSettings expected = EveryRuleOn(12);
  expected.wholeList = false;
  EXPECT_TRUE(SameSettings(next.Matching(), expected));
  EXPECT_FALSE(next.GetMenu()->IsChecked(main_ids::kWholeList));
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
}

TEST_F(RulesOptionsTest, ANamedOptionsFileHasItsRulesFileBesideIt) {
  TurnEveryRuleOn("5");
  platform.QueueSaveFile(PathOf("mine.cfg"));
  Dialog().MenuCommand(main_ids::kSaveNamedOptions);
  // The rules file takes the options file's name with the extension changed, mine.cfg giving
  // mine.ini. The load below needs it, hence the assertion that stops the test.
  ASSERT_TRUE(std::filesystem::exists(folder / "mine.ini"));
  // The rules are moved away from the saved ones, or a load that did nothing would pass as well.
  ChooseClassicRules();
  LoadMine();
  EXPECT_TRUE(SameSettings(Dialog().Matching(), EveryRuleOn(5)));
  EXPECT_TRUE(WholeListChecked());
  // An options file without a rules file beside it leaves the rules as they are.
  std::filesystem::remove(folder / "mine.ini");
  // Classic differs both from the rules saved before and from the defaults, whose whole list is
  // on, so falling back to either would show.
  ChooseClassicRules();
  LoadMine();
  EXPECT_TRUE(SameSettings(Dialog().Matching(), ClassicMatchingSettings()));
}

TEST_F(RulesOptionsTest, LinesThatCannotBeUsedAreToldOnceAndKeepTheDefaults) {
  // A bad value, an unknown key and a good line, in that order: the third must still count after
  // two that cannot be used.
  WriteFile("KORMIDEX.INI", "spelling-slips=maybe\nshade=dark\nnumbers-agree=on\n");
  MatchingSettings expected = DefaultMatchingSettings();
  expected.rules.numbersAgree = true;
  EXPECT_TRUE(SameSettings(Dialog().Matching(), expected));
  // Both bad lines share one message, which names the file by its full path and each line by its
  // number, counted from 1.
  ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
  const std::string& text = platform.Messages()[0].text;
  EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Warning");
  EXPECT_NE(text.find(PathOf("KORMIDEX.INI")), std::string::npos) << text;
  EXPECT_NE(text.find("line 1: spelling-slips takes on or off, not \"maybe\""), std::string::npos)
      << text;
  EXPECT_NE(text.find("line 2: unknown key \"shade\""), std::string::npos) << text;
}

}  // namespace
