/*
 * Takes the bytes of generated address lists apart again and measures them against the shape that
 * was asked for. SplitLines checks the line ends and cuts the string into lines,
 * BlankSeparatedAddresses groups these into addresses, and Words with SharedShare tells how alike
 * two addresses are. The order matters: a CR left in a line would keep an empty line from passing
 * as blank. The seeds are fixed, so the percentages and minimum sizes are checked on the same
 * lists in each run, and a change in the generator's random choices can shift them.
 */
#include "bench/list_generator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines of a list without their line ends; the line ends must be the wanted ones.
std::vector<std::string> SplitLines(const std::string& list, ListLineEnd lineEnd) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const char c = list[i];
    // The CR is dropped here and the LF behind it ends the line, so "A\r\n" gives "A". The checks
    // are EXPECT, not ASSERT, because a fatal assertion needs a function that returns void; after
    // a failure the split simply goes on.
    if (c == '\r') {
      EXPECT_EQ(lineEnd, ListLineEnd::kCrLf) << "CR in an LF list at byte " << i;
      EXPECT_TRUE(i + 1 < list.size() && list[i + 1] == '\n') << "lone CR at byte " << i;
      continue;
    }
    if (c == '\n') {
      if (lineEnd == ListLineEnd::kCrLf) {
        EXPECT_TRUE(i > 0 && list[i - 1] == '\r') << "lone LF at byte " << i;
      }
      lines.push_back(line);
      line.clear();
      continue;
    }
    line += c;
  }
  // Text behind the last line end is reported but not returned: "A\nB" yields only "A".
  EXPECT_TRUE(line.empty()) << "the last line has no line end";
  return lines;
}

// The addresses of a blank-line list: runs of non-blank lines.
std::vector<std::vector<std::string>> BlankSeparatedAddresses(
    const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> addresses;
  bool inAddress = false;
  for (const std::string& line : lines) {
    // An empty line and one of spaces or tabs both give npos, so either ends an address.
    if (line.find_first_not_of(" \t") == std::string::npos) {
      inAddress = false;
      continue;
    }
    // An address is opened by its first non-blank line, not by the blank one before it, so blank
    // lines in front, behind or in a row make no empty address.
    if (!inAddress) addresses.emplace_back();
    addresses.back().push_back(line);
    inAddress = true;
  }
  return addresses;
}

// Letters are uppercased and every other character separates, so "12-B Oak" gives 12, B and OAK.
// In the "C" locale the bytes of accented letters separate too. A word that occurs twice counts
// once.
std::set<std::string> Words(const std::vector<std::string>& address) {
  std::set<std::string> words;
  std::string word;
  for (const std::string& line : address) {
    // The added space ends the last word of the line, which would otherwise run into the first
    // word of the next.
    for (char c : line + " ") {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      } else if (!word.empty()) {
        words.insert(word);
        word.clear();
      }
    }
  }
  return words;
}

// The share is taken of the smaller set, so a copy that only lost words still scores 1: with 10
// words against 8 of the same, 8 / 8. Both sets need at least one word, as the smaller size is the
// divisor.
double SharedShare(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::size_t shared = 0;
  for (const std::string& word : a) shared += b.count(word);
  return static_cast<double>(shared) / static_cast<double>(std::min(a.size(), b.size()));
}

ListShape ListOf(std::uint64_t seed, long count,
                 ListVocabulary vocabulary = ListVocabulary::kUniform) {
  ListShape listShape;
  listShape.seed = seed;
  listShape.count = count;
  listShape.vocabulary = vocabulary;
  return listShape;
}

// The order counts: the vocabulary test below uses index 0 as uniform and 1 as realistic.
const ListVocabulary kVocabularies[] = {ListVocabulary::kUniform, ListVocabulary::kRealistic};

const char* NameOf(ListVocabulary vocabulary) {
  return vocabulary == ListVocabulary::kUniform ? "uniform" : "realistic";
}

