/*
 * Draws invented addresses field by field and turns a copy of one into a near duplicate. Making
 * fills the name, then a company or care-of line, then street and city, with words from the pools
 * of TheRealisticVocabulary(); distorting edits the fields and layout flags of an address received
 * by value. Both halves draw from the caller's ListRandom, so adding or removing a draw shifts
 * what comes after it. The helpers read two signs in the address: a nonzero poBox means there is
 * no street, and an empty string means an absent part.
 */
#include "bench/realistic_addresses.h"

#include <string>
#include <vector>

#include "bench/realistic_vocabulary.h"
#include "bench/weighted_pool.h"

namespace {

const Spelling kStreetKinds[] = {{"Street", "St."},  {"Avenue", "Ave."},  {"Road", "Rd."},
                                 {"Drive", "Dr."},   {"Lane", "Ln."},     {"Court", "Ct."},
                                 {"Way", "Wy."},     {"Place", "Pl."},    {"Boulevard", "Blvd."},
                                 {"Circle", "Cir."}, {"Terrace", "Ter."}, {"Parkway", "Pkwy."},
                                 {"Trail", "Trl."},  {"Highway", "Hwy."}, {"Square", "Sq."},
                                 {"Alley", "Aly."}};
// Parallel to kStreetKinds, in the same order, so the two must change together. The weights add up
// to 100 and read as percentages: Street 20, Alley 1.
const std::vector<std::uint32_t> kStreetKindWeights = {20, 14, 12, 12, 9, 7, 6, 5,
                                                       4,  3,  2,  2,  1, 1, 1, 1};
const Spelling kDirections[] = {{"North", "N."}, {"South", "S."}, {"East", "E."}, {"West", "W."}};
const char* const kTitles[] = {"Mr.", "Ms.", "Mrs.", "Dr.", "Prof."};
const char* const kSuffixes[] = {"Jr.", "Sr.", "II", "III"};
const char* const kCompanyKinds[] = {"Inc.",        "LLC",        "Ltd.",      "Co.",
                                     "Corp.",       "GmbH",       "S.A.",      "S.r.l.",
                                     "AB",          "Group",      "Holdings",  "Industries",
                                     "Consulting",  "Services",   "Logistics", "Bakery",
                                     "Dental Care", "Law Office", "Insurance", "Auto Repair",
                                     "Realty",      "Farms",      "Printing",  "& Sons"};
// Repeats raise a kind's share: Apt fills four of the eight places, Unit two.
const char* const kUnitKinds[] = {"Apt", "Apt", "Apt", "Unit", "Suite", "#", "Apt", "Unit"};

const WeightedPool& SurnamesOf(std::size_t language) {
  return TheRealisticVocabulary().surnames[language];
}

std::size_t DrawLanguage(ListRandom& random) {
  return DrawWeighted(random, TheRealisticVocabulary().languageShares);
}

// Mostly three or four digits, now and then one, two or five.
int HouseNumber(ListRandom& random) {
  static const std::vector<std::uint32_t> kDigitWeights = {9, 20, 33, 29, 9};
  const std::size_t digits = DrawWeighted(random, kDigitWeights) + 1;
  // low becomes the smallest number with that many digits. Three digits give 100, high is then
  // 999, and the draw is among 900 values.
  std::uint32_t low = 1;
  for (std::size_t d = 1; d < digits; ++d) low *= 10;
  const std::uint32_t high = low * 10 - 1;
  const std::uint32_t start = digits == 1 ? 1 : low;
  return static_cast<int>(start + random.Below(high - start + 1));
}

std::string Unit(ListRandom& random) {
  const std::string kind = random.Pick(kUnitKinds);
  std::uint32_t number = 1 + random.Below(random.Percent(75) ? 40 : 2400);
  // A suite replaces the number drawn above with one from 100 to 2999; the first draw is spent all
  // the same.
  if (kind == "Suite") number = 100 + random.Below(2900);
  std::string unit =
      kind == "#" ? "#" + std::to_string(number) : kind + " " + std::to_string(number);
  if (kind == "Apt" && random.Percent(15)) unit += static_cast<char>('A' + random.Below(8));
  return unit;
}

std::string Company(ListRandom& random) {
  const RealisticVocabulary& v = TheRealisticVocabulary();
  const std::string kind = random.Pick(kCompanyKinds);
  if (random.Percent(35)) return SurnamesOf(DrawLanguage(random)).Draw(random) + " " + kind;
  return v.brands.Draw(random) + " " + kind;
}

void SetName(ListAddress& a, ListRandom& random) {
  const RealisticVocabulary& v = TheRealisticVocabulary();
  const std::size_t language = DrawLanguage(random);
  // Some have a first name of another language, mostly an English one.
  const std::size_t givenLanguage = random.Percent(15) ? 0 : language;
  if (random.Percent(8)) a.title = random.Pick(kTitles);
  a.first = v.givenNames[givenLanguage].Draw(random);
  if (random.Percent(40)) a.middle = {static_cast<char>('A' + random.Below(26)), '.'};
  a.last = SurnamesOf(language).Draw(random);
  if (random.Percent(6)) a.last += "-" + SurnamesOf(language).Draw(random);
  if (random.Percent(2)) a.suffix = random.Pick(kSuffixes);
}

void SetStreet(ListAddress& a, ListRandom& random) {
  const RealisticVocabulary& v = TheRealisticVocabulary();
  if (random.Percent(2)) {
    // Box numbers start at 1 because zero stands for no box. The early return leaves the street
    // fields and the unit unset, and the edits below allow for that.
    a.poBox = 1 + static_cast<int>(random.Below(random.Percent(70) ? 999 : 29999));
    a.poBoxDotted = random.Percent(20);
    return;
  }
  a.houseNumber = HouseNumber(random);
  // Points into a constant table that lives as long as the program, so copies of the address can
  // share the pointer. Null means no direction.
  if (random.Percent(8)) a.direction = &kDirections[random.Below(4)];
  a.directionShort = random.Percent(60);
  a.streetName = v.streets.Draw(random);
  a.streetType = &kStreetKinds[DrawWeighted(random, kStreetKindWeights)];
  a.typeShort = random.Percent(45);
  if (random.Percent(18)) a.unit = Unit(random);
}

// Pads with zeros on the left, 7 becoming "0007". The number must not exceed 9999, or the unsigned
// subtraction would wrap round.
std::string FourDigits(std::uint32_t number) {
  std::string digits = std::to_string(number);
  return std::string(4 - digits.size(), '0') + digits;
}

void SetCity(ListAddress& a, ListRandom& random) {
  const RealisticVocabulary& v = TheRealisticVocabulary();
  const std::size_t rank = v.cities.DrawRank(random);
  // One rank finds the name, the state and the ZIP range, which keeps the three consistent.
  const RealisticCity& city = v.cityData[rank];
  a.city = v.cities[rank];
  a.state = v.states[city.state];
  a.zip = ZipOf(city, random.Below(city.zipCount));
  // Most lists that are mailed carry the ZIP+4 code that the post office assigns.
  if (random.Percent(95)) a.zip += "-" + FourDigits(1 + random.Below(9999));
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A slip of the keyboard on one ASCII letter of the field: changed, doubled, dropped, or
// swapped with the next letter.
void Slip(std::string& field, ListRandom& random) {
  // Only positions of ASCII letters are collected, so an edit can't split the bytes of an accented
  // letter in UTF-8.
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (IsAsciiLetter(field[i])) letters.push_back(i);
  }
  // With fewer than two letters the field stays as it is, so dropping one can't empty a name.
  if (letters.size() < 2) return;
  const std::size_t at = letters[random.Below(static_cast<std::uint32_t>(letters.size()))];
  const bool upper = field[at] >= 'A' && field[at] <= 'Z';
  switch (random.Below(4)) {
    case 0: field[at] = static_cast<char>((upper ? 'A' : 'a') + random.Below(26)); break;
    case 1: field.insert(at, 1, field[at]); break;
    case 2: field.erase(at, 1); break;
    default:
      // A capital is not swapped, which would put it inside the word; it is dropped instead, as is
      // a letter with no ASCII letter after it. "Smith" picked at the m gives "Simth".
      if (at + 1 < field.size() && IsAsciiLetter(field[at + 1]) && !upper) {
        std::swap(field[at], field[at + 1]);
      } else {
        field.erase(at, 1);
      }
      break;
  }
}

void SlipInAField(ListAddress& a, ListRandom& random) {
  std::string* const fields[] = {&a.last, &a.last,      &a.first,     &a.streetName,
                                 &a.city, &a.extraLine, &a.streetName};
  // Surname and street name are listed twice and so come up more often. An empty choice, such as
  // the street name of a box address, passes the slip to the surname.
  std::string& field = *fields[random.Below(std::size(fields))];
  if (field.empty()) Slip(a.last, random);
  else Slip(field, random);
}

void SlipInTheNumber(ListAddress& a, ListRandom& random) {
  // A reference, so the result lands in whichever number the address uses. The new digit is 1 to 9
  // and a swap keeps the digits, so a positive number can't become 0 and a box address stays one.
  // A zero swapped to the front disappears: 105 may become "015", which is read as 15.
  int& number = a.poBox ? a.poBox : a.houseNumber;
  std::string digits = std::to_string(number);
  const std::size_t at = random.Below(static_cast<std::uint32_t>(digits.size()));
  if (digits.size() > 1 && at + 1 < digits.size() && random.Percent(50)) {
    std::swap(digits[at], digits[at + 1]);
  } else {
    digits[at] = static_cast<char>('1' + random.Below(9));
  }
  number = std::stoi(digits);
}

// A name's first letter and a full stop; the letter keeps all its bytes where UTF-8 writes it
// in more than one, so that the list stays UTF-8.
std::string Initial(const std::string& name) {
  // Bytes of the form 10xxxxxx continue a UTF-8 letter, so end moves past them: É takes two bytes,
  // and "Élodie" becomes "É.".
  std::size_t end = 1;
  while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
  return name.substr(0, end) + ".";
}

// The flags are toggled, so a second edit of the same kind restores the first form. A shortened
// first name is not restored, since its letters are gone.
void ShortenOrSpellOut(ListAddress& a, ListRandom& random) {
  if (a.poBox) a.poBoxDotted = !a.poBoxDotted;
  else if (a.direction && random.Percent(40)) a.directionShort = !a.directionShort;
  else if (random.Percent(25) && a.first.size() > 2) a.first = Initial(a.first);
  else a.typeShort = !a.typeShort;
}

// The care-of or company line, else the apartment; the name line only seldom: an address of
// a street and a city alone shares half its words with most of its neighbours.
void LeaveOutALine(ListAddress& a, ListRandom& random) {
  // The extra line and the name are hidden by a flag and keep their text, while the other parts
  // are cleared. A repeated edit on an address with an extra line therefore changes nothing more.
  if (!a.extraLine.empty()) a.extraLeftOut = true;
  else if (!a.unit.empty()) a.unit.clear();
  else if (random.Percent(5)) a.nameLeftOut = true;
  else if (!a.middle.empty()) a.middle.clear();
  else a.title.clear();
}

// Takes the first part that is still absent and whose roll succeeds, and ends with a suffix, which
// may replace an earlier one. A box address gets no unit.
void AddWords(ListAddress& a, ListRandom& random) {
  if (!a.poBox && a.unit.empty() && random.Percent(40)) a.unit = Unit(random);
  else if (a.middle.empty() && random.Percent(50))
    a.middle = {static_cast<char>('A' + random.Below(26)), '.'};
  else if (a.title.empty()) a.title = random.Pick(kTitles);
  else a.suffix = random.Pick(kSuffixes);
}

}  // namespace

