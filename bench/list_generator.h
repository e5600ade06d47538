#pragma once

// Makes mailing lists of invented US-style addresses for the benchmarks and for tests that need
// more input than a fixture: a name, sometimes a care-of or company line, a street with a house
// number, a city with state and ZIP. Some addresses are followed, a short way behind, by a near
// duplicate of themselves (a street type abbreviated, a letter changed, two lines swapped, words
// added, a first name cut to its initial; in the realistic vocabulary also a line left out or
// written in capitals), so that a block of the list holds both.
// A seed gives the same bytes on every machine: the generator draws from its own random numbers
// and never from a library distribution. Finding the duplicates is left to the program.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class ListLineEnd { kLf, kCrLf };

// Where the words come from. kUniform: a few dozen names, streets and cities drawn with equal
// chances (31,092 distinct words in 1,000,000 addresses, most addresses alike). kRealistic:
// large pools with the frequencies of a national list (bench/realistic_addresses.h): names of
// several languages, accented ones in UTF-8, tens of thousands of streets, about 20,000 cities,
// about 30,000 ZIP codes, house numbers up to 99999.
enum class ListVocabulary { kUniform, kRealistic };

struct ListShape {
  std::uint64_t seed = 1;
  long count = 1000;
  // 0: addresses separated by one blank line. N > 0: every address takes exactly N lines, padded
  // with blank lines, its surplus lines joined into the last one with ", ".
  int linesPerAddress = 0;
  ListLineEnd lineEnd = ListLineEnd::kLf;
  // The chance, 0 to 1, that a newly made address gets a near duplicate later in the list.
  double dupRate = 0.05;
  // The duplicate comes 1 to dupWindow addresses behind its original (a little later only when
  // several fall due at the same place).
  int dupWindow = 200;
  // The share, 0 to 1, of the duplicates that come far behind instead: beyond the window, up to
  // the length of the list further (those that would fall past the end are not made).
  double farShare = 0;
  ListVocabulary vocabulary = ListVocabulary::kUniform;
};

// An injected near duplicate: the 0-based numbers of the original and of its copy in the list.
struct InjectedDuplicate {
  long original;
  long copy;
};

// False for a listShape that makes no list: a negative count or line count, a window below 1 or a
// rate or share outside 0 to 1.
bool IsValidListShape(const ListShape& listShape);

// Hands the list's bytes to sink, in order and in pieces. Fills duplicates, when given, with
// every pair it placed. False, with nothing handed out, for an invalid listShape.
bool GenerateAddressList(const ListShape& listShape,
                         const std::function<void(std::string_view bytes)>& sink,
                         std::vector<InjectedDuplicate>* duplicates = nullptr);

// The whole list as one string; empty for an invalid listShape.
std::string MakeAddressList(const ListShape& listShape,
                            std::vector<InjectedDuplicate>* duplicates = nullptr);

// Writes the list to the file at path, replacing it. False for an invalid listShape or when the
// file cannot be written completely.
bool WriteAddressList(const ListShape& listShape, const std::string& path,
                      std::vector<InjectedDuplicate>* duplicates = nullptr);