// Every byte from 0x80 on is part of a well-formed UTF-8 sequence of two to four bytes.
bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The first byte alone decides the length. 0x80 to 0xBF can only continue a character, and
    // 0xC0 and 0xC1 could only begin an overlong form, so these give 0 and are refused.
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2
                                              : 0;
    // Refusing a sequence that runs past the end also keeps the loop below from reading beyond the
    // text.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // A continuation byte has the top bits 10: 0xA9 & 0xC0 is 0x80, while a plain letter such as
      // 0x41 gives 0x40.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

TEST(ListGeneratorTest, ASeedGivesTheSameBytesAndAnotherSeedOthers) {
  for (ListVocabulary vocabulary : kVocabularies) {
    SCOPED_TRACE(NameOf(vocabulary));
    ListShape listShape = ListOf(42, 500, vocabulary);
    listShape.dupRate = 0.2;
    const std::string list = MakeAddressList(listShape);
    // Refused shapes give an empty string, and two of those would compare equal without proving
    // anything.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(MakeAddressList(listShape), list);
    EXPECT_NE(MakeAddressList(ListOf(43, 500, vocabulary)), list);
    // The list above also differs in its duplicate rate; here the seed is the only change.
    listShape.seed = 43;
    EXPECT_NE(MakeAddressList(listShape), list);
  }
  EXPECT_NE(MakeAddressList(ListOf(42, 500, ListVocabulary::kRealistic)),
            MakeAddressList(ListOf(42, 500, ListVocabulary::kUniform)));
}

