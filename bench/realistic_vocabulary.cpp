/*
 * Builds the word pools on first use and hands out the same object from then on. Make() fills
 * surnames and first names language by language, while streets, cities and brands mix the
 * languages through MixedNames. Position carries meaning: index 0 of the language lists is
 * English, and a city's rank finds both its name and its ZIP range. The seeds are constants here,
 * so the pools don't depend on a caller's random source. ZipOf must keep the state numbering that
 * MakeCities uses.
 */
#include "bench/realistic_vocabulary.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <unordered_set>
#include <utility>

#include "bench/name_synthesis.h"
#include "bench/uniform_addresses.h"

namespace {

constexpr std::size_t kSurnames = 320000;
constexpr std::size_t kGivenNames = 20000;
constexpr std::size_t kStreets = 45000;
constexpr std::size_t kCities = 20000;
constexpr std::size_t kBrands = 25000;
constexpr std::uint32_t kZipCodes = 30000;
constexpr std::uint32_t kCityOffset = 60;  // the largest cities are not too far ahead
// Fifty states take 99,500 numbers from 1000 on. The last state starts at 98510 and runs to
// 100499, which ZipOf wraps to 00499, still below the first state's 01000.
constexpr std::uint32_t kZipsPerState = 1990;

// The states by the size of their population, the largest first.
const char* const kStates[] = {"CA", "TX", "FL", "NY", "PA", "IL", "OH", "GA", "NC", "MI",
                               "NJ", "VA", "WA", "AZ", "MA", "TN", "IN", "MD", "MO", "WI",
                               "CO", "MN", "SC", "AL", "LA", "KY", "OR", "OK", "CT", "UT",
                               "IA", "NV", "AR", "MS", "KS", "NM", "NE", "ID", "WV", "HI",
                               "NH", "ME", "MT", "RI", "DE", "SD", "ND", "AK", "VT", "WY"};

const char* const kCityPrefixes[] = {"New",  "Port",  "Lake",  "Fort", "Mount", "East",
                                     "West", "North", "South", "San",  "Glen",  "Little"};

// A pool of `count` names of that kind, the languages taking their shares, behind `head`.
std::vector<std::string> MixedNames(NameKind kind, std::size_t count, std::uint64_t seed,
                                    std::vector<std::string> head,
                                    std::unordered_set<std::string>& taken) {
  // The head keeps the first ranks and is returned whole even if it is longer than count. Its
  // names must be in taken before the synthesis below receives that set.
  std::vector<std::string> names = std::move(head);
  for (const std::string& name : names) taken.insert(name);
  std::vector<std::vector<std::string>> byLanguage;
  std::uint64_t languageSeed = seed;
  std::vector<std::uint32_t> shares;
  for (const NameLanguage& language : NameLanguages()) {
    // The places of a US list are mostly named in English.
    const bool english = shares.empty();
    // shares is empty only at the first language, which is the English one.
    shares.push_back(kind == NameKind::kPlace && english ? language.share * 4 : language.share);
  }
  const std::uint32_t sum = std::accumulate(shares.begin(), shares.end(), 0u);
  for (std::size_t k = 0; k < shares.size(); ++k) {
    // The division rounds down, so the added one keeps the sum of the requests above count: 10
    // names over three equal shares ask for 4 each, 12 in all.
    byLanguage.push_back(SynthesiseNames(NameLanguages()[k], kind, count * shares[k] / sum + 1,
                                         ++languageSeed, taken));
  }
  // Interleaved, so that every language has names at every rank.
  ListRandom random(seed);
  // For each language, the index of its first name not yet used.
  std::vector<std::size_t> next(byLanguage.size(), 0);
  while (names.size() < count) {
    const std::size_t k = DrawWeighted(random, shares);
    if (next[k] < byLanguage[k].size()) {
      names.push_back(byLanguage[k][next[k]++]);
    } else {
      // A language that has run out is drawn no more. When no share is left the loop must stop, as
      // there is nothing to draw from, and the pool may then be shorter than count.
      shares[k] = 0;
      bool any = false;
      for (std::uint32_t share : shares) any = any || share > 0;
      if (!any) break;
    }
  }
  return names;
}

std::vector<std::string> Ordinals(int last) {
  std::vector<std::string> ordinals;
  for (int n = 1; n <= last; ++n) {
    const int tens = n % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th", and so do 111 to 113, because the last two digits are tested.
    if (tens < 11 || tens > 13)
      suffix = n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    ordinals.push_back(std::to_string(n) + suffix);
  }
  return ordinals;
}

WeightedPool StreetPool() {
  std::unordered_set<std::string> taken;
  std::vector<std::string> head = CommonStreetNames();
  // The ordinals 1st to 60th follow the common names at the front, and count towards this half of
  // the streets.
  for (std::string& ordinal : Ordinals(60)) head.push_back(std::move(ordinal));
  std::vector<std::string> streets = MixedNames(NameKind::kPlace, kStreets / 2, 301, head, taken);
  // Half of them are named for people.
  std::vector<std::string> people = MixedNames(NameKind::kSurname, kStreets / 2, 302, {}, taken);
  std::vector<std::string> mixed;
  // Places and people alternate, so entry k of the first list lands at rank 2k while both last.
  // The longer list then fills the rest.
  for (std::size_t k = 0; k < std::max(streets.size(), people.size()); ++k) {
    if (k < streets.size()) mixed.push_back(streets[k]);
    if (k < people.size()) mixed.push_back(people[k]);
  }
  return WeightedPool(std::move(mixed), 40);
}

// The cities, each in a state, the larger holding more ZIP codes, about kZipCodes in all.
void MakeCities(RealisticVocabulary& vocabulary) {
  std::unordered_set<std::string> taken;
  std::vector<std::string> names = MixedNames(NameKind::kPlace, kCities, 401, {}, taken);
  ListRandom random(402);
  for (std::string& name : names) {
    if (random.Percent(3)) name = std::string(random.Pick(kCityPrefixes)) + " " + name;
  }
  // The weight of rank r is 1 / (r + offset), over the sum of all of them.
  double total = 0;
  for (std::size_t r = 0; r < names.size(); ++r)
    total += 1.0 / static_cast<double>(r + kCityOffset);
  std::vector<std::uint32_t> stateWeights;
  for (std::size_t s = 0; s < std::size(kStates); ++s) {
    // Falls with the position in kStates: 333 for the first state, 250 for the second, 19 for the
    // last. Reordering that table moves the cities.
    stateWeights.push_back(static_cast<std::uint32_t>(1000 / (s + 3)));
  }
  std::vector<std::uint32_t> nextZip(std::size(kStates), 0);
  for (std::size_t r = 0; r < names.size(); ++r) {
    RealisticCity city;
    city.state = static_cast<std::uint8_t>(DrawWeighted(random, stateWeights));
    const double share = 1.0 / (static_cast<double>(r + kCityOffset) * total);
    // With 20,000 cities total is about 5.82, so rank 0 gets 85 codes. Far down the list the
    // product truncates to 0, and the minimum of one keeps a code for ZipOf to give.
    city.zipCount = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(kZipCodes * share));
    // Cities of a state take consecutive ranges. Once the state's 1990 numbers are used up the
    // count starts over, and later cities share codes with earlier ones.
    city.firstZip = 1000 + city.state * kZipsPerState + nextZip[city.state] % kZipsPerState;
    nextZip[city.state] += city.zipCount;
    vocabulary.cityData.push_back(city);
  }
  // The offset must be the one used for the ZIP counts above, so that a city's codes match its
  // share of the list.
  vocabulary.cities = WeightedPool(std::move(names), kCityOffset);
}

