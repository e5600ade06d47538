// Preview Matches in the window, through the script back end: the item greyed until a list is
// open; the chart's bars and the removals beside the line, as the preview's own search over the
// same list gives them, for blocks and the whole list; the line moved by the slider, a click and
// the step buttons, the slider and the chart agreeing after each; the example pairs at the line
// with their shared words marked, stepped through; Use This Threshold and Close; Interrupt stopping
// the search as it stops a run; no result file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/list_generator.h"
#include "engine/match_preview.h"
#include "engine/run_observer.h"
#include "kit/bar_chart.h"
#include "kit/menu.h"
#include "kit/push_button.h"
#include "kit/script/recording_peers.h"
#include "kit/slider.h"
#include "kit/static_text.h"
#include "kit/text_pair.h"
#include "resources/ids/preview_dialog_ids.h"
#include "run/preview_run.h"
#include "sources/opened_input.h"
#include "support/run_fixture.h"
#include "ui/kormidex_dlg.h"
#include "ui/thr_dlg.h"

namespace {

using namespace preview_ids;

// Checks the preview window against a second search that the test makes itself. OpenGeneratedList
// writes a seeded list and opens it in the window; SearchApart opens the same file again, runs
// PreviewRun with the window's current options and keeps the resulting table, so it has to follow
// any change of options. Preview then chooses the menu item and hands the dialog to a script,
// which reads the drawn chart, slider and text pairs through Shown. The observer defined here
// ignores progress and fails the test if the separate search reports a failure.
class QuietObserver : public RunObserver {
 public:
  void EnterPhase(RunPhase) override {}
  void PhaseProgress(RunPhase, float) override {}
  void OverallProgress(float) override {}
  void NextBlock() override {}
  void DuplicateFound() override {}
  void Failed(RunFailure) override { ADD_FAILURE() << "the expected preview failed"; }
};

// The singular is for exactly one address: 1 removed at 80 gives "1 address would be removed at 80
// %", while 0 and 2 both take "addresses".
std::string Removal(const ThresholdPreview& row) {
  return std::to_string(row.removed) + (row.removed == 1 ? " address" : " addresses") +
         " would be removed at " + std::to_string(row.percent) + " %";
}

std::string Upper(std::string word) {
  // toupper is undefined for negative values other than EOF, and a char above 127 can be negative,
  // hence the cast to unsigned char first.
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

// What the dialog shows, read from the script back end's records of its chart and text pairs.
struct Shown {
  explicit Shown(kit::DialogFrame& dialog) : dialog(dialog) {}
  // Reads the back end's record and not the control, so a test sees what was really drawn. The
  // cast succeeds only while the script back end supplies the peers.
  const kit::ChartRecord& Chart() const {
    auto* record = dynamic_cast<kit::ChartRecord*>(dialog.Get<kit::BarChart>(kChart).GetPeer());
    EXPECT_NE(record, nullptr);
    return *record;
  }
  kit::SliderRecord& Slider() const {
    auto* record = dynamic_cast<kit::SliderRecord*>(dialog.Get<kit::Slider>(kSlider).GetPeer());
    EXPECT_NE(record, nullptr);
    return *record;
  }
  // k counts from 0 and is added to the first pair's id, so the ids of the text pairs have to be
  // consecutive.
  const kit::TextPairRecord& Pair(int k) const {
    auto* record =
        dynamic_cast<kit::TextPairRecord*>(dialog.Get<kit::TextPair>(kFirstPair + k).GetPeer());
    EXPECT_NE(record, nullptr);
    return *record;
  }
  std::string Text(int id) const { return dialog.Get<kit::StaticText>(id).Text(); }
  bool Enabled(int id) const { return dialog.Get<kit::PushButton>(id).IsEnabled(); }
  // Held by reference: a Shown must not be used after the script it was made in has ended.
  kit::DialogFrame& dialog;
};

class PreviewWindowTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // Much smaller than the generated list, so a search in blocks covers several of them and can
    // miss pairs that the whole-list search finds.
    blockSize = 60;
  }