// The realistic vocabulary holds many times the words of the uniform one, some of them accented
// in UTF-8, with five-digit ZIP codes (most with their four more) and house numbers up to 99999.
TEST(ListGeneratorTest, TheRealisticVocabularyIsLargeAndWrittenInUtf8) {
  std::set<std::string> words[2];
  std::string lists[2];
  for (int k = 0; k < 2; ++k) {
    lists[k] = MakeAddressList(ListOf(17, 20000, kVocabularies[k]));
    for (const auto& address : BlankSeparatedAddresses(SplitLines(lists[k], ListLineEnd::kLf))) {
      for (const std::string& word : Words(address)) words[k].insert(word);
    }
  }
  EXPECT_GT(words[1].size(), 50000u);
  EXPECT_GT(words[1].size(), 4 * words[0].size());
  EXPECT_TRUE(IsUtf8(lists[1]));
  EXPECT_TRUE(std::any_of(lists[1].begin(), lists[1].end(),
                          [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
  const auto addresses = BlankSeparatedAddresses(SplitLines(lists[1], ListLineEnd::kLf));
  std::size_t zipPlusFour = 0, fiveDigitHouses = 0;
  std::set<std::string> zips, cities;
  for (const auto& address : addresses) {
    const std::string& last = address.back();
    // For a last line of the form "X, Y 12345-6789" the city is "X" and the ZIP is what follows
    // the last space, 10 characters with the hyphen at index 5.
    const std::size_t comma = last.rfind(", ");
    ASSERT_NE(comma, std::string::npos) << last;
    cities.insert(last.substr(0, comma));
    const std::string zip = last.substr(last.rfind(' ') + 1);
    ASSERT_TRUE(zip.size() == 5 || (zip.size() == 10 && zip[5] == '-')) << last;
    zips.insert(zip.substr(0, 5));
    zipPlusFour += zip.size() == 10;
    // The street is the line above the city line, so this needs addresses of at least two lines.
    const std::string& street = address[address.size() - 2];
    // A digit at index 4 and a space at index 5 mean five digits in front: "12345 Oak" counts,
    // "1234 Oak" has its space one place earlier. "#1234 Oak" would fit as well, hence the test
    // for '#'. The size check comes first and keeps both indexes in range.
    fiveDigitHouses += street.size() > 6 && std::isdigit(static_cast<unsigned char>(street[4])) &&
                       street[5] == ' ' && street[0] != '#';
  }
  // Percentages are compared in whole numbers by multiplying crosswise: of 20,000 addresses more
  // than 17,000 must have the long ZIP, and more than 600 a five-digit house number.
  EXPECT_GT(zipPlusFour * 100, addresses.size() * 85);
  EXPECT_GT(fiveDigitHouses * 100, addresses.size() * 3);
  EXPECT_GT(zips.size(), 4000u);
  EXPECT_GT(cities.size(), 2000u);
}

TEST(ListGeneratorTest, MakesTheRequestedAddressesWithTheRequestedLineEnds) {
  for (ListVocabulary vocabulary : kVocabularies) {
    for (ListLineEnd lineEnd : {ListLineEnd::kLf, ListLineEnd::kCrLf}) {
      for (long count : {0L, 1L, 2L, 777L}) {
        SCOPED_TRACE(std::to_string(count) + (lineEnd == ListLineEnd::kCrLf ? " CR LF" : " LF") +
                     NameOf(vocabulary));
        ListShape listShape = ListOf(5, count, vocabulary);
        listShape.dupRate = 0.2;
        listShape.lineEnd = lineEnd;
        const std::vector<std::string> lines = SplitLines(MakeAddressList(listShape), lineEnd);
        const auto addresses = BlankSeparatedAddresses(lines);
        EXPECT_EQ(static_cast<long>(addresses.size()), count);
        for (const auto& address : addresses) {
          // A near duplicate of the realistic vocabulary may have lost its name line.
          EXPECT_GE(address.size(), vocabulary == ListVocabulary::kUniform ? 3u : 2u);
          EXPECT_LE(address.size(), 4u);
        }
        // A count of 0 gives no lines, and front() and back() need at least one.
        if (count > 0) {
          // One blank line between two addresses, none in front or behind.
          EXPECT_EQ(static_cast<long>(lines.size()), [&] {
            // Separators plus text lines: two addresses of 3 and 4 lines must make 1 + 7 = 8. When
            // the number of addresses is right, this total leaves just one blank line for each
            // gap.
            long n = count - 1;
            for (const auto& address : addresses) n += static_cast<long>(address.size());
            return n;
          }());
          EXPECT_FALSE(lines.front().empty());
          EXPECT_FALSE(lines.back().empty());
        }
      }
    }
  }
}

TEST(ListGeneratorTest, AConstantLayoutGivesEveryAddressExactlyItsLines) {
  for (ListVocabulary vocabulary : kVocabularies) {
    for (int linesPerAddress : {1, 2, 4, 6}) {
      SCOPED_TRACE("lines " + std::to_string(linesPerAddress) + " " + NameOf(vocabulary));
      ListShape listShape = ListOf(9, 300, vocabulary);
      listShape.dupRate = 0.2;
      listShape.linesPerAddress = linesPerAddress;
      listShape.lineEnd = ListLineEnd::kCrLf;
      const std::vector<std::string> lines =
          SplitLines(MakeAddressList(listShape), listShape.lineEnd);
      // A constant layout has no separators, so addresses are found by position alone. The loop
      // steps by linesPerAddress and would run past the end if the total were not an exact
      // multiple, hence ASSERT.
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(300 * linesPerAddress));
      for (std::size_t start = 0; start < lines.size(); start += linesPerAddress) {
        EXPECT_FALSE(lines[start].empty()) << "address at line " << start;
        // The city line, joined or not, always closes the text of the address.
        const auto end = lines.begin() + static_cast<long>(start) + linesPerAddress;
        // Searches backwards from the address's last line to its first, passing over the blank
        // lines that fill it up. With one line per address, that line itself must hold the city.
        const auto lastText = std::find_if(std::make_reverse_iterator(end),
                                           std::make_reverse_iterator(lines.begin() + start),
                                           [](const std::string& l) { return !l.empty(); });
        EXPECT_NE(lastText->find(", "), std::string::npos) << lastText->c_str();
      }
    }
  }
}

// The duplicates it reports are where it says, close behind their originals, and share most
// of their words with them.
TEST(ListGeneratorTest, PlacesNearDuplicatesInsideTheWindow) {
  for (ListVocabulary vocabulary : kVocabularies) {
    SCOPED_TRACE(NameOf(vocabulary));
    ListShape listShape = ListOf(11, 3000, vocabulary);
    listShape.dupRate = 0.3;
    listShape.dupWindow = 50;
    std::vector<InjectedDuplicate> pairs;
    const auto addresses =
        BlankSeparatedAddresses(SplitLines(MakeAddressList(listShape, &pairs), listShape.lineEnd));
    // The pairs index into these addresses from 0, so a wrong total would make the lookups below
    // meaningless or out of range.
    ASSERT_EQ(addresses.size(), 3000u);
    // At a rate of 0.3 about 900 copies would be expected; more than 450 are enough here.
    EXPECT_GT(pairs.size(), 3000u * 15 / 100);
    std::size_t inWindow = 0, alike = 0, identical = 0;
    for (const InjectedDuplicate& pair : pairs) {
      ASSERT_LT(pair.original, pair.copy);
      ASSERT_LT(pair.copy, 3000);
      if (pair.copy - pair.original <= listShape.dupWindow) ++inWindow;
      const auto original = Words(addresses[pair.original]);
      const auto copy = Words(addresses[pair.copy]);
      // With 10 words in the original, 9 in the copy and 6 in common the share is 6 / 9, about
      // 0.67, and the pair counts as alike.
      if (SharedShare(original, copy) >= 0.6) ++alike;
      if (addresses[pair.original] == addresses[pair.copy]) ++identical;
    }
    EXPECT_GE(inWindow * 100, pairs.size() * 95);
    EXPECT_GE(alike * 100, pairs.size() * 95);
    EXPECT_LE(identical * 100, pairs.size() * 10) << "a duplicate is changed, not copied";

    // With a far share the same copies come later, some of them far beyond the window.
    const std::vector<InjectedDuplicate> near = pairs;
    listShape.farShare = 0.2;
    MakeAddressList(listShape, &pairs);
    std::size_t far = 0;
    // Far means more than ten windows, that is 500 addresses, behind the original; the comparison
    // adds 0 or 1.
    for (const InjectedDuplicate& pair : pairs) far += pair.copy - pair.original > 10 * 50;
    EXPECT_GE(far * 100, pairs.size() * 5);
    EXPECT_LE(far * 100, pairs.size() * 20);
    EXPECT_GE(pairs.size() * 100, near.size() * 80) << "most of the far ones still fit the list";

    // The vector still holds the pairs of the previous call, so finding it empty shows that each
    // call replaces its contents.
    listShape.dupRate = 0;
    MakeAddressList(listShape, &pairs);
    EXPECT_TRUE(pairs.empty());
  }
}

TEST(ListGeneratorTest, WritesTheSameBytesToAFileAndRefusesBadShapes) {
  // The process id keeps test runs going on at the same time from writing to one file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("kormidex-list-" + std::to_string(::getpid()) + ".asc");
  const ListShape listShape = ListOf(3, 1200);
  ASSERT_TRUE(WriteAddressList(listShape, path.string()));
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), MakeAddressList(listShape));
  std::filesystem::remove(path);

  // The file was just removed, so the folder named beneath it does not exist and opening must
  // fail.
  EXPECT_FALSE(WriteAddressList(listShape, (path / "no-such-folder" / "x").string()));
  ListShape bad = listShape;
  bad.dupRate = 1.5;
  EXPECT_FALSE(IsValidListShape(bad));
  EXPECT_TRUE(MakeAddressList(bad).empty());
  // Each bad shape starts again from the good one, so that a single field is the reason for the
  // refusal.
  bad = listShape;
  bad.count = -1;
  EXPECT_FALSE(IsValidListShape(bad));
  bad = listShape;
  bad.dupWindow = 0;
  EXPECT_FALSE(IsValidListShape(bad));
  bad = listShape;
  bad.farShare = -0.1;
  EXPECT_FALSE(IsValidListShape(bad));
}

}  // namespace
