// The exclusion word list: membership (an exact match of the first entry that begins with the
// word when case is ignored), the order of its entries, the user's additions, deletions and
// their undoing, and the prefix search.

#include "engine/exclusion_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

ExclusionList ListOf(const Entries& entries) {
  ExclusionList list;
  for (const std::string& entry : entries) list.Add(entry);
  return list;
}

// The search as a person would do it by hand: from the top of the list, the first entry that
// begins with the word (case ignored) decides.
bool LinearContains(const Entries& entries, const std::string& word) {
  for (const std::string& entry : entries) {
    if (entry.size() < word.size()) continue;
    if (CompareNoCase(entry.substr(0, word.size()), word) == 0) return entry == word;
  }
  return false;
}

struct Probe {
  std::string word;
  bool expected;
};

TEST(ExclusionListTest, OnlyAnExactMatchOfTheFirstCandidateCounts) {
  struct Case {
    const char* name;
    Entries entries;  // added in this order
    std::vector<Probe> probes;
  } cases[] = {
      {"whole words only",
       {"ST", "STREET"},
       {{"ST", true},
        {"STREET", true},
        {"STR", false},
        {"S", false},
        {"STREETS", false},
        {"AVE", false}}},
      {"neither prefix nor extension", {"THE"}, {{"THE", true}, {"THEATRE", false}, {"TH", false}}},
      {"a longer entry does not exclude its prefix",
       {"THEATRE"},
       {{"THE", false}, {"THEATRE", true}}},
      {"case counts", {"the"}, {{"THE", false}, {"the", true}, {"The", false}}},
      {"an entry with a blank excludes no single word",
       {"PO BOX"},
       {{"PO", false}, {"BOX", false}, {"PO BOX", true}}},
      {"a case variant standing before hides the word",
       {"the", "THE"},
       {{"THE", false}, {"the", true}}},
      {"the word standing first is found", {"THE", "the"}, {{"THE", true}, {"the", false}}},
      {"a case variant of a longer entry before",
       {"AND", "street", "STREET", "ST"},
       {{"ST", true}, {"STREET", false}, {"street", true}, {"AND", true}}},
      {"empty list", {}, {{"THE", false}, {"", false}}},
      {"the empty word is never in the list", {"A", "B"}, {{"", false}, {"A", true}, {"B", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExclusionList list = ListOf(c.entries);
    for (const Probe& probe : c.probes) {
      SCOPED_TRACE("word \"" + probe.word + "\"");
      EXPECT_EQ(list.Contains(probe.word), probe.expected);
      EXPECT_EQ(LinearContains(list.Entries(), probe.word), probe.expected);
    }
  }
}

// Every word over a small alphabet with case variants, against lists full of entries that share
// prefixes and differ only in case: the fast search must agree with the search from the top.
TEST(ExclusionListTest, AgreesWithASearchFromTheTopOnCrowdedLists) {
  const std::string alphabet = "aAbB ";
  std::vector<std::string> words = {""};
  for (size_t length = 1, begin = 0; length <= 3; ++length) {
    size_t end = words.size();
    for (size_t i = begin; i < end; ++i) {
      for (char c : alphabet) words.push_back(words[i] + c);
    }
    begin = end;
  }
  std::mt19937 random(20240611);
  for (int round = 0; round < 150; ++round) {
    ExclusionList list;
    const int entryCount = static_cast<int>(random() % 24);
    for (int i = 0; i < entryCount; ++i) list.Add(words[1 + random() % (words.size() - 1)]);
    // Then some entries go again, through Remove and through the Undo of an addition.
    for (int step = 0; step < 4 && list.Count() > 0; ++step) {
      for (const std::string& word : words) {
        ASSERT_EQ(list.Contains(word), LinearContains(list.Entries(), word))
            << "round " << round << ", step " << step << ", word \"" << word << "\"";
      }
      if (step % 2 == 0) {
        list.Remove(static_cast<int>(random() % list.Count()));
      } else if (list.AddWord(words[1 + random() % (words.size() - 1)]) >= 0) {
        list.Undo();
      }
    }
  }
}

// Entries added all at once give the list that adding each one the list does not hold, one
// after the other, gives: the same order, the same repeats behind case variants, the same
// answers, whatever the list held before. Undo is left as it was.
TEST(ExclusionListTest, AddUnlistedAgreesWithOneAddAfterAnother) {
  const Entries words = {"THE", "the", "The", "AND", "and", "ST", "st", "STREET", "Z", "a", "A"};
  std::mt19937 random(20251223);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    Entries before, more;
    for (int i = static_cast<int>(random() % 5); i > 0; --i)
      before.push_back(words[random() % words.size()]);
    for (int i = static_cast<int>(random() % 12); i > 0; --i)
      more.push_back(words[random() % words.size()]);
    ExclusionList oneByOne = ListOf(before);
    for (const std::string& entry : more) {
      if (!oneByOne.Contains(entry)) oneByOne.Add(entry);
    }
    ExclusionList atOnce = ListOf(before);
    ASSERT_EQ(atOnce.AddWord("zip"), static_cast<int>(before.size()));
    atOnce.AddUnlisted(more);
    oneByOne.Add("ZIP");
    ASSERT_EQ(atOnce.Entries(), oneByOne.Entries());
    for (const std::string& word : words) {
      EXPECT_EQ(atOnce.Contains(word), oneByOne.Contains(word)) << word;
    }
    EXPECT_EQ(atOnce.Undo().change, ExclusionList::UndoResult::kTakenOut) << "the added ZIP";
  }
}

// Ascending without regard to case, each entry after those equal to it: the order a search from
// the top meets them in.
TEST(ExclusionListTest, AddPutsEachEntryAfterThoseEqualToItIgnoringCase) {
  struct Case {
    const char* what;
    Entries before;
    std::string added;
    int index;
    Entries after;
  } cases[] = {
      {"into an empty list", {}, "THE", 0, {"THE"}},
      {"between", {"AND", "ZIP"}, "the", 1, {"AND", "the", "ZIP"}},
      {"after its case variants", {"the", "THE"}, "The", 2, {"the", "THE", "The"}},
      {"before a longer entry", {"THEATRE"}, "THE", 0, {"THE", "THEATRE"}},
      {"a repeat is added too", {"ST"}, "ST", 1, {"ST", "ST"}},
      {"a blank sorts first", {"A"}, " A", 0, {" A", "A"}},
      {"letters after punctuation ignoring case", {"_"}, "a", 1, {"_", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExclusionList list = ListOf(c.before);
    EXPECT_EQ(list.Add(c.added), c.index);
    EXPECT_EQ(list.Entries(), c.after);
    EXPECT_EQ(list.Count(), static_cast<int>(c.after.size()));
  }
}

TEST(ExclusionListTest, AddWordUpperCasesDropsPunctuationTrimsAndRefusesBlanksAndRepeats) {
  struct Case {
    const char* typed;
    int index;      // -1: nothing added
    Entries after;  // starting from AND
  } cases[] = {
      {"st.", 1, {"AND", "ST"}},
      {"St", 1, {"AND", "ST"}},
      {"O'NEIL", 1, {"AND", "O NEIL"}},
      {"p.o.", 1, {"AND", "P O"}},
      // No word of an address has blanks around it: they are trimmed off.
      {"  road  ", 1, {"AND", "ROAD"}},
      {"\tthe. ", 1, {"AND", "THE"}},
      {" and ", -1, {"AND"}},
      {"po box", 1, {"AND", "PO BOX"}},
      {"a.b", 0, {"A B", "AND"}},
      {"...", -1, {"AND"}},
      {"-.-.-", -1, {"AND"}},
      {"   ", -1, {"AND"}},
      {"-", -1, {"AND"}},
      {"", -1, {"AND"}},
      {"and", -1, {"AND"}},
      {"'and'", -1, {"AND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    ExclusionList list = ListOf({"AND"});
    EXPECT_EQ(list.AddWord(c.typed), c.index);
    EXPECT_EQ(list.Entries(), c.after);
    // Only an addition is remembered for Undo.
    EXPECT_EQ(list.Undo().change, c.index < 0 ? ExclusionList::UndoResult::kNothing
                                              : ExclusionList::UndoResult::kTakenOut);
    EXPECT_EQ(list.Entries(), Entries{"AND"});
  }
}

TEST(ExclusionListTest, RemoveTakesOutTheEntryAtAnIndexInRange) {
  struct Case {
    int index;
    Entries after;
  } cases[] = {
      {0, {"THE", "ZIP"}},        {1, {"AND", "ZIP"}},         {2, {"AND", "THE"}},
      {3, {"AND", "THE", "ZIP"}}, {-1, {"AND", "THE", "ZIP"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ExclusionList list = ListOf({"AND", "THE", "ZIP"});
    list.Remove(c.index);
    EXPECT_EQ(list.Entries(), c.after);
    const bool removed = c.after.size() < 3;
    EXPECT_EQ(list.Undo().change,
              removed ? ExclusionList::UndoResult::kPutBack : ExclusionList::UndoResult::kNothing);
    EXPECT_EQ(list.Entries(), (Entries{"AND", "THE", "ZIP"}));
  }
}

// Each step's Undo result and the entries after it.
struct UndoStep {
  ExclusionList::UndoResult::Change change;
  int index;
  Entries after;
};

TEST(ExclusionListTest, UndoTakesBackTheLastChangeAndASecondUndoRedoesIt) {
  using R = ExclusionList::UndoResult;
  struct Case {
    const char* what;
    Entries before;
    const char* added;  // typed for AddWord, or null
    int removed;        // index for Remove when nothing is added
    std::vector<UndoStep> undos;
  } cases[] = {
      {"an addition",
       {"AND", "ZIP"},
       "the",
       -1,
       {{R::kTakenOut, 1, {"AND", "ZIP"}},
        {R::kPutBack, 1, {"AND", "THE", "ZIP"}},
        {R::kTakenOut, 1, {"AND", "ZIP"}}}},
      {"a deletion",
       {"AND", "THE", "ZIP"},
       nullptr,
       1,
       {{R::kPutBack, 1, {"AND", "THE", "ZIP"}}, {R::kTakenOut, 1, {"AND", "ZIP"}}}},
      {"a longer entry after the added one stays",
       {"THEATRE"},
       "the",
       -1,
       {{R::kTakenOut, 0, {"THEATRE"}}, {R::kPutBack, 0, {"THE", "THEATRE"}}}},
      // The lower-case entry stands before the added one and is what the search meets first.
      {"a case variant before is the one taken out",
       {"the"},
       "THE",
       -1,
       {{R::kTakenOut, 0, {"THE"}}, {R::kPutBack, 1, {"THE", "THE"}}}},
      {"nothing to undo",
       {"THE"},
       nullptr,
       -1,
       {{R::kNothing, -1, {"THE"}}, {R::kNothing, -1, {"THE"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExclusionList list = ListOf(c.before);
    if (c.added) {
      list.AddWord(c.added);
    } else {
      list.Remove(c.removed);
    }
    for (std::size_t step = 0; step < c.undos.size(); ++step) {
      SCOPED_TRACE(testing::Message() << "undo " << step + 1);
      const ExclusionList::UndoResult undone = list.Undo();
      EXPECT_EQ(undone.change, c.undos[step].change);
      EXPECT_EQ(undone.index, c.undos[step].index);
      EXPECT_EQ(list.Entries(), c.undos[step].after);
    }
  }
}

TEST(ExclusionListTest, OnlyTheLastChangeIsUndone) {
  ExclusionList list = ListOf({"AND", "THE"});
  list.AddWord("zip");
  list.Remove(0);
  ASSERT_EQ(list.Entries(), (Entries{"THE", "ZIP"}));
  EXPECT_EQ(list.Undo().change, ExclusionList::UndoResult::kPutBack);
  EXPECT_EQ(list.Entries(), (Entries{"AND", "THE", "ZIP"}));
  list.AddWord("...");  // adds nothing and leaves what Undo remembers
  EXPECT_EQ(list.Undo().change, ExclusionList::UndoResult::kTakenOut);
  EXPECT_EQ(list.Entries(), (Entries{"THE", "ZIP"}));
}

TEST(ExclusionListTest, FirstWithPrefixFindsTheFirstEntryBeginningWithTheWordIgnoringCase) {
  const ExclusionList list = ListOf({"AND", "street", "STREET", "ST"});
  ASSERT_EQ(list.Entries(), (Entries{"AND", "ST", "street", "STREET"}));
  struct Case {
    std::string word;
    int index;
  } cases[] = {
      {"ST", 1}, {"st", 1}, {"STR", 2}, {"Street", 2}, {"STREETS", -1}, {"AND", 0},
      {"a", 0},  {"", 0},   {"B", -1},  {"ZIP", -1},   {"ANDY", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("word \"" + c.word + "\"");
    EXPECT_EQ(list.FirstWithPrefix(c.word), c.index);
  }
  EXPECT_EQ(ExclusionList().FirstWithPrefix(""), -1);
}

TEST(ExclusionListTest, CompareNoCaseIgnoresOnlyAsciiLetterCase) {
  struct Case {
    std::string a, b;
    int sign;
  } cases[] = {
      {"abc", "ABC", 0}, {"abc", "abd", -1}, {"B", "a", 1},  {"ab", "ABC", -1},   {"", "", 0},
      {"", "A", -1},     {"_", "a", -1},     {"_", "A", -1}, {"\xe9", "\xc9", 1},  // bytes above
                                                                                   // 127 have no
                                                                                   // case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " " + testing::PrintToString(c.b));
    const int result = CompareNoCase(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    const int reversed = CompareNoCase(c.b, c.a);
    EXPECT_EQ((reversed > 0) - (reversed < 0), -c.sign);
  }
}

}  // namespace