  void OpenGeneratedList() {
    ListShape shape;
    // The fixed seed yields the same list at every run, and with it the same table and the same
    // busiest percentage.
    shape.seed = 11;
    shape.count = 240;
    shape.dupRate = 0.35;
    WriteFile("list.txt", MakeAddressList(shape));
    OpenText("list.txt");
    ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
  }

  // The preview's own search over the same list with the window's options, opened apart from
  // the window's.
  void SearchApart() {
    apart = std::make_unique<OpenedInput>(PathOf("list.txt"), InputForm::kText);
    // Taken from the window at this moment; an option changed after this call would make the two
    // searches differ.
    const RunOptions options = Dialog().CurrentRunOptions();
    // The separate input gets the alphabet of the window's rules before its addresses are read, so
    // that both searches work on the same words.
    apart->SetWordAlphabet(options.rules.alphabet);
    ASSERT_EQ(apart->Count(SizeStatusType::ST_DYNA, 0, nullptr), CountOutcome::kCounted);
    expected = std::make_unique<PreviewRun>(options, kDefaultPreviewLowest, &Dialog().Exclusions(),
                                            apart->Source(), quiet);
    ASSERT_TRUE(expected->Run());
    table = expected->Thresholds();
  }
  // The table runs downward from 100 %, so 100 is row 0 and 62 is row 38. The argument must lie
  // between the lowest previewed percentage and 100, and SearchApart must have filled the table.
  const ThresholdPreview& RowAt(int percent) const {
    return table[static_cast<std::size_t>(100 - percent)];
  }
  // The percentage with the most pairs at exactly it.
  int BusiestPercent() const {
    // Among equal maxima max_element returns the first, which in this descending table is the
    // higher percentage. The table must not be empty.
    return std::max_element(table.begin(), table.end(),
                            [](const ThresholdPreview& a, const ThresholdPreview& b) {
                              return a.pairs < b.pairs;
                            })
        ->percent;
  }

  // Opens the dialog from the menu and hands it to `script`, which must close it.
  void Preview(std::function<void(kit::DialogFrame&)> script) {
    // Without this flag, a command that opened no dialog would skip the script and all its
    // expectations, and the test would pass. The script runs inside MenuCommand, so it may use
    // these locals by reference.
    bool shown = false;
    platform.QueueModal(kTemplate, [&](kit::DialogFrame& dialog) {
      shown = true;
      script(dialog);
    });
    Dialog().MenuCommand(main_ids::kPreviewMatches);
    EXPECT_TRUE(shown) << MessageTexts();
  }

  QuietObserver quiet;
  std::unique_ptr<OpenedInput> apart;
  // Reads from the input held by apart. Members are destroyed in reverse order, so the search goes
  // before its source as long as it stays declared after it.
  std::unique_ptr<PreviewRun> expected;
  std::vector<ThresholdPreview> table;
};