RealisticVocabulary Make() {
  RealisticVocabulary vocabulary;
  std::uint64_t seed = 100;
  for (const NameLanguage& language : NameLanguages()) {
    vocabulary.languageShares.push_back(language.share);
    // Must be read before this language's pool is added below, since an empty list marks the first
    // language.
    const bool english = vocabulary.surnames.empty();
    std::unordered_set<std::string> surnamesTaken, givenTaken;
    std::vector<std::string> surnames = english ? CommonLastNames() : std::vector<std::string>{};
    for (const std::string& name : surnames) surnamesTaken.insert(name);
    // Shares are in thousandths, so a share of 250 asks for 80,000 surnames. The common English
    // names come on top of that, ahead of the invented ones.
    for (std::string& name :
         SynthesiseNames(language, NameKind::kSurname, kSurnames * language.share / 1000, ++seed,
                         surnamesTaken)) {
      surnames.push_back(std::move(name));
    }
    std::vector<std::string> given = english ? CommonFirstNames() : std::vector<std::string>{};
    for (const std::string& name : given) givenTaken.insert(name);
    for (std::string& name : SynthesiseNames(
             language, NameKind::kGiven, kGivenNames * language.share / 1000, ++seed, givenTaken)) {
      given.push_back(std::move(name));
    }
    vocabulary.surnames.emplace_back(std::move(surnames), 8);
    vocabulary.givenNames.emplace_back(std::move(given), 4);
  }
  vocabulary.streets = StreetPool();
  MakeCities(vocabulary);
  // Same order as kStates, because RealisticCity::state is an index into it.
  vocabulary.states.assign(std::begin(kStates), std::end(kStates));
  std::unordered_set<std::string> brandsTaken;
  vocabulary.brands = WeightedPool(MixedNames(NameKind::kPlace, kBrands, 501, {}, brandsTaken), 20);
  return vocabulary;
}

}  // namespace

const RealisticVocabulary& TheRealisticVocabulary() {
  // A local static is initialised once, even if several threads arrive together, and references to
  // it stay valid until the program ends.
  static const RealisticVocabulary vocabulary = Make();
  return vocabulary;
}

std::string ZipOf(const RealisticCity& city, std::uint32_t k) {
  const std::uint32_t stateStart = 1000 + city.state * kZipsPerState;
  // Counts within the state's own range, so a city near its end goes on at the start: in state 0,
  // firstZip 2988 and k = 3 give (1988 + 3) % 1990 = 1, the code "01001".
  const std::uint32_t code = stateStart + (city.firstZip - stateStart + k) % kZipsPerState;
  char text[8];
  std::snprintf(text, sizeof text, "%05u", code % 100000);
  return text;
}