ListAddress MakeRealisticAddress(ListRandom& random) {
  ListAddress a;
  SetName(a, random);
  if (random.Percent(7)) a.extraLine = Company(random);
  else if (random.Percent(3))
    a.extraLine = "c/o " + TheRealisticVocabulary().givenNames[0].Draw(random) + " " +
                  SurnamesOf(DrawLanguage(random)).Draw(random);
  SetStreet(a, random);
  SetCity(a, random);
  return a;
}

ListAddress DistortRealistically(ListAddress a, ListRandom& random) {
  // Weights of the cases below, in case order with default last. They add up to 100, so a slip in
  // a field makes up a quarter of the edits.
  static const std::vector<std::uint32_t> kEditWeights = {25, 10, 22, 12, 12, 8, 11};
  const std::uint32_t roll = random.Below(100);
  // Rolls 0 to 64 give one edit, 65 to 94 two and 95 to 99 three: 65, 30 and 5 percent. Later
  // edits work on the result of earlier ones, so two name swaps cancel out.
  const int edits = roll < 65 ? 1 : roll < 95 ? 2 : 3;
  for (int e = 0; e < edits; ++e) {
    switch (DrawWeighted(random, kEditWeights)) {
      case 0: SlipInAField(a, random); break;
      case 1: SlipInTheNumber(a, random); break;
      case 2: ShortenOrSpellOut(a, random); break;
      case 3: a.capitalLine = static_cast<int>(random.Below(3)); break;
      case 4: LeaveOutALine(a, random); break;
      case 5: a.nameSwapped = !a.nameSwapped; break;
      default: AddWords(a, random); break;
    }
  }
  return a;
}