TEST_F(PreviewWindowTest, TheChartIsThePreviewsTableAndItsLineGivesTheRemovals) {
  for (const bool wholeList : {false, true}) {
    SCOPED_TRACE(wholeList ? "whole list" : "blocks");
    OpenGeneratedList();
    // The command flips the option, so it is sent only when the state differs from the one wanted.
    // It has to come before SearchApart, which copies the options.
    if (Dialog().SearchesWholeList() != wholeList) Dialog().MenuCommand(main_ids::kWholeList);
    SearchApart();
    // Makes sure the list can show a difference: if the lowest percentage removed no more than 100
    // % does, the removal text would hardly depend on the line, and a text that was never updated
    // could pass.
    ASSERT_GT(RowAt(kDefaultPreviewLowest).removed, RowAt(100).removed) << "no near pairs";
    const int threshold = Dialog().ThresholdDialog().Thresh();
    Preview([&](kit::DialogFrame& dialog) {
      const Shown shown(dialog);
      std::vector<kit::ChartBar> bars;
      // The chart draws its bars from the lowest percentage upward while the table descends, so
      // the rows are taken in reverse.
      for (auto row = table.rbegin(); row != table.rend(); ++row)
        bars.push_back({row->percent, row->pairs});
      EXPECT_EQ(shown.Chart().DrawnBars(), bars);
      EXPECT_EQ(shown.Chart().DrawnLine(), threshold);
      EXPECT_EQ(shown.Text(kRemovedText), Removal(RowAt(threshold)));
      // The slider spans the chart's percentages, its knob at the line.
      kit::SliderRecord& slider = shown.Slider();
      EXPECT_EQ(slider.DrawnLowest(), kDefaultPreviewLowest);
      EXPECT_EQ(slider.DrawnHighest(), 100);
      EXPECT_EQ(slider.DrawnValue(), threshold);
      struct Move {
        const char* what;
        std::function<void()> act;
        int line;
      };
      auto& chart = dialog.Get<kit::BarChart>(kChart);
      // The order matters, since a step button starts from where the move before it left the line:
      // 62 less 5 is 57, then 58, 57 and 62 again. Values outside the range are held at its ends:
      // the slider at 3 gives the lowest percentage, at 140 it gives 100, and 98 plus 5 stops at
      // 100.
      const Move moves[] = {
          {"click at 62", [&] { chart.ClickedByUser(62); }, 62},
          {"-5%", [&] { dialog.Click(kMinusFive); }, 57},
          {"+1%", [&] { dialog.Click(kPlusOne); }, 58},
          {"-1%", [&] { dialog.Click(kMinusOne); }, 57},
          {"+5%", [&] { dialog.Click(kPlusFive); }, 62},
          {"slider to 75", [&] { slider.MoveTo(75); }, 75},
          {"+1% after the slider", [&] { dialog.Click(kPlusOne); }, 76},
          {"slider to 44", [&] { slider.MoveTo(44); }, 44},
          {"click after the slider", [&] { chart.ClickedByUser(90); }, 90},
          {"slider below the lowest", [&] { slider.MoveTo(3); }, kDefaultPreviewLowest},
          {"slider past 100", [&] { slider.MoveTo(140); }, 100},
          {"click below the lowest", [&] { chart.ClickedByUser(12); }, kDefaultPreviewLowest},
          {"-5% at the lowest", [&] { dialog.Click(kMinusFive); }, kDefaultPreviewLowest},
          {"click at 98", [&] { chart.ClickedByUser(98); }, 98},
          {"+5% near the top", [&] { dialog.Click(kPlusFive); }, 100},
      };
      for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        // The chart has to be redrawn by every move, even by one that leaves the line in place,
        // such as -5% at the lowest percentage.
        const int drawsBefore = shown.Chart().Draws();
        move.act();
        EXPECT_EQ(shown.Chart().DrawnLine(), move.line);
        EXPECT_GT(shown.Chart().Draws(), drawsBefore);
        EXPECT_EQ(slider.DrawnValue(), move.line);
        EXPECT_EQ(shown.Text(kRemovedText), Removal(RowAt(move.line)));
      }
      dialog.Click(kCloseButton);
    });
  }
}

