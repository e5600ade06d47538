/*
 * Builds made-up US addresses from fixed word tables and makes near duplicates of them.
 * MakeUniformAddress fills a fresh ListAddress field by field, and DistortUniformly passes its own
 * copy of one through one or two of the small change functions. The ListRandom passed in is the
 * one source of chance, so the number and order of draws decide the output: an extra draw shifts
 * what follows it for the same seed. The Common functions hand out copies of three of the tables
 * in table order.
 */
#include "bench/uniform_addresses.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct City {
  const char* name;
  const char* state;
  int zipBase;
};

const char* const kFirstNames[] = {
    "James",   "Mary",      "John",    "Patricia", "Robert",   "Jennifer", "Michael", "Linda",
    "William", "Elizabeth", "David",   "Barbara",  "Richard",  "Susan",    "Joseph",  "Jessica",
    "Thomas",  "Sarah",     "Charles", "Karen",    "Daniel",   "Nancy",    "Matthew", "Lisa",
    "Anthony", "Margaret",  "Mark",    "Sandra",   "Donald",   "Ashley",   "Steven",  "Dorothy",
    "Paul",    "Kimberly",  "Andrew",  "Emily",    "Joshua",   "Donna",    "Kenneth", "Michelle",
    "Kevin",   "Carol",     "Brian",   "Amanda",   "George",   "Melissa",  "Edward",  "Deborah",
    "Ronald",  "Stephanie", "Timothy", "Rebecca",  "Jason",    "Laura",    "Jeffrey", "Sharon",
    "Ryan",    "Cynthia",   "Gary",    "Kathleen", "Nicholas", "Helen",    "Eric",    "Amy"};

const char* const kLastNames[] = {
    "Smith",    "Johnson",   "Williams",   "Brown",     "Jones",    "Garcia",   "Miller",
    "Davis",    "Rodriguez", "Martinez",   "Hernandez", "Lopez",    "Gonzalez", "Wilson",
    "Anderson", "Thomas",    "Taylor",     "Moore",     "Jackson",  "Martin",   "Lee",
    "Perez",    "Thompson",  "White",      "Harris",    "Sanchez",  "Clark",    "Ramirez",
    "Lewis",    "Robinson",  "Walker",     "Young",     "Allen",    "King",     "Wright",
    "Scott",    "Torres",    "Nguyen",     "Hill",      "Flores",   "Green",    "Adams",
    "Nelson",   "Baker",     "Hall",       "Rivera",    "Campbell", "Mitchell", "Carter",
    "Roberts",  "Gomez",     "Phillips",   "Evans",     "Turner",   "Diaz",     "Parker",
    "Cruz",     "Edwards",   "Collins",    "Reyes",     "Stewart",  "Morris",   "Morales",
    "Murphy",   "Cook",      "Rogers",     "Gutierrez", "Ortiz",    "Morgan",   "Cooper",
    "Peterson", "Bailey",    "Reed",       "Kelly",     "Howard",   "Ramos",    "Kim",
    "Cox",      "Ward",      "Richardson", "O'Brien",   "McCarthy"};

const char* const kStreetNames[] = {
    "Maple",    "Oak",      "Pine",     "Cedar",  "Elm",    "Washington", "Lake",      "Hill",
    "Park",     "Main",     "Church",   "Walnut", "Sunset", "Highland",   "Jefferson", "Lincoln",
    "Madison",  "Franklin", "Chestnut", "Willow", "Spring", "Ridge",      "Meadow",    "Forest",
    "River",    "Jackson",  "Cherry",   "Adams",  "Mill",   "Locust",     "Hickory",   "Dogwood",
    "Magnolia", "Sycamore", "Birch",    "Laurel", "Valley", "Center",     "Prospect",  "Railroad",
    "Market",   "Union",    "Broad",    "Water",  "Grove",  "Orchard",    "Harbor",    "Summit",
    "Fairview", "Woodland", "Green",    "Holly",  "Poplar", "Aspen"};

// Addresses point at entries of this table and of kDirections instead of copying them, so both
// need static lifetime: a copied or distorted address keeps using the same entry.
const Spelling kStreetTypes[] = {{"Street", "St."},     {"Avenue", "Ave"},  {"Road", "Rd."},
                                 {"Boulevard", "Blvd"}, {"Drive", "Dr."},   {"Lane", "Ln"},
                                 {"Court", "Ct."},      {"Place", "Pl."},   {"Parkway", "Pkwy"},
                                 {"Terrace", "Ter."},   {"Circle", "Cir."}, {"Way", "Wy"}};

