/*
 * Draws invented addresses from a seeded generator and places altered copies of some of them
 * further down the list. In GenerateAddressList, MakeAddress builds an Address, Distort alters a
 * copy, a queue holds that copy until its place comes, and Lines and Format turn either one into
 * bytes for the sink. MakeAddressList and WriteAddressList supply a string or a file as the sink.
 * One Random object serves a whole list, so the order and number of draws and the order of the
 * table entries shape the output: changing them changes the lists that existing seeds give.
 */
#include "bench/list_generator.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <memory>
#include <queue>
#include <utility>

namespace {

// splitmix64: small, fast and defined by its arithmetic alone, so every machine draws the same.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // Unsigned arithmetic wraps at 64 bits by definition, which the multiplications rely on.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 to n - 1, n at least 1.
  std::uint32_t Below(std::uint32_t n) {
    // Scales the upper 32 bits of a draw to the range instead of taking a remainder: a draw of
    // half of 2^32 with n = 26 gives 13. The product of two 32-bit numbers fits in 64 bits. With n
    // = 0 the result would be 0, which is no valid index.
    return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
  }
  bool Percent(std::uint32_t percent) { return Below(100) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  std::uint64_t state_;
};

struct Spelling {
  const char* full;
  const char* shortened;
};

struct City {
  const char* name;
  const char* state;
  // The ZIP as a number, without leading zeros, since a leading zero would make the literal octal.
  // Zip puts the zeros back.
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

const Spelling kStreetTypes[] = {{"Street", "St."},     {"Avenue", "Ave"},  {"Road", "Rd."},
                                 {"Boulevard", "Blvd"}, {"Drive", "Dr."},   {"Lane", "Ln"},
                                 {"Court", "Ct."},      {"Place", "Pl."},   {"Parkway", "Pkwy"},
                                 {"Terrace", "Ter."},   {"Circle", "Cir."}, {"Way", "Wy"}};

// MakeAddress draws the index with a fixed 4, so a change in the number of entries must be made
// there too.
const Spelling kDirections[] = {{"North", "N."}, {"South", "S."}, {"East", "E."}, {"West", "W."}};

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

// An address kept in parts, so that Distort can change one of them and the text is built only in
// Lines. Empty strings stand for parts that are absent.
struct Address {
  std::string title, first, middle, last, suffix;
  std::string extraLine;  // a care-of or company line, or empty
  int poBox = 0;          // a post-office box instead of a street, when non-zero
  bool poBoxDotted = false;
  int houseNumber = 0;
  int direction = -1;  // into kDirections, or none
  bool directionShort = false;
  std::string streetName;
  int streetType = 0;
  bool typeShort = false;
  std::string unit;
  std::string city, state, zip;
  bool nameSwapped = false;  // the name line comes after the line below it
};

// Pads to five digits, so base 8608 with offset 5 gives 08613. The remainder keeps the number to
// five digits, which fit the buffer with the closing null.
std::string Zip(int base, std::uint32_t offset) {
  char text[8];
  std::snprintf(text, sizeof text, "%05d", static_cast<int>((base + offset) % 100000));
  return text;
}

// Builds an address in a fixed order of draws. A draw inserted or moved here shifts the random
// numbers for everything after it, so the rest of the list changes as well.
Address MakeAddress(Random& random) {
  Address a;
  if (random.Percent(10)) a.title = random.Pick(kTitles);
  a.first = random.Pick(kFirstNames);
  if (random.Percent(25)) a.middle = {static_cast<char>('A' + random.Below(26)), '.'};
  a.last = random.Pick(kLastNames);
  if (random.Percent(3)) a.suffix = random.Pick(kSuffixes);
  // The second chance is tried only when the first fails, so about 8 in 100 addresses get a
  // company line and 4 in 100 of the others a care-of line.
  if (random.Percent(8)) {
    a.extraLine = std::string(random.Pick(kLastNames)) + " " + random.Pick(kCompanyKinds);
  } else if (random.Percent(4)) {
    a.extraLine = std::string("c/o ") + random.Pick(kFirstNames) + " " + random.Pick(kLastNames);
  }
  if (random.Percent(5)) {
    // Adding 1 gives 1 to 9999; zero has to stay free because it means that there is no box.
    a.poBox = 1 + static_cast<int>(random.Below(9999));
  } else {
    a.houseNumber = 1 + static_cast<int>(random.Below(9999));
    if (random.Percent(15)) a.direction = static_cast<int>(random.Below(4));
    // Drawn even when there is no direction; StreetLine then ignores it.
    a.directionShort = random.Percent(50);
    a.streetName = random.Pick(kStreetNames);
    a.streetType = static_cast<int>(random.Below(std::size(kStreetTypes)));
    a.typeShort = random.Percent(40);
    if (random.Percent(12)) a.unit = "Apt " + std::to_string(1 + random.Below(40));
  }
  const City& city = random.Pick(kCities);
  a.city = city.name;
  a.state = city.state;
  a.zip = Zip(city.zipBase, random.Below(90));
  return a;
}

// Switches one spelling between long and short. A street with a direction changes that or its type
// with equal chance; without one, the type always changes, so the call never leaves the address as
// it was.
void AbbreviateOrSpellOut(Address& a, Random& random) {
  if (a.poBox) a.poBoxDotted = !a.poBoxDotted;
  else if (a.direction >= 0 && random.Percent(50)) a.directionShort = !a.directionShort;
  else a.typeShort = !a.typeShort;
}

// Changes one letter of a name, a street or a city into another letter of the same case.
void MakeTypo(Address& a, Random& random) {
  // A box address has an empty streetName, so the city takes that slot and is then picked twice as
  // often as either name.
  std::string* const fields[] = {&a.last, &a.first, a.poBox ? &a.city : &a.streetName, &a.city};
  std::string& field = *fields[random.Below(std::size(fields))];
  // Only letters can be changed. The blank in "Little Rock" and the apostrophe in "O'Brien" are
  // passed over.
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (std::isalpha(static_cast<unsigned char>(field[i]))) letters.push_back(i);
  }
  if (letters.empty()) return;
  char& c = field[letters[random.Below(static_cast<std::uint32_t>(letters.size()))]];
  const char base = std::isupper(static_cast<unsigned char>(c)) ? 'A' : 'a';
  // Draws one of 25 letters and steps over the present one, so the result always differs: for C, a
  // draw of 2 gives C and is moved on to D, while a draw of 1 stays B. A draw of 24 becomes Z at
  // most.
  char other = static_cast<char>(base + random.Below(25));
  if (other >= c) ++other;
  c = other;
}

// Fills the first part that is free, in the order unit, care-of line, suffix. A street address
// without a unit gets one 60 times in 100 and otherwise moves on down the chain. When nothing is
// free, the title is drawn anew.
void AddWords(Address& a, Random& random) {
  if (!a.poBox && a.unit.empty() && random.Percent(60)) {
    a.unit = "Apt " + std::to_string(1 + random.Below(40));
  } else if (a.extraLine.empty()) {
    // Uses the address's own last name, as if a relative received the mail.
    a.extraLine = std::string("c/o ") + random.Pick(kFirstNames) + " " + a.last;
  } else if (a.suffix.empty()) {
    a.suffix = random.Pick(kSuffixes);
  } else {
    a.title = random.Pick(kTitles);
  }
}

void UseInitials(Address& a, Random& random) {
  // The length test leaves a name alone that is already cut to a letter and a dot, and sends it on
  // to the middle initial, which is added if absent and dropped if present.
  if (a.first.size() > 2 && random.Percent(70)) a.first = {a.first[0], '.'};
  else if (a.middle.empty()) a.middle = {static_cast<char>('A' + random.Below(26)), '.'};
  else a.middle.clear();
}

// A near duplicate: the address with one or two of the changes people make when they write
// the same address twice.
Address Distort(Address a, Random& random) {
  // The kinds are drawn independently, so two changes can be of the same kind; two swaps, for
  // example, put the lines back in order.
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

// Skips empty words, so absent parts leave no double or leading blanks.
void AppendWord(std::string& line, const std::string& word) {
  if (word.empty()) return;
  if (!line.empty()) line += ' ';
  line += word;
}

// Gives a line such as "1200 N. Maple Street Apt 7", or just the box number when poBox is set, in
// which case the street fields are not read.
std::string StreetLine(const Address& a) {
  if (a.poBox) return (a.poBoxDotted ? "P.O. Box " : "PO Box ") + std::to_string(a.poBox);
  std::string line = std::to_string(a.houseNumber);
  if (a.direction >= 0) {
    const Spelling& direction = kDirections[a.direction];
    AppendWord(line, a.directionShort ? direction.shortened : direction.full);
  }
  AppendWord(line, a.streetName);
  const Spelling& type = kStreetTypes[a.streetType];
  AppendWord(line, a.typeShort ? type.shortened : type.full);
  AppendWord(line, a.unit);
  return line;
}

std::vector<std::string> Lines(const Address& a) {
  std::string name;
  for (const std::string* word : {&a.title, &a.first, &a.middle, &a.last, &a.suffix}) {
    AppendWord(name, *word);
  }
  std::vector<std::string> lines{name};
  if (!a.extraLine.empty()) lines.push_back(a.extraLine);
  lines.push_back(StreetLine(a));
  lines.push_back(a.city + ", " + a.state + " " + a.zip);
  // The list has at least three lines here, so both indexes exist. The name changes places with
  // the company or care-of line if there is one, otherwise with the street.
  if (a.nameSwapped) std::swap(lines[0], lines[1]);
  return lines;
}

// The address's bytes in the list's layout; a blank-line list puts the blank line in front of
// every address but the first, so the list ends with the last address's own line end.
std::string Format(std::vector<std::string> lines, const ListShape& listShape, bool first) {
  const char* const lineEnd = listShape.lineEnd == ListLineEnd::kCrLf ? "\r\n" : "\n";
  // The count must not be negative, or it would become a huge size here; GenerateAddressList
  // checks the shape before it calls this.
  const std::size_t wanted = static_cast<std::size_t>(listShape.linesPerAddress);
  if (wanted > 0) {
    // Joins from the end until the count fits: name, street and city with wanted = 2 become the
    // name and "street, city". Since wanted is at least 1, there are two lines or more whenever
    // the body runs.
    while (lines.size() > wanted) {
      lines[lines.size() - 2] += ", " + lines.back();
      lines.pop_back();
    }
    // Adds empty lines when the address is shorter than wanted, so every address takes the same
    // number of lines.
    lines.resize(wanted);
  }
  std::string bytes;
  if (wanted == 0 && !first) bytes += lineEnd;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += lineEnd;
  }
  return bytes;
}

struct Pending {
  // The earliest 0-based place in the list for this copy; it may land later when that place is
  // taken.
  long due;
  long sequence;  // keeps duplicates that fall due together in the order they were made
  long original;
  Address address;
};

struct DueLater {
  bool operator()(const Pending& a, const Pending& b) const {
    // The comparison is reversed because priority_queue puts the largest element on top, and here
    // the smallest due must come out first.
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
  }
};

}  // namespace