TEST_F(PreviewWindowTest, ExamplesAreThePairsAtTheLineWithTheirSharedWordsMarked) {
  OpenGeneratedList();
  SearchApart();
  const int busiest = BusiestPercent();
  // The window steps through at most kExamplesKept pairs, while its caption names the full number
  // at this percentage. The end of the stepping is therefore worked out from this count and not
  // from the table.
  const std::size_t kept = expected->PairsAt(busiest, 0, kExamplesKept).size();
  // More than three pairs are needed for a second page; without one, Next could not be tried and
  // the step back at the end would have nowhere to go.
  ASSERT_GT(kept, 3u) << "too few pairs to step through";
  Preview([&](kit::DialogFrame& dialog) {
    const Shown shown(dialog);
    dialog.Get<kit::BarChart>(kChart).ClickedByUser(busiest);
    EXPECT_FALSE(shown.Enabled(kPrevious));
    std::size_t first = 0;
    // Walks the pages of three. With 8 pairs kept, first takes the values 0, 3 and 6; the last
    // page shows pairs 7 and 8 and leaves its third place empty.
    for (;;) {
      SCOPED_TRACE(testing::Message() << "from example " << first);
      std::vector<PreviewExample> examples;
      ASSERT_TRUE(expected->Examples(expected->PairsAt(busiest, first, 3), examples));
      const std::string of = " of " + std::to_string(RowAt(busiest).pairs) + " at exactly " +
                             std::to_string(busiest) + " %";
      // Positions are counted from 1 in the caption: first = 3 with three examples reads "Pairs 4
      // to 6", and a page left with a single example uses the singular form with one number.
      EXPECT_EQ(shown.Text(kExamplesText), examples.size() == 1
                                               ? "Pair " + std::to_string(first + 1) + of
                                               : "Pairs " + std::to_string(first + 1) + " to " +
                                                     std::to_string(first + examples.size()) + of);
      for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const kit::TextPairRecord& pair = shown.Pair(k);
        if (static_cast<std::size_t>(k) >= examples.size()) {
          EXPECT_TRUE(pair.DrawnLeft().text.empty() && pair.DrawnRight().text.empty());
          continue;
        }
        const PreviewExample& example = examples[static_cast<std::size_t>(k)];
        EXPECT_EQ(pair.DrawnLeft().title, "Address (#" + std::to_string(example.firstRecord) + ")");
        EXPECT_EQ(pair.DrawnRight().title,
                  "Address (#" + std::to_string(example.secondRecord) + ")");
        EXPECT_EQ(pair.DrawnLeft().text, example.firstText);
        EXPECT_EQ(pair.DrawnRight().text, example.secondText);
        // Under the classic rules every shared word stands in both texts, and nothing else is
        // marked.
        std::vector<std::string> words = example.sharedWords;
        // The marked stretches come in the order and letter case of the text, and a word that
        // occurs twice is marked twice. They are put in capitals, sorted and freed of repeats
        // before the comparison, whereas the shared words need sorting only.
        std::sort(words.begin(), words.end());
        for (const kit::TextPairRecord::Side* side : {&pair.DrawnLeft(), &pair.DrawnRight()}) {
          std::vector<std::string> marked;
          for (const std::string& stretch : side->marked) marked.push_back(Upper(stretch));
          std::sort(marked.begin(), marked.end());
          marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
          EXPECT_EQ(marked, words);
        }
      }
      if (first + 3 >= kept) break;
      ASSERT_TRUE(shown.Enabled(kNext));
      dialog.Click(kNext);
      first += 3;
      EXPECT_TRUE(shown.Enabled(kPrevious));
    }
    EXPECT_FALSE(shown.Enabled(kNext));
    dialog.Click(kPrevious);
    std::vector<PreviewExample> before;
    // One step back from the last page shows the page that starts three pairs earlier; comparing
    // its first pair is enough to tell the pages apart.
    ASSERT_TRUE(expected->Examples(expected->PairsAt(busiest, first - 3, 1), before));
    EXPECT_EQ(shown.Pair(0).DrawnLeft().text, before[0].firstText);
    // A percentage without a pair shows none.
    const auto empty = std::find_if(table.begin(), table.end(),
                                    [](const ThresholdPreview& row) { return row.pairs == 0; });
    ASSERT_NE(empty, table.end());
    dialog.Get<kit::BarChart>(kChart).ClickedByUser(empty->percent);
    EXPECT_EQ(shown.Text(kExamplesText),
              "No pair at exactly " + std::to_string(empty->percent) + " %");
    EXPECT_TRUE(shown.Pair(0).DrawnLeft().text.empty());
    EXPECT_FALSE(shown.Enabled(kNext));
    dialog.Click(kCloseButton);
  });
}

