// The whole list as one block without the hit matrix gives what one block of the whole list
// gives with it: the same pairs in the same order with the same ratios and words, the same
// resolutions and the same results, on generated lists and on the lists where a filter of the
// pairs could go wrong; and it gives them on one thread as on several.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "finder_fakes.h"
#include "support/address_lists.h"
#include "support/generated_addresses.h"

using finder_fakes::FakeSource;
using finder_fakes::FinderRig;

namespace {

// Answers every pair by the numbers of its two addresses, so that both searches get the same
// answer for the same pair and every answer comes up; records what it was shown.
class TurnTakingReviewer : public Reviewer {
 public:
  ReviewAnswer Decide(const DuplicatePair& pair) override {
    seen.push_back(std::to_string(pair.first) + "," + std::to_string(pair.second) + " " +
                   std::to_string(pair.ratio) + " " + pair.matchWords);
    static const Decision decisions[] = {Decision::kKeepFirst, Decision::kKeepSecond,
                                         Decision::kKeepBoth, Decision::kKeepNeither};
    return {decisions[(pair.first * 7 + pair.second) % 4], DupPrefMode::DP_MANUAL};
  }
  std::vector<std::string> seen;
};

struct Search {
  std::vector<std::string> addresses;
  int threshold = 50;
  DupPrefMode mode = DupPrefMode::DP_KEEP_LOWEST;
  std::vector<std::string> excluded;
  std::int32_t rareMost = 500;
};

// Everything a run told: the pairs the reviewer saw, the results in order with the log's
// words and ratios, the phases and the count of pairs found.
struct Outcome {
  std::vector<std::string> reviewed;
  std::string events;
  std::vector<std::string> logged;
  long found = 0;
  int observed = 0;
  std::vector<RunPhase> phases;
  bool operator==(const Outcome&) const = default;
};

Outcome RunSearch(const Search& search, bool wholeList, const MatchingRules& rules,
                  int threads = 1) {
  FinderRig rig(search.addresses);
  for (const std::string& word : search.excluded) rig.exclusions.Add(word);
  rig.options.threshold = search.threshold;
  rig.options.removalMode = search.mode;
  rig.options.blockSize = wholeList ? 2 : static_cast<std::int32_t>(search.addresses.size());
  rig.options.wholeList = wholeList;
  rig.options.wholeListRareMost = search.rareMost;
  rig.options.rules = rules;
  rig.options.searchThreads = threads;
  TurnTakingReviewer reviewer;
  DuplicateFinder finder(rig.options, &rig.exclusions, rig.source, reviewer, rig.sink,
                         rig.observer);
  finder.Run();
  EXPECT_FALSE(finder.StopRequested());
  EXPECT_FALSE(finder.HasHitMatrix());
  if (wholeList) {
    EXPECT_EQ(rig.source.textReadersGiven, threads - 1) << "the results are read on every thread";
  }
  Outcome outcome;
  outcome.reviewed = reviewer.seen;
  outcome.events = rig.sink.Events();
  for (const finder_fakes::RecordedRemoval& removed : rig.sink.removed) {
    std::string words;
    for (const std::string& word : removed.words) words += word + " ";
    outcome.logged.push_back(std::to_string(removed.ratio) + " " + words);
  }
  outcome.found = finder.DuplicatesFound();
  outcome.observed = rig.observer.duplicates;
  outcome.phases = rig.observer.phases;
  return outcome;
}

// Runs both searches, the whole list's on one, two and fifteen threads, and expects the same;
// gives the outcome for checks of its own.
Outcome ExpectSameAsOneBlock(const Search& search, const MatchingRules& rules = {}) {
  const Outcome matrix = RunSearch(search, false, rules);
  Outcome whole;
  for (const int threads : {1, 2, 15}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    whole = RunSearch(search, true, rules, threads);
    EXPECT_EQ(whole.reviewed, matrix.reviewed);
    EXPECT_EQ(whole.events, matrix.events);
    EXPECT_EQ(whole.logged, matrix.logged);
    EXPECT_EQ(whole.found, matrix.found);
    EXPECT_EQ(whole.observed, matrix.observed);
    EXPECT_EQ(whole.phases, matrix.phases);
  }
  return whole;
}

// A generated list, one address a string, with one near duplicate in ten far behind.
std::vector<std::string> GeneratedList(std::uint64_t seed, long count) {
  return address_lists::GeneratedAddresses(seed, count, 0.1);
}

TEST(WholeListTest, GeneratedListsGiveWhatOneBlockOfTheWholeListGives) {
  struct Case {
    std::uint64_t seed;
    long count;
    int threshold;
    DupPrefMode mode;
    std::int32_t rareMost;  // low: the pairs of common words are searched as well
  };
  const Case cases[] = {
      {1, 2000, 50, DupPrefMode::DP_KEEP_LOWEST, 500},
      {2, 2000, 50, DupPrefMode::DP_KEEP_HIGHEST, 20},
      {3, 2000, 30, DupPrefMode::DP_KEEP_LOWEST, 20},
      {4, 2000, 30, DupPrefMode::DP_KEEP_HIGHEST, 500},
      {5, 2000, 75, DupPrefMode::DP_KEEP_LOWEST, 20},
      {6, 2000, 75, DupPrefMode::DP_KEEP_HIGHEST, 20},
      {7, 2000, 100, DupPrefMode::DP_KEEP_LOWEST, 20},
      {8, 2000, 100, DupPrefMode::DP_KEEP_HIGHEST, 500},
      {9, 2000, 0, DupPrefMode::DP_KEEP_LOWEST, 20},
      {10, 2000, 0, DupPrefMode::DP_KEEP_HIGHEST, 500},
      {11, 600, 50, DupPrefMode::DP_MANUAL, 10},
      {12, 600, 75, DupPrefMode::DP_MANUAL, 10},
      {13, 400, 30, DupPrefMode::DP_MANUAL, 10},
      {14, 5000, 50, DupPrefMode::DP_KEEP_LOWEST, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << " threshold " << c.threshold << " mode "
                                    << NumberOf(c.mode) << " rare " << c.rareMost);
    for (const std::vector<std::string>& excluded :
         {std::vector<std::string>{}, std::vector<std::string>{"STREET", "IL", "APT", "JAMES"}}) {
      const Outcome whole = ExpectSameAsOneBlock(
          {GeneratedList(c.seed, c.count), c.threshold, c.mode, excluded, c.rareMost});
      EXPECT_GT(whole.found, 0);
    }
  }
}

// Each rule alone and all of them together.
std::vector<MatchingRules> EveryRule() {
  MatchingRules slips, common, numbers, all;
  slips.spellingSlips = true;
  common.commonWordsPercent = 2;
  numbers.numbersAgree = true;
  all = {WordAlphabet::kUnicode, true, 5, true};
  return {slips, common, numbers, all};
}

TEST(WholeListTest, EveryMatchingRuleGivesWhatOneBlockOfTheWholeListGives) {
  struct Case {
    std::uint64_t seed;
    int threshold;
    DupPrefMode mode;
    std::int32_t rareMost;
  };
  const Case cases[] = {
      {21, 50, DupPrefMode::DP_KEEP_LOWEST, 500}, {22, 75, DupPrefMode::DP_KEEP_HIGHEST, 20},
      {23, 30, DupPrefMode::DP_MANUAL, 10},       {24, 0, DupPrefMode::DP_KEEP_LOWEST, 20},
      {25, 100, DupPrefMode::DP_KEEP_LOWEST, 20},
  };
  for (const Case& c : cases) {
    for (const MatchingRules& rules : EveryRule()) {
      SCOPED_TRACE(testing::Message()
                   << "seed " << c.seed << " threshold " << c.threshold << " slips "
                   << rules.spellingSlips << " common " << rules.commonWordsPercent << " numbers "
                   << rules.numbersAgree);
      const Outcome whole = ExpectSameAsOneBlock(
          {GeneratedList(c.seed, 1500), c.threshold, c.mode, {"APT"}, c.rareMost}, rules);
      EXPECT_GT(whole.found, 0);
    }
  }
}

// Each rule at its edge, in both searches: what the pair of the first two addresses becomes.
TEST(WholeListTest, EachMatchingRuleAtItsEdge) {
  MatchingRules slips, numbers, common;
  slips.spellingSlips = true;
  numbers.numbersAgree = true;
  common.commonWordsPercent = 20;
  const std::vector<std::string> others = {"P Q", "R S", "T U", "V W", "X Y", "Z O", "K L", "M N"};
  const auto list = [&others](std::vector<std::string> addresses) {
    addresses.insert(addresses.end(), others.begin(), others.end());
    return addresses;
  };
  struct Case {
    const char* what;
    std::vector<std::string> addresses;
    int threshold;
    MatchingRules rules;
    long found;
    std::string logged;  // the pair's log: ratio and words
  };
  const Case cases[] = {
      {"a letter replaced",
       {"ALBERT SMITH", "ALBERT SMYTH"},
       100,
       slips,
       1,
       "1.000000 ALBERT SMITH "},
      {"the same without slips", {"ALBERT SMITH", "ALBERT SMYTH"}, 100, {}, 0, ""},
      {"neighbours swapped", {"ALBERT SMITH", "ALBERT SMTIH"}, 100, slips, 1, ""},
      {"a letter added", {"ALBERT SMITH", "ALBERT SMITHE"}, 100, slips, 1, ""},
      {"two edits", {"ALBERT SMITH", "ALBERT SMYTJ"}, 100, slips, 0, ""},
      {"four letters", {"ANNA LUND", "ANNA LUNT"}, 100, slips, 0, ""},
      {"a number", {"ALBERT 12345", "ALBERT 12346"}, 100, slips, 0, ""},
      {"other numbers", {"1 MAIN STREET", "2 MAIN STREET"}, 50, numbers, 0, ""},
      {"the same without the number rule", {"1 MAIN STREET", "2 MAIN STREET"}, 50, {}, 1, ""},
      {"one number shared", {"1 2 MAIN", "2 3 MAIN"}, 50, numbers, 1, ""},
      {"a number on one side", {"MAIN STREET", "2 MAIN STREET"}, 50, numbers, 1, ""},
      {"words in exactly 20 %", {"NEW YORK ALPHA", "NEW YORK BETA"}, 50, common, 1, ""},
      {"words in 30 %", {"NEW YORK ALPHA", "NEW YORK BETA", "NEW YORK"}, 50, common, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome =
        ExpectSameAsOneBlock({list(c.addresses), c.threshold, DupPrefMode::DP_KEEP_LOWEST, {}, 500},
                             c.rules);
    EXPECT_EQ(outcome.found, c.found);
    if (!c.logged.empty()) {
      ASSERT_EQ(outcome.logged.size(), 1u);
      EXPECT_EQ(outcome.logged[0], c.logged);
    }
  }
  const Outcome left = ExpectSameAsOneBlock({list({"NEW YORK ALPHA", "NEW YORK BETA", "NEW YORK"}),
                                             50,
                                             DupPrefMode::DP_KEEP_LOWEST,
                                             {},
                                             500},
                                            common);
  EXPECT_EQ(left.events.substr(0, 13), "C:NEW:YORK K1");
}

TEST(WholeListTest, ThresholdZeroTakesEveryPairOfKeptAddresses) {
  const std::vector<std::string> addresses = {"A B", "C D", "-- .", "E F", "A B"};
  const Outcome highest =
      ExpectSameAsOneBlock({addresses, 0, DupPrefMode::DP_KEEP_HIGHEST, {}, 500});
  // Each row's first pair removes the earlier address, so the row goes on with the next.
  EXPECT_EQ(highest.found, 4);
  const Outcome manual = ExpectSameAsOneBlock({addresses, 0, DupPrefMode::DP_MANUAL, {}, 500});
  EXPECT_FALSE(manual.reviewed.empty());
}

TEST(WholeListTest, ListsWhereAFilterOfPairsCouldGoWrong) {
  using address_lists::OwnWords;
  std::vector<std::string> common;  // every address shares one word, and some two more
  for (long i = 0; i < 300; ++i) {
    common.push_back("COMMON " + OwnWords(i % 40, 1 + i % 5) + (i % 3 ? "" : " CITY STATE"));
  }
  // Addresses of more common words than are paired, drawn from one vocabulary of 60, and short
  // addresses among them.
  std::vector<std::string> manyWords;
  for (long i = 0; i < 40; ++i) {
    std::string address = i % 4 ? "" : OwnWords(i, 2) + " ";
    for (long w = 0; w < (i % 4 ? 41 + i % 9 : 3); ++w) {
      address += OwnWords((i * 7 + w * 13) % 60 + 1000, 1) + " ";
    }
    manyWords.push_back(address);
  }
  // Long addresses that share most of their words.
  const std::vector<std::string> longAddresses = {OwnWords(1, 90),
                                                  OwnWords(1, 85) + " " + OwnWords(2, 5),
                                                  OwnWords(1, 40) + " " + OwnWords(3, 50),
                                                  OwnWords(1, 70)};
  struct Case {
    const char* what;
    std::vector<std::string> addresses;
    std::vector<std::string> excluded;
  };
  const Case cases[] = {
      {"addresses of more common words than are paired", manyWords, {}},
      {"long addresses that share most of their words", longAddresses, {}},
      {"a word every address has", common, {}},
      {"one address without words", {"SMITH JONES", "-- .", "SMITH JONES BROWN", "..."}, {}},
      {"repeated addresses", {"A B C", "A B C", "X Y", "A B C", "X Y", "X Y Z"}, {}},
      {"excluded words the only shared ones",
       {"SMITH JONES", "SMITH BROWN", "JONES GREEN"},
       {"SMITH", "JONES"}},
      {"one-word addresses against long ones",
       {"SMITH", "SMITH A B C D E F G H", "A", "B C D E F G H I J K L M N O P Q R S T"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int threshold : {0, 30, 50, 75, 100}) {
      SCOPED_TRACE(threshold);
      for (DupPrefMode mode :
           {DupPrefMode::DP_KEEP_LOWEST, DupPrefMode::DP_KEEP_HIGHEST, DupPrefMode::DP_MANUAL}) {
        for (std::int32_t rareMost : {0, 2, 500}) {
          ExpectSameAsOneBlock({c.addresses, threshold, mode, c.excluded, rareMost});
        }
      }
    }
  }
}

TEST(WholeListTest, RepeatedAddressesArePairedWithTheFirstKeptOneInOrder) {
  const Outcome manual =
      ExpectSameAsOneBlock({{"A B C", "A B C", "A B C"}, 100, DupPrefMode::DP_MANUAL, {}, 500});
  // (0, 1) is answered Keep Second and removes 0; (0, 2) is then never asked; (1, 2) is.
  ASSERT_EQ(manual.reviewed.size(), 2u);
  EXPECT_EQ(manual.reviewed[0].substr(0, 4), "0,1 ");
  EXPECT_EQ(manual.reviewed[1].substr(0, 4), "1,2 ");
  const Outcome excluded = ExpectSameAsOneBlock({{"SMITH JONES", "SMITH BROWN", "JONES GREEN"},
                                                 50,
                                                 DupPrefMode::DP_KEEP_LOWEST,
                                                 {"SMITH", "JONES"},
                                                 500});
  EXPECT_EQ(excluded.found, 0);
}

// A row keeps only so many partners as it gathers them; where its resolution goes on past
// them, the rest are read again in order. Under Keep Highest every row goes through all the
// copies before it, most of them removed by the rows before.
TEST(WholeListTest, RowsWithMorePartnersThanAreKeptGoOnInOrder) {
  std::vector<std::string> addresses = GeneratedList(31, 300);
  const std::vector<std::string> copies(1300, "ONE MAIN STREET SPRINGFIELD");
  addresses.insert(addresses.begin() + 100, copies.begin(), copies.end());
  for (const DupPrefMode mode : {DupPrefMode::DP_KEEP_HIGHEST, DupPrefMode::DP_MANUAL}) {
    SCOPED_TRACE(testing::Message() << "mode " << NumberOf(mode));
    const Outcome whole = ExpectSameAsOneBlock({addresses, 75, mode, {}, 500});
    EXPECT_GE(whole.found, 1299);
  }
}

// The address a recording sink's event is about, as a position in the list, with its
// partner's (-1 for a kept address) and whether its log entry was due.
struct Handed {
  long position = -1, partner = -1;
  bool logged = false;
};

std::vector<Handed> HandedOver(const std::vector<std::string>& events) {
  std::vector<Handed> handed;
  for (const std::string& event : events) {
    Handed address;
    if (event[0] == 'K') address.position = std::stol(event.substr(1)) - 1;
    if (event[0] == 'R') {
      const std::size_t to = event.find('>');
      address.position = std::stol(event.substr(1, to - 1)) - 1;
      address.partner = std::stol(event.substr(to + 1)) - 1;
      address.logged = event.back() == 'L';
    }
    handed.push_back(address);
  }
  return handed;
}

// Log entries made ahead on the workers, where the sink can make them so, are those it makes as
// each address is handed over, each with its own address.
TEST(WholeListTest, LogEntriesMadeAheadAreThoseMadeInOrder) {
  const std::vector<std::string> list = GeneratedList(16, 3000);
  const auto run = [&list](int threads, bool ahead) {
    auto rig = std::make_unique<FinderRig>(list);
    rig->options.wholeList = true;
    rig->options.searchThreads = threads;
    rig->options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
    rig->sink.formatsAhead = ahead;
    rig->Run();
    return rig;
  };
  const auto inOrder = run(1, false);
  ASSERT_GT(inOrder->sink.logEntries.size(), 100u);
  EXPECT_EQ(inOrder->sink.entriesMadeAhead, 0);
  for (const int threads : {1, 2, 15}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    const auto ahead = run(threads, true);
    EXPECT_EQ(ahead->sink.logEntries, inOrder->sink.logEntries);
    EXPECT_EQ(ahead->sink.entriesMadeAhead, static_cast<int>(ahead->sink.logEntries.size()));
    EXPECT_EQ(ahead->sink.events, inOrder->sink.events);
  }
}

// A text the count said is there but that can no longer be read ends the run where the first
// result that needs it would be written, after every result before it: the results are read
// ahead on every thread, but handed over in order.
TEST(WholeListTest, AnAddressThatCannotBeReadEndsTheWritingAtItsFirstResult) {
  const std::vector<std::string> list = GeneratedList(15, 1500);
  const auto run = [&list](int threads, const std::function<void(FakeSource&)>& arrange) {
    auto rig = std::make_unique<FinderRig>(list);
    rig->options.wholeList = true;
    rig->options.searchThreads = threads;
    rig->options.removalMode = DupPrefMode::DP_KEEP_LOWEST;
    arrange(rig->source);
    rig->Run();
    return rig;
  };
  const auto reference = run(1, [](FakeSource&) {});
  const std::vector<std::string>& events = reference->sink.events;
  const std::vector<Handed> handed = HandedOver(events);
  struct Case {
    const char* what;
    bool shown;  // the display text fails, else the result text
    bool (*picks)(const Handed&);
    bool partnersText;
  };
  const Case cases[] = {
      {"a kept address's result text", false, [](const Handed& h) { return h.partner < 0; }, false},
      {"a removed address's result text", false, [](const Handed& h) { return h.partner >= 0; },
       false},
      {"a removed address's display text", true, [](const Handed& h) { return h.logged; }, false},
      {"a partner's display text", true, [](const Handed& h) { return h.logged; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An address from the middle of the list on, so that the run fails well into its writing.
    const auto picked =
        std::find_if(handed.begin() + static_cast<long>(handed.size() / 2), handed.end(), c.picks);
    ASSERT_NE(picked, handed.end());
    const long failing = c.partnersText ? picked->partner : picked->position;
    const auto needs = [&c, failing](const Handed& h) {
      return c.shown ? h.logged && (h.position == failing || h.partner == failing)
                     : h.position == failing;
    };
    const auto stop = std::find_if(handed.begin(), handed.end(), needs) - handed.begin();
    const std::vector<std::string> before(events.begin(), events.begin() + stop);
    for (const int threads : {1, 2, 15}) {
      SCOPED_TRACE(testing::Message() << threads << " threads");
      const auto failed = run(threads, [&c, failing](FakeSource& source) {
        (c.shown ? source.unreadableShown : source.unreadableResults)
            .insert(static_cast<std::size_t>(failing));
      });
      EXPECT_EQ(failed->sink.events, before);
      EXPECT_EQ(failed->observer.failures, std::vector<RunFailure>{RunFailure::kInputUnreadable});
      EXPECT_TRUE(failed->Finder().StopRequested());
    }
  }
}

}  // namespace
