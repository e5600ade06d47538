// "Search &Whole List" in the window: a check mark of the Options menu, on without a rules file,
// kept in the rules file and not in the options file; a run that takes the whole list as one
// block, its pairs in the review dialog and one block's progress; and the blocks it falls back
// to where the whole list would not fit in the free memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kit/menu.h"
#include "kit/static_text.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "support/generated_addresses.h"
#include "support/run_fixture.h"
#include "ui/kormidex_dlg.h"

namespace {

using address_lists::OwnWords;

class WholeListWindowTest : public RunFixture {
 protected:
  kit::Menu& Menu() { return *Dialog().GetMenu(); }
  std::string SavedOptions() {
    Dialog().MenuCommand(main_ids::kSaveStartupOptions);
    return ReadFile("KORMIDEX.CFG");
  }
};

TEST_F(WholeListWindowTest, TheItemStartsCheckedTogglesAndIsStoredInTheRulesFileOnly) {
  std::filesystem::remove(folder / "KORMIDEX.INI");
  EXPECT_TRUE(Menu().IsChecked(main_ids::kWholeList));
  EXPECT_TRUE(Dialog().CurrentRunOptions().wholeList);
  const std::string checked = SavedOptions();
  EXPECT_NE(ReadFile("KORMIDEX.INI").find("whole-list=on\n"), std::string::npos);
  Dialog().MenuCommand(main_ids::kWholeList);
  EXPECT_FALSE(Menu().IsChecked(main_ids::kWholeList));
  EXPECT_FALSE(Dialog().CurrentRunOptions().wholeList);
  EXPECT_EQ(SavedOptions(), checked);
  EXPECT_NE(ReadFile("KORMIDEX.INI").find("whole-list=off\n"), std::string::npos);
  Dialog().MenuCommand(main_ids::kWholeList);
  EXPECT_TRUE(Menu().IsChecked(main_ids::kWholeList));
  EXPECT_TRUE(Dialog().CurrentRunOptions().wholeList);
}

TEST_F(WholeListWindowTest, ARunPairsAddressesOfDifferentBlocksAsOneBlock) {
  // Blocks of 4 would never compare the first address with the sixth.
  OpenList({"SAME WORDS HERE", OwnWords(1, 3), OwnWords(2, 3), OwnWords(3, 3), OwnWords(4, 3),
            "SAME WORDS HERE", OwnWords(6, 3)});
  std::vector<std::pair<std::string, std::string>> reviews;
  platform.OnModal(review_ids::kTemplate, [&reviews](kit::DialogFrame& shown) {
    reviews.push_back({shown.Get<kit::StaticText>(review_ids::kFirstNumber).Text(),
                       shown.Get<kit::StaticText>(review_ids::kSecondNumber).Text()});
    shown.Click(review_ids::kKeepFirst);
  });
  Dialog().MenuCommand(main_ids::kWholeList);
  Run();
  using Reviews = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(reviews, (Reviews{{"(#1)", "(#6)"}}));
  EXPECT_EQ(Dialog().DupCounter().Count(), 1);
  EXPECT_FALSE(Dialog().HasHitMatrix());
  // One block: the overall bar moves by quarters, once. A list this small is searched through
  // the hit matrix, whose filling serves no drain for so few addresses.
  std::vector<std::pair<std::string, float>> firstPerPhase;
  for (const DrainSample& sample : samples) {
    if (firstPerPhase.empty() || firstPerPhase.back().first != sample.phase)
      firstPerPhase.push_back({sample.phase, sample.overall});
  }
  using Seen = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(firstPerPhase, (Seen{{"Building", 0.0f}, {"Finding", 0.5f}, {"Writing", 0.75f}}));
  EXPECT_FLOAT_EQ(Dialog().FindBar().Fraction(), 1.0f);
  EXPECT_FLOAT_EQ(Dialog().OverallBar().Fraction(), 1.0f);

  // Without the item the same list finds nothing.
  reviews.clear();
  Dialog().MenuCommand(main_ids::kWholeList);
  Run();
  EXPECT_TRUE(reviews.empty());
  ASSERT_NE(Summary(), nullptr);
  EXPECT_EQ(Summary()->text, "No Duplicates Found!");
}

TEST_F(WholeListWindowTest, AWholeListThatWouldNotFitIsSearchedInBlocksAndThatIsSaid) {
  OpenList({"SAME WORDS HERE", OwnWords(1, 3), OwnWords(2, 3), OwnWords(3, 3), OwnWords(4, 3),
            "SAME WORDS HERE", OwnWords(6, 3)});
  Dialog().MenuCommand(main_ids::kWholeList);
  platform.SetFreeMemoryBytes(100);
  Run();
  const auto said =
      std::find_if(platform.Messages().begin(), platform.Messages().end(), [](const auto& message) {
        return message.text.find("in blocks of 4") != std::string::npos;
      });
  ASSERT_NE(said, platform.Messages().end()) << MessageTexts();
  EXPECT_NE(said->text.find("whole list"), std::string::npos);
  ASSERT_NE(Summary(), nullptr);
  EXPECT_EQ(Summary()->text, "No Duplicates Found!");
  // The item stays checked: with more memory the next run takes the whole list.
  EXPECT_TRUE(Menu().IsChecked(main_ids::kWholeList));
  platform.SetFreeMemoryBytes(std::uint64_t{1} << 30);
  platform.OnModal(review_ids::kTemplate,
                   [](kit::DialogFrame& shown) { shown.Click(review_ids::kKeepFirst); });
  Run();
  EXPECT_EQ(Dialog().DupCounter().Count(), 1);
}

// Read in stretches on several threads, the whole list gives the files it gives on one thread:
// the words, their numbers and their order are those of one reading in order. The review
// dialog still sees every pair in scan order.
TEST_F(WholeListWindowTest, AWholeListReadOnSeveralThreadsGivesTheFilesOfOneThread) {
  // More addresses than a whole list searched through the hit matrix.
  OpenList(address_lists::GeneratedAddresses(23, 9500, 0.1));
  if (!Menu().IsChecked(main_ids::kWholeList)) Dialog().MenuCommand(main_ids::kWholeList);
  platform.SetFreeMemoryBytes(std::uint64_t{1} << 30);
  std::vector<std::string> reviewed;
  platform.OnModal(review_ids::kTemplate, [&reviewed](kit::DialogFrame& shown) {
    reviewed.push_back(shown.Get<kit::StaticText>(review_ids::kFirstNumber).Text() + "," +
                       shown.Get<kit::StaticText>(review_ids::kSecondNumber).Text());
    shown.Click(reviewed.size() % 3 == 0 ? review_ids::kKeepSecond : review_ids::kKeepFirst);
  });
  // The log without its date and time.
  const auto undated = [this] {
    std::string log = ReadFile("KORMIDEX.LOG");
    const std::size_t date = log.find("DATE:");
    return date == std::string::npos ? log : log.erase(date, log.find('\n', date) - date);
  };
  struct Files {
    std::string out, dup, log;
    std::vector<std::string> reviewed;
    bool operator==(const Files&) const = default;
  };
  std::vector<Files> runs;
  for (const int threads : {1, 4}) {
    reviewed.clear();
    Dialog().SetSearchThreads(threads);
    Run();
    ASSERT_NE(Summary(), nullptr) << MessageTexts();
    runs.push_back({ReadFile("KORMIDEX.OUT"), ReadFile("KORMIDEX.DUP"), undated(), reviewed});
  }
  EXPECT_FALSE(runs[0].reviewed.empty());
  EXPECT_FALSE(runs[0].dup.empty());
  EXPECT_TRUE(runs[0] == runs[1]);
}

}  // namespace