TEST_F(PreviewWindowTest, UseThisThresholdSetsTheThresholdAndCloseLeavesIt) {
  OpenGeneratedList();
  const int before = Dialog().ThresholdDialog().Thresh();
  const auto clickAt64 = [](kit::DialogFrame& d) {
    d.Get<kit::BarChart>(kChart).ClickedByUser(64);
  };
  const auto slideTo71 = [](kit::DialogFrame& d) { Shown(d).Slider().MoveTo(71); };
  struct Case {
    const char* what;
    std::function<void(kit::DialogFrame&)> move;
    std::function<void(kit::DialogFrame&)> leave;
    int threshold;
  };
  // The order of the cases counts: the two that leave without using the threshold come first,
  // while it still has its starting value. The last one sets 64, which is where the preview opened
  // after the loop must find its line. A click and the slider are each tried with both outcomes.
  const Case cases[] = {
      {"Close", clickAt64, [](kit::DialogFrame& d) { d.Click(kCloseButton); }, before},
      {"Escape", slideTo71, [](kit::DialogFrame& d) { d.KeyPressed(kit::Key::Escape); }, before},
      {"Use This Threshold after the slider", slideTo71,
       [](kit::DialogFrame& d) { d.Click(kUseButton); }, 71},
      {"Use This Threshold after a click", clickAt64,
       [](kit::DialogFrame& d) { d.Click(kUseButton); }, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Preview([&](kit::DialogFrame& dialog) {
      c.move(dialog);
      c.leave(dialog);
      EXPECT_FALSE(dialog.IsVisible());
    });
    EXPECT_EQ(Dialog().ThresholdDialog().Thresh(), c.threshold);
    // The threshold is checked in its dialog and in the options a run would be given, as a change
    // that reached just one of them would go unnoticed in the other.
    EXPECT_EQ(Dialog().CurrentRunOptions().threshold, c.threshold);
  }
  // The next preview's line starts at the threshold.
  Preview([](kit::DialogFrame& dialog) {
    EXPECT_EQ(dialog.Get<kit::BarChart>(kChart).Line(), 64);
    EXPECT_EQ(Shown(dialog).Slider().DrawnValue(), 64);
    dialog.Click(kCloseButton);
  });
}

TEST_F(PreviewWindowTest, TheItemWaitsForAListAndInterruptStopsTheSearchAsARun) {
  EXPECT_FALSE(Dialog().GetMenu()->IsEnabled(main_ids::kPreviewMatches));
  OpenGeneratedList();
  EXPECT_TRUE(Dialog().GetMenu()->IsEnabled(main_ids::kPreviewMatches));

  // A search that completes writes no result file and leaves the display as it found it.
  Preview([](kit::DialogFrame& dialog) { dialog.Click(kCloseButton); });
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Besides the list itself only files named KORMIDEX.* may be there, and of those the three
    // result files may not; an options file would pass.
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "list.txt" || name.rfind("KORMIDEX.", 0) == 0) << name;
    EXPECT_TRUE(name != "KORMIDEX.OUT" && name != "KORMIDEX.DUP" && name != "KORMIDEX.LOG") << name;
  }
  EXPECT_EQ(Dialog().OverallBar().Fraction(), 0.0f);

  // Interrupt, confirmed, at the third drain: the question of a run, no dialog, the input to be
  // counted again, as after a run's Interrupt.
  platform.ClearMessages();
  // Recorded from inside the hook, because Interrupt is grayed again once the search has stopped.
  // If the hook never got to its drain, this stays false and the test fails.
  bool interruptEnabled = false;
  // Counted from the drains already made, so the hook acts during the coming search. It is called
  // at later drains too, but the number matches once, so the question is asked once.
  const int third = platform.DrainCount() + 3;
  platform.SetDrainHook([&](int n) {
    if (n != third) return;
    interruptEnabled = Dialog().Get<kit::PushButton>(main_ids::kInterruptButton).IsEnabled();
    platform.QueueAnswer(kit::Answer::Yes);
    Dialog().Click(main_ids::kInterruptButton);
  });
  // The record still holds the preview closed above, so only the entries after this point tell
  // whether the interrupted search opened a dialog.
  const std::size_t modalsBefore = platform.ModalRuns().size();
  Dialog().MenuCommand(main_ids::kPreviewMatches);
  EXPECT_TRUE(interruptEnabled);
  EXPECT_EQ(std::count(platform.ModalRuns().begin() + static_cast<long>(modalsBefore),
                       platform.ModalRuns().end(), kTemplate),
            0);
  ASSERT_FALSE(platform.Messages().empty());
  EXPECT_EQ(platform.Messages()[0].caption, res::String(res::kStrCaptionInterrupt));
  EXPECT_FALSE(Dialog().InputReady());
  EXPECT_TRUE(Dialog().Get<kit::PushButton>(main_ids::kBeginButton).IsEnabled());
  EXPECT_FALSE(Dialog().Get<kit::PushButton>(main_ids::kInterruptButton).IsEnabled());
}

}  // namespace