const Spelling kDirections[] = {{"North", "N."}, {"South", "S."}, {"East", "E."}, {"West", "W."}};

// ZIP codes that begin with 0 are written without it, because a leading zero makes a C++ literal
// octal: 03301 would be 1729. Zip puts the zero back.
const City kCities[] = {
    {"Springfield", "IL", 62701}, {"Columbus", "OH", 43201},    {"Austin", "TX", 78701},
    {"Portland", "OR", 97201},    {"Madison", "WI", 53703},     {"Albany", "NY", 12201},
    {"Richmond", "VA", 23219},    {"Denver", "CO", 80202},      {"Boise", "ID", 83702},
    {"Tucson", "AZ", 85701},      {"Savannah", "GA", 31401},    {"Lansing", "MI", 48906},
    {"Omaha", "NE", 68102},       {"Raleigh", "NC", 27601},     {"Fresno", "CA", 93701},
    {"Spokane", "WA", 99201},     {"Tulsa", "OK", 74103},       {"Wichita", "KS", 67202},
    {"Dayton", "OH", 45402},      {"Reno", "NV", 89501},        {"Trenton", "NJ", 8608},
    {"Hartford", "CT", 6103},     {"Burlington", "VT", 5401},   {"Concord", "NH", 3301},
    {"Providence", "RI", 2903},   {"Worcester", "MA", 1608},    {"Augusta", "ME", 4330},
    {"Knoxville", "TN", 37902},   {"Mobile", "AL", 36602},      {"Jackson", "MS", 39201},
    {"Little Rock", "AR", 72201}, {"Baton Rouge", "LA", 70801}, {"Des Moines", "IA", 50309},
    {"Fargo", "ND", 58102},       {"Sioux Falls", "SD", 57104}, {"Billings", "MT", 59101},
    {"Cheyenne", "WY", 82001},    {"Santa Fe", "NM", 87501},    {"Salt Lake City", "UT", 84101},
    {"Anchorage", "AK", 99501},   {"Honolulu", "HI", 96813},    {"Orlando", "FL", 32801},
    {"Charleston", "SC", 29401},  {"Lexington", "KY", 40507},   {"Pittsburgh", "PA", 15222},
    {"Baltimore", "MD", 21202},   {"Wilmington", "DE", 19801},  {"Duluth", "MN", 55802}};

const char* const kTitles[] = {"Mr.", "Ms.", "Mrs.", "Dr."};
const char* const kSuffixes[] = {"Jr.", "Sr.", "III"};
const char* const kCompanyKinds[] = {"Supply Co.",   "& Sons",           "Associates", "Hardware",
                                     "Dental Group", "Insurance Agency", "Farms",      "Printing"};

// Pads to five digits, so 2903 with offset 12 gives "02915". The remainder keeps the number within
// five digits, which fit the buffer with their terminator.
std::string Zip(int base, std::uint32_t offset) {
  char text[8];
  std::snprintf(text, sizeof text, "%05d", static_cast<int>((base + offset) % 100000));
  return text;
}

// Flips one flag and leaves the words themselves alone, so a second call can restore the first
// spelling. A PO box has no street type to shorten, so its dots change instead; with a direction
// present, the direction and the street type each get half the calls.
void AbbreviateOrSpellOut(ListAddress& a, ListRandom& random) {
  if (a.poBox) a.poBoxDotted = !a.poBoxDotted;
  else if (a.direction && random.Percent(50)) a.directionShort = !a.directionShort;
  else a.typeShort = !a.typeShort;
}

// Changes one letter of a name, a street or a city into another letter of the same case.
void MakeTypo(ListAddress& a, ListRandom& random) {
  // The city stands twice for a PO box, which has no street name, so it is chosen half the time
  // there and a quarter of the time otherwise.
  std::string* const fields[] = {&a.last, &a.first, a.poBox ? &a.city : &a.streetName, &a.city};
  std::string& field = *fields[random.Below(std::size(fields))];
  // Only letters are candidates: the apostrophe of O'Brien, the spaces of Salt Lake City and the
  // dot of an initial stay as they are.
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (std::isalpha(static_cast<unsigned char>(field[i]))) letters.push_back(i);
  }
  if (letters.empty()) return;
  char& c = field[letters[random.Below(static_cast<std::uint32_t>(letters.size()))]];
  const char base = std::isupper(static_cast<unsigned char>(c)) ? 'A' : 'a';
  // Draws from 25 letters and steps over the present one, so the result always differs from it.
  // For 'e', a draw of 3 gives 'd', 4 gives 'f' and 24 gives 'z'.
  char other = static_cast<char>(base + random.Below(25));
  if (other >= c) ++other;
  c = other;
}

