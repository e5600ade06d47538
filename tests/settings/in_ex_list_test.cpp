// The membership test of the exclusion word list: an exact match of the first entry that
// begins with the word when case is ignored.

#include <random>
#include <string>
#include <vector>

#include "engine/exclusion_list.h"
#include "exclusion_test_support.h"

namespace exclusion_test {
namespace {

// The search as a person would do it by hand: from the top of the list, the first entry that
// begins with the word (case ignored) decides.
int LinearInExList(const Entries& entries, const std::string& word) {
  for (const std::string& entry : entries) {
    if (entry.size() < word.size()) continue;
    if (kit::CompareNoCase(entry.substr(0, word.size()), word) == 0) return entry == word ? 1 : 0;
  }
  return 0;
}

struct Probe {
  std::string word;
  int expected;
};

struct MembershipCase {
  const char* name;
  std::string file;
  std::vector<Probe> probes;
};

using MembershipTest = ExclusionTest;

TEST_F(MembershipTest, OnlyAnExactMatchOfTheFirstCandidateCounts) {
  const MembershipCase cases[] = {
      {"whole words only", "ST\r\nSTREET\r\n",
       {{"ST", 1}, {"STREET", 1}, {"STR", 0}, {"S", 0}, {"STREETS", 0}, {"AVE", 0}}},
      {"neither prefix nor extension", "THE\r\n", {{"THE", 1}, {"THEATRE", 0}, {"TH", 0}}},
      {"a longer entry does not exclude its prefix", "THEATRE\r\n", {{"THE", 0}, {"THEATRE", 1}}},
      {"case counts", "the\r\n", {{"THE", 0}, {"the", 1}, {"The", 0}}},
      {"an entry with a blank excludes no single word", "PO BOX\r\n",
       {{"PO", 0}, {"BOX", 0}, {"PO BOX", 1}}},
      {"a case variant standing before hides the word", "the\r\nTHE\r\n",
       {{"THE", 0}, {"the", 1}}},
      {"the word standing first is found", "THE\r\nthe\r\n", {{"THE", 1}, {"the", 0}}},
      {"a case variant of a longer entry before", "AND\r\nstreet\r\nSTREET\r\nST\r\n",
       {{"ST", 1}, {"STREET", 0}, {"street", 1}, {"AND", 1}}},
      {"empty list", "", {{"THE", 0}, {"", 0}}},
      {"the empty word is never in the list", "A\r\nB\r\n", {{"", 0}, {"A", 1}, {"B", 1}}},
  };
  for (const MembershipCase& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(c.file);
    auto dialog = OpenDialog();
    for (const Probe& probe : c.probes) {
      SCOPED_TRACE("word \"" + probe.word + "\"");
      EXPECT_EQ(dialog->InExList(probe.word), probe.expected);
      EXPECT_EQ(LinearInExList(EntriesOf(*dialog), probe.word), probe.expected);
    }
    EXPECT_FALSE(dialog->ListChanged());
  }
}

// Every word over a small alphabet with case variants, against lists full of entries that share
// prefixes and differ only in case: the fast search must agree with the search from the top.
TEST_F(MembershipTest, AgreesWithASearchFromTheTopOnCrowdedLists) {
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
    int entryCount = static_cast<int>(random() % 24);
    for (int i = 0; i < entryCount; ++i) {
      const std::string& entry = words[1 + random() % (words.size() - 1)];
      list.Add(entry);
    }
    for (const std::string& word : words) {
      ASSERT_EQ(list.Contains(word) ? 1 : 0, LinearInExList(list.Entries(), word))
          << "round " << round << ", word \"" << word << "\"";
    }
  }
}

TEST_F(MembershipTest, AskingChangesNeitherTheListNorTheChangedMark) {
  PutFile("AND\r\nTHE\r\n");
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, "ST");
  dialog->ExcSave();
  Entries before = EntriesOf(*dialog);
  for (const char* word : {"ST", "THE", "XYZ", ""}) dialog->InExList(word);
  EXPECT_EQ(EntriesOf(*dialog), before);
  EXPECT_FALSE(dialog->ListChanged());
}

}  // namespace
}  // namespace exclusion_test
