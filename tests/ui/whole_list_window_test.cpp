// "Search &Whole List" in the window: a check mark of the Options menu that is no option of the
// options file, and a run that takes the whole list as one block, its pairs in the review
// dialog and one block's progress.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/menu.h"
#include "kit/static_text.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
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

TEST_F(WholeListWindowTest, TheItemStartsUncheckedTogglesAndIsNotStored) {
  EXPECT_FALSE(Menu().IsChecked(main_ids::kWholeList));
  const std::string unchecked = SavedOptions();
  Dialog().MenuCommand(main_ids::kWholeList);
  EXPECT_TRUE(Menu().IsChecked(main_ids::kWholeList));
  EXPECT_TRUE(Dialog().CurrentRunOptions().wholeList);
  EXPECT_EQ(SavedOptions(), unchecked);
  Dialog().MenuCommand(main_ids::kWholeList);
  EXPECT_FALSE(Menu().IsChecked(main_ids::kWholeList));
  EXPECT_FALSE(Dialog().CurrentRunOptions().wholeList);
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
  // One block: the overall bar moves by quarters, once.
  std::vector<std::pair<std::string, float>> firstPerPhase;
  for (const DrainSample& sample : samples) {
    if (firstPerPhase.empty() || firstPerPhase.back().first != sample.phase)
      firstPerPhase.push_back({sample.phase, sample.overall});
  }
  using Seen = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(firstPerPhase,
            (Seen{{"Building", 0.0f}, {"Filling", 0.25f}, {"Finding", 0.5f}, {"Writing", 0.75f}}));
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

}  // namespace