bool IsValidListShape(const ListShape& listShape) {
  // A NaN rate or share fails these comparisons and so makes the shape invalid. The window must be
  // at least 1 because it becomes the range of a draw. A count of 0 is valid and gives an empty
  // list.
  return listShape.count >= 0 && listShape.linesPerAddress >= 0 && listShape.dupWindow >= 1 &&
         listShape.dupRate >= 0.0 && listShape.dupRate <= 1.0 && listShape.farShare >= 0.0 &&
         listShape.farShare <= 1.0;
}

bool GenerateAddressList(const ListShape& listShape,
                         const std::function<void(std::string_view bytes)>& sink,
                         std::vector<InjectedDuplicate>* duplicates) {
  if (!IsValidListShape(listShape)) return false;
  if (duplicates) duplicates->clear();
  Random random(listShape.seed);
  // The rate as a bound on 32 random bits: integer arithmetic from here on.
  const std::uint64_t dupBound = static_cast<std::uint64_t>(listShape.dupRate * 4294967296.0);
  const std::uint64_t farBound = static_cast<std::uint64_t>(listShape.farShare * 4294967296.0);
  std::priority_queue<Pending, std::vector<Pending>, DueLater> pending;
  long sequence = 0;
  for (long i = 0; i < listShape.count; ++i) {
    Address address;
    // Each place takes one address, so the test is "at or before" and not "equal": two copies due
    // at 8 land at 8 and 9. A copy uses no random numbers here and never gets a copy of its own.
    if (!pending.empty() && pending.top().due <= i) {
      address = pending.top().address;
      // Recorded on placing, not on making, so copies still waiting when the list ends are not
      // reported. It must come before pop, which destroys the entry.
      if (duplicates) duplicates->push_back({pending.top().original, i});
      pending.pop();
    } else {
      address = MakeAddress(random);
      if ((random.Next() >> 32) < dupBound) {
        // With i = 3 and a window of 5 the copy is due at 4 to 8.
        long due = i + 1 +
                   static_cast<long>(random.Below(static_cast<std::uint32_t>(listShape.dupWindow)));
        // Drawn only for lists that ask for far duplicates, so that other lists stay as they were.
        if (farBound > 0 && (random.Next() >> 32) < farBound) {
          // Starts just beyond the window: with i = 0, a window of 5 and a count of 10, the copy
          // is due at 6 to 15, and from 10 on it is dropped below.
          due = i + 1 + listShape.dupWindow +
                static_cast<long>(random.Below(static_cast<std::uint32_t>(listShape.count)));
        }
        // Distort works on its own copy, so the original goes out unaltered. A copy due past the
        // end is not made and takes no draws for its changes.
        if (due < listShape.count) pending.push({due, sequence++, i, Distort(address, random)});
      }
    }
    // The view points into a temporary string that is gone after this statement, so a sink must
    // copy or write the bytes before it returns.
    sink(Format(Lines(address), listShape, i == 0));
  }
  return true;
}

std::string MakeAddressList(const ListShape& listShape,
                            std::vector<InjectedDuplicate>* duplicates) {
  std::string list;
  // The result can be ignored because an invalid shape never reaches the sink and leaves the
  // string empty.
  GenerateAddressList(
      listShape, [&list](std::string_view bytes) { list += bytes; }, duplicates);
  return list;
}

bool WriteAddressList(const ListShape& listShape, const std::string& path,
                      std::vector<InjectedDuplicate>* duplicates) {
  // Checked before the file is opened, since opening for writing would already empty an existing
  // file.
  if (!IsValidListShape(listShape)) return false;
  std::vector<char> buffer(1 << 20);  // outlives the stream that writes through it
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return false;
  // Must come before any other operation on the stream.
  std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());
  bool written = true;
  GenerateAddressList(
      listShape,
      [&](std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
          // Stays false once set. Generation still runs to the end, because the sink has no way to
          // stop it.
          written = false;
        }
      },
      duplicates);
  // Closing writes out what is still buffered, so a full disk may show only here. release hands
  // the stream over so that the unique_ptr does not close it again, and fclose stands first so
  // that it runs even after a failed write.
  return std::fclose(file.release()) == 0 && written;
}