// Looks for a free place in the order unit, extra line, suffix, so words already there are kept;
// once the extra line and the suffix are taken, the title is replaced. A free unit is passed over
// for PO boxes and in 40 of 100 other cases.
void AddWords(ListAddress& a, ListRandom& random) {
  if (!a.poBox && a.unit.empty() && random.Percent(60)) {
    a.unit = "Apt " + std::to_string(1 + random.Below(40));
  } else if (a.extraLine.empty()) {
    a.extraLine = std::string("c/o ") + random.Pick(kFirstNames) + " " + a.last;
  } else if (a.suffix.empty()) {
    a.suffix = random.Pick(kSuffixes);
  } else {
    a.title = random.Pick(kTitles);
  }
}

void UseInitials(ListAddress& a, ListRandom& random) {
  // An initial such as "J." has two characters, so the size test keeps it from being shortened
  // again. The remaining calls add a middle initial or, when there is one, drop it.
  if (a.first.size() > 2 && random.Percent(70)) a.first = {a.first[0], '.'};
  else if (a.middle.empty()) a.middle = {static_cast<char>('A' + random.Below(26)), '.'};
  else a.middle.clear();
}

}  // namespace

ListAddress MakeUniformAddress(ListRandom& random) {
  ListAddress a;
  if (random.Percent(10)) a.title = random.Pick(kTitles);
  a.first = random.Pick(kFirstNames);
  if (random.Percent(25)) a.middle = {static_cast<char>('A' + random.Below(26)), '.'};
  a.last = random.Pick(kLastNames);
  if (random.Percent(3)) a.suffix = random.Pick(kSuffixes);
  if (random.Percent(8)) {
    a.extraLine = std::string(random.Pick(kLastNames)) + " " + random.Pick(kCompanyKinds);
  } else if (random.Percent(4)) {
    a.extraLine = std::string("c/o ") + random.Pick(kFirstNames) + " " + random.Pick(kLastNames);
  }
  if (random.Percent(5)) {
    // Starts at 1 because poBox is also tested as a truth value, where 0 means a street address.
    a.poBox = 1 + static_cast<int>(random.Below(9999));
  } else {
    a.houseNumber = 1 + static_cast<int>(random.Below(9999));
    // The 4 is the length of kDirections and has to follow it when entries change.
    if (random.Percent(15)) a.direction = &kDirections[random.Below(4)];
    a.directionShort = random.Percent(50);
    a.streetName = random.Pick(kStreetNames);
    a.streetType = &kStreetTypes[random.Below(std::size(kStreetTypes))];
    a.typeShort = random.Percent(40);
    if (random.Percent(12)) a.unit = "Apt " + std::to_string(1 + random.Below(40));
  }
  // Name, state and ZIP base come from one row, so they agree; the offset of 0 to 89 then varies
  // the code within the city.
  const City& city = random.Pick(kCities);
  a.city = city.name;
  a.state = city.state;
  a.zip = Zip(city.zipBase, random.Below(90));
  return a;
}

ListAddress DistortUniformly(ListAddress a, ListRandom& random) {
  // Thirty in a hundred copies get two changes. Each draws its kind anew, and the second works on
  // the result of the first, so a typo can land in an initial just made.
  const int changes = random.Percent(30) ? 2 : 1;
  for (int i = 0; i < changes; ++i) {
    switch (random.Below(5)) {
      case 0: AbbreviateOrSpellOut(a, random); break;
      case 1: MakeTypo(a, random); break;
      case 2: a.nameSwapped = !a.nameSwapped; break;
      case 3: AddWords(a, random); break;
      default: UseInitials(a, random); break;
    }
  }
  return a;
}

std::vector<std::string> CommonFirstNames() {
  return {std::begin(kFirstNames), std::end(kFirstNames)};
}
std::vector<std::string> CommonLastNames() {
  return {std::begin(kLastNames), std::end(kLastNames)};
}
std::vector<std::string> CommonStreetNames() {
  return {std::begin(kStreetNames), std::end(kStreetNames)};
}
