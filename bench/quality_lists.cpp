/*
 * Generates name and address records whose duplicates are known, and writes them out as plain
 * text. MakeQualityList draws a person for each original and may add a changed copy under the same
 * entity number and a look-alike under a new one, then shuffles them all. Written turns a person
 * into three lines, which the functions for the duplicate kinds alter, while negatives alter the
 * person before it is written. A single random generator is passed through every step, so adding,
 * dropping or reordering a draw changes everything drawn after it for the same seed.
 */
#include "bench/quality_lists.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <string_view>
#include <utility>

namespace {

// How a street's type goes with its name: "Maple Street", "Rua Augusta", "Goethestraße".
enum class TypeForm { kAfter, kBefore, kJoined };

// One language's words: names, streets with their type and its abbreviation, cities with their
// postcodes' length, and whether the number comes after the street.
struct Language {
  // This list, the family names and the streets each need at least two different entries, because
  // NegativeOf redraws until it gets another one.
  std::vector<std::string> firstNames;
  std::vector<std::string> familyNames;
  std::vector<std::string> streets;
  // For the joined form it is glued straight to the name, hence the lower case in "straße" and
  // "gatan".
  std::string streetType;
  std::string abbreviation;
  std::vector<std::string> cities;
  TypeForm form;
  bool numberAfterStreet;
  // The full length, including the first digit that stands for the city.
  int postcodeDigits;
};

// The entries are filled in by position, so they must follow the order of Language's fields. A
// person stores its language as an index into this list.
const std::vector<Language>& Languages() {
  static const std::vector<Language> languages = {
      {{"James", "Mary", "Robert", "Linda", "Michael", "Susan", "William", "Karen", "Thomas",
        "Nancy"},
       {"Smith", "Johnson", "Williams", "Brown", "Miller", "Davis", "Wilson", "Anderson",
        "Thompson", "Walker"},
       {"Maple", "Oak", "Washington", "Lincoln", "Jefferson", "Meadow", "Willow", "Highland"},
       "Street",
       "St",
       {"Springfield", "Riverside", "Fairview", "Georgetown", "Madison"},
       TypeForm::kAfter,
       false,
       5},
      {{"Jürgen", "Günter", "Jörg", "Sören", "Käthe", "Mathilde", "Friedrich", "Ursula", "Björn",
        "Heinz"},
       {"Müller", "Schröder", "Weiß", "Böhm", "Krüger", "Schäfer", "Hoffmann", "Größer", "Bäcker",
        "Köhler"},
       {"Goethe", "Schiller", "Linden", "Bahnhof", "Königs", "Mühlen", "Garten", "Brücken"},
       "straße",
       "str.",
       {"München", "Köln", "Düsseldorf", "Nürnberg", "Lübeck"},
       TypeForm::kJoined,
       true,
       5},
      {{"François", "Hélène", "Jérôme", "Amélie", "Léon", "Céline", "Benoît", "Noémie", "Raphaël",
        "Agnès"},
       {"Lefèvre", "Dupré", "Bérard", "Girard", "Lemaître", "Fournier", "Mercier", "Gauthier",
        "Ménard", "Laurent"},
       {"Voltaire", "Pasteur", "Molière", "Lamartine", "Émile Zola", "Général Leclerc", "Mozart",
        "Jean Jaurès"},
       "Rue",
       "R.",
       {"Besançon", "Orléans", "Nîmes", "Angoulême", "Béziers"},
       TypeForm::kBefore,
       false,
       5},
      {{"José", "María", "Jesús", "Lucía", "Andrés", "Inés", "Ramón", "Sofía", "Martín", "Begoña"},
       {"García", "Fernández", "González", "Rodríguez", "López", "Martínez", "Sánchez", "Pérez",
        "Gómez", "Muñoz"},
       {"Alcalá", "Colón", "Mayor", "Príncipe", "Castellana", "Real", "Olivos", "Almendros"},
       "Calle",
       "C/",
       {"Málaga", "Córdoba", "León", "Cádiz", "Logroño"},
       TypeForm::kBefore,
       true,
       5},
      {{"João", "Conceição", "Antônio", "Fátima", "Sebastião", "Lúcia", "Estêvão", "Mônica",
        "Tomás", "Inês"},
       {"Gonçalves", "Magalhães", "Simões", "Araújo", "Guimarães", "Conceição", "Brandão",
        "Assunção", "Falcão", "Peixoto"},
       {"Flores", "Liberdade", "Paulista", "Augusta", "Consolação", "Independência", "Palmeiras",
        "Ipiranga"},
       "Rua",
       "R.",
       {"São Paulo", "Belém", "Goiânia", "Maceió", "Florianópolis"},
       TypeForm::kBefore,
       true,
       8},
      {{"Łukasz", "Wojciech", "Małgorzata", "Zofia", "Michał", "Jędrzej", "Agnieszka", "Paweł",
        "Bożena", "Grzegorz"},
       {"Wiśniewski", "Wójcik", "Kamiński", "Lewandowski", "Zieliński", "Szymański", "Woźniak",
        "Dąbrowski", "Kozłowski", "Jankowski"},
       {"Piękna", "Długa", "Słoneczna", "Kwiatowa", "Ogrodowa", "Łąkowa", "Źródlana", "Polna"},
       "ulica",
       "ul.",
       {"Kraków", "Łódź", "Wrocław", "Poznań", "Gdańsk"},
       TypeForm::kBefore,
       true,
       5},
      {{"Åsa", "Björn", "Göran", "Märta", "Örjan", "Kjell", "Ingrid", "Sigrid", "Håkan", "Lars"},
       {"Åkesson", "Söderberg", "Lindström", "Öberg", "Sjöström", "Nyström", "Bergström", "Ekström",
        "Löfgren", "Håkansson"},
       {"Drottning", "Kungs", "Stor", "Sjö", "Björk", "Ängs", "Strand", "Hamn"},
       "gatan",
       "g.",
       {"Göteborg", "Malmö", "Västerås", "Örebro", "Linköping"},
       TypeForm::kJoined,
       true,
       5},
      {{"Γιώργος", "Μαρία", "Νίκος", "Ελένη", "Δημήτρης", "Σοφία", "Κώστας", "Άννα", "Γιάννης",
        "Κατερίνα"},
       {"Παπαδόπουλος", "Νικολάου", "Γεωργίου", "Οικονόμου", "Παπαγεωργίου", "Αντωνίου",
        "Δημητρίου", "Ιωάννου", "Κωνσταντίνου", "Βασιλείου"},
       {"Ερμού", "Αθηνάς", "Σταδίου", "Πανεπιστημίου", "Ακαδημίας", "Σόλωνος", "Βουλής",
        "Μητροπόλεως"},
       "Οδός",
       "Οδ.",
       {"Αθήνα", "Πειραιάς", "Πάτρα", "Λάρισα", "Ηράκλειο"},
       TypeForm::kBefore,
       true,
       5},
  };
  return languages;
}

// The accented letters of the vocabulary with their plain forms.
const std::vector<std::pair<std::string_view, std::string_view>>& Accents() {
  // Matching is by bytes, so capitals need entries of their own. A plain form may be longer than
  // one letter, as with "ß" and "ss".
  static const std::vector<std::pair<std::string_view, std::string_view>> accents = {
      {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"ß", "ss"}, {"é", "e"}, {"è", "e"}, {"ê", "e"},
      {"ë", "e"}, {"à", "a"}, {"â", "a"}, {"á", "a"},  {"ã", "a"}, {"å", "a"}, {"í", "i"},
      {"î", "i"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"},  {"ú", "u"}, {"ñ", "n"}, {"ç", "c"},
      {"ł", "l"}, {"Ł", "L"}, {"ś", "s"}, {"ź", "z"},  {"ż", "z"}, {"ą", "a"}, {"ę", "e"},
      {"ń", "n"}, {"ć", "c"}, {"Ö", "O"}, {"Å", "A"},  {"Ä", "A"}, {"Ü", "U"}, {"É", "E"},
      {"ï", "i"}, {"Ś", "S"}, {"Ż", "Z"}, {"ά", "α"},  {"έ", "ε"}, {"ή", "η"}, {"ί", "ι"},
      {"ό", "ο"}, {"ύ", "υ"}, {"ώ", "ω"}, {"Ά", "Α"},
  };
  return accents;
}

using Random = std::mt19937_64;

// Gives 0 to count - 1, each equally likely; count must be at least 1.
int Pick(Random& random, int count) {
  return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(random));
}

// Returns a reference into the list, which must not be empty and must outlive the use of the
// result.
template <typename T>
const T& PickOf(Random& random, const std::vector<T>& items) {
  return items[Pick(random, static_cast<int>(items.size()))];
}

// The draw starts at 0 and stays below 1, so a share of 0 is never met and a share of 1 is met
// each time.
bool Chance(Random& random, double share) {
  return std::uniform_real_distribution<double>(0, 1)(random) < share;
}

// An entity's parts, from which its address is written.
struct Person {
  // Index into Languages(), which Written needs for the street form and NegativeOf for other names
  // of the same language.
  int language;
  std::string first, family, street;
  int number;
  std::string city, postcode;
};

// Built as text, so leading zeros are kept.
std::string Digits(Random& random, int count) {
  std::string digits;
  for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + Pick(random, 10));
  return digits;
}

Person NewPerson(Random& random) {
  Person person;
  person.language = Pick(random, static_cast<int>(Languages().size()));
  const Language& language = Languages()[person.language];
  person.first = PickOf(random, language.firstNames);
  person.family = PickOf(random, language.familyNames);
  person.street = PickOf(random, language.streets);
  // House numbers run from 1 to 250, a range that the arithmetic in NegativeOf relies on.
  person.number = 1 + Pick(random, 250);
  // The index is kept because it also sets the first digit of the postcode.
  const int city = Pick(random, static_cast<int>(language.cities.size()));
  person.city = language.cities[city];
  // A city keeps its first digits, so that postcodes of a city are alike.
  person.postcode = std::to_string(1 + city) + Digits(random, language.postcodeDigits - 1);
  return person;
}

// Keeps the lines apart, so that DuplicateOf can drop or insert one before they are joined.
struct Lines {
  std::vector<std::string> lines;
  std::string Text() const {
    std::string text;
    // The last line ends in a newline too, which AsBlankLineList counts on.
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
};

// Gives the name, the street and the postcode with the city, in that order; DuplicateOf depends on
// there being three lines with the name first. Number 12 comes out as "12 Maple Street", "12 Rue
// Pasteur" or "Goethestraße 12", and abbreviated as "12 Maple St", "12 R. Pasteur" or "Goethestr.
// 12".
Lines Written(const Person& person, bool familyFirst, bool abbreviated) {
  const Language& language = Languages()[person.language];
  const std::string type = abbreviated ? language.abbreviation : language.streetType;
  const std::string number = std::to_string(person.number);
  std::string street;
  switch (language.form) {
    case TypeForm::kAfter: street = person.street + " " + type; break;
    case TypeForm::kBefore: street = type + " " + person.street; break;
    case TypeForm::kJoined: street = person.street + type; break;
  }
  street = language.numberAfterStreet ? street + " " + number : number + " " + street;
  const std::string name =
      familyFirst ? person.family + ", " + person.first : person.first + " " + person.family;
  return {{name, street, person.postcode + " " + person.city}};
}

// The places of the word characters of an ASCII letter run of at least five in the text: a
// slip is made only there, so that UTF-8 letters stay whole.
std::vector<std::pair<std::size_t, std::size_t>> LongAsciiWords(const std::string& text) {
  // Pairs of byte offsets, the end being one past the last letter. In "Nürnberg" the two bytes of
  // "ü" break the word, leaving "rnberg" as {3, 9}; "Müller" gives nothing, as "ller" has four
  // letters.
  std::vector<std::pair<std::size_t, std::size_t>> words;
  std::size_t start = 0;
  // Runs one step past the end, where letter is false, so that a word at the very end of the text
  // is closed as well.
  for (std::size_t k = 0; k <= text.size(); ++k) {
    // The cast is needed because isalpha is undefined for negative values, which UTF-8 bytes are
    // where char is signed.
    const bool letter = k < text.size() && std::isalpha(static_cast<unsigned char>(text[k]));
    if (letter) continue;
    if (k - start >= 5) words.push_back({start, k});
    start = k + 1;
  }
  return words;
}

// One edit in a word of five letters or more: a letter inserted, dropped, replaced, or two
// neighbours swapped.
std::string WithSlip(Random& random, std::string text) {
  const auto words = LongAsciiWords(text);
  // Text without such a word, such as a record in Greek letters, comes back unchanged.
  if (words.empty()) return text;
  const auto [start, end] = PickOf(random, words);
  // Leaves out the first and last letters. For "Maple" at offset 0 the place is 1, 2 or 3, so the
  // swap below, which also touches at + 1, reaches the final letter at most and stays inside the
  // word.
  const std::size_t at = start + 1 + static_cast<std::size_t>(Pick(random, int(end - start - 2)));
  // Drawn before the edit is chosen, even for an edit that doesn't use it.
  const char letter = static_cast<char>('a' + Pick(random, 26));
  switch (Pick(random, 4)) {
    case 0: text.insert(at, 1, letter); break;
    case 1: text.erase(at, 1); break;
    case 2: text[at] = text[at] == letter ? 'x' : letter; break;
    default: std::swap(text[at], text[at + 1]); break;
  }
  return text;
}

std::string WithoutAccents(std::string text) {
  for (const auto& [accented, plain] : Accents()) {
    // The search goes on after the plain form, not after the length of the accented one. In "éé"
    // the first letter shrinks from two bytes to one, so the second then starts at 1, and a step
    // of two bytes would pass over its start.
    for (std::size_t at = text.find(accented); at != std::string::npos;
         at = text.find(accented, at + plain.size())) {
      text.replace(at, accented.size(), plain);
    }
  }
  return text;
}

// An accent on one plain vowel of the name line, as people add one by mistake.
std::string WithAccentAdded(Random& random, std::string text) {
  static const std::pair<char, std::string_view> added[] = {
      {'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ó"}, {'u', "ú"}};
  std::vector<std::size_t> vowels;
  // Stops at the first newline, which ends the name line. Only plain lower-case vowels are
  // collected, so "Müller" offers just its "e".
  for (std::size_t k = 0; k < text.size() && text[k] != '\n'; ++k) {
    for (const auto& [plain, accented] : added) {
      if (text[k] == plain) vowels.push_back(k);
    }
  }
  // A name with no such vowel, as in Greek letters, is returned as it came.
  if (vowels.empty()) return text;
  const std::size_t at = PickOf(random, vowels);
  for (const auto& [plain, accented] : added) {
    // One byte is replaced by the two of the accented letter, which moves all later offsets; the
    // function returns at once, so the old ones aren't used again.
    if (text[at] == plain) return text.replace(at, 1, accented);
  }
  return text;
}

std::string CaseChanged(Random& random, std::string text) {
  // Drawn once for the whole record, so it becomes all capitals or all small letters and not a
  // mixture.
  const bool upper = Chance(random, 0.5);
  for (char& c : text) {
    // Works byte by byte. In the C locale the bytes of accented letters are left alone, so
    // "Müller" in capitals becomes "MüLLER".
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// Starts from the same form as the original, so that the chosen kind is the difference between the
// two. A kind without a case of its own comes back as an exact copy.
std::string DuplicateOf(Random& random, const Person& person, RecordKind kind) {
  Lines lines = Written(person, false, false);
  switch (kind) {
    case RecordKind::kOneSlip: return WithSlip(random, lines.Text());
    // The second call looks for words afresh, since the first may have moved the offsets. Both
    // slips can fall in the same word.
    case RecordKind::kTwoSlips: return WithSlip(random, WithSlip(random, lines.Text()));
    case RecordKind::kAccentsDropped: return WithoutAccents(lines.Text());
    case RecordKind::kAccentsAdded: return WithAccentAdded(random, lines.Text());
    case RecordKind::kCaseChanged: return CaseChanged(random, lines.Text());
    case RecordKind::kLineMissing:
      // Any of the three lines can go, the name included.
      lines.lines.erase(lines.lines.begin() + Pick(random, 3));
      return lines.Text();
    case RecordKind::kLineAdded:
      // Goes between the name and the street.
      lines.lines.insert(lines.lines.begin() + 1,
                         Chance(random, 0.5) ? "c/o " + person.family
                                             : "Apt " + std::to_string(1 + Pick(random, 40)));
      return lines.Text();
    case RecordKind::kNameSwapped: return Written(person, true, false).Text();
    case RecordKind::kAbbreviated: return Written(person, false, true).Text();
    default: return lines.Text();
  }
}

// Another entity that looks like the person.
Person NegativeOf(Random& random, const Person& person, RecordKind kind) {
  // The replacements come from the person's own language, so the look-alike differs in its words
  // and not in its alphabet or address form.
  const Language& language = Languages()[person.language];
  Person other = person;
  const auto another = [&random](const std::vector<std::string>& items, const std::string& not_) {
    // Starting from the value to avoid makes the loop draw at least once. It ends only if the list
    // holds some other value.
    std::string picked = not_;
    while (picked == not_) picked = PickOf(random, items);
    return picked;
  };
  switch (kind) {
    case RecordKind::kSameAddressOtherPerson:
      // Family name, street, number and postcode all stay, like two members of one household.
      other.first = another(language.firstNames, person.first);
      break;
    case RecordKind::kOtherHouseNumber:
      other.first = another(language.firstNames, person.first);
      other.family = another(language.familyNames, person.family);
      // Can't give the old number back. From 12, the draws 0 to 248 lead through 13 to 250 and on
      // from 1 to 11; the one draw that would return to 12 is 249, which Pick(random, 249) doesn't
      // reach.
      other.number = 1 + (person.number + Pick(random, 249)) % 250;
      break;
    default:
      // Of this new person just the house number survives, and it may by chance equal the old one.
      // Everything else is set below, because the new person may have another language, whose
      // words wouldn't fit this one's street form.
      other = NewPerson(random);
      other.language = person.language;
      other.first = another(language.firstNames, person.first);
      other.family = another(language.familyNames, person.family);
      other.street = another(language.streets, person.street);
      other.city = person.city;
      other.postcode = person.postcode;
      break;
  }
  return other;
}

// Each kind here is equally likely. A new duplicate kind needs an entry here as well as a case in
// DuplicateOf.
constexpr RecordKind kDuplicateKinds[] = {
    RecordKind::kOneSlip,      RecordKind::kTwoSlips,    RecordKind::kAccentsDropped,
    RecordKind::kAccentsAdded, RecordKind::kCaseChanged, RecordKind::kLineMissing,
    RecordKind::kLineAdded,    RecordKind::kNameSwapped, RecordKind::kAbbreviated,
    RecordKind::kExactCopy,
};
constexpr RecordKind kNegativeKinds[] = {RecordKind::kSameAddressOtherPerson,
                                         RecordKind::kOtherHouseNumber, RecordKind::kSameCityOnly};

}  // namespace

const char* NameOf(RecordKind kind) {
  // Indexed by the kind's value, so the names must stand in the order of the enumeration.
  static const char* const names[kRecordKinds] = {
      "original",      "one slip",      "two slips",    "accents dropped",
      "accents added", "case changed",  "line missing", "line added",
      "name swapped",  "abbreviated",   "exact copy",   "same address, other person",
      "other number",  "same city only"};
  return names[static_cast<int>(kind)];
}

bool IsDuplicateKind(RecordKind kind) {
  // Relies on the enumeration's order: the original, then the duplicate kinds, then the negatives
  // starting with kSameAddressOtherPerson.
  return kind != RecordKind::kOriginal && kind < RecordKind::kSameAddressOtherPerson;
}

// Each original adds one to three records. If the first has both a copy and a look-alike, their
// entities are 0, 0 and 1, and the next original is entity 2.
std::vector<QualityRecord> MakeQualityList(const QualityListShape& wanted) {
  Random random(wanted.seed);
  std::vector<QualityRecord> records;
  int entities = 0;
  for (int k = 0; k < wanted.originals; ++k) {
    const Person person = NewPerson(random);
    const int entity = entities++;
    records.push_back({Written(person, false, false).Text(), entity, RecordKind::kOriginal});
    // Drawn separately from the negative's chance below, so an original may get both, one or
    // neither.
    if (Chance(random, wanted.duplicateShare)) {
      const RecordKind kind = kDuplicateKinds[Pick(random, std::size(kDuplicateKinds))];
      records.push_back({DuplicateOf(random, person, kind), entity, kind});
    }
    if (Chance(random, wanted.negativeShare)) {
      const RecordKind kind = kNegativeKinds[Pick(random, std::size(kNegativeKinds))];
      // The new entity number is what makes removing this record a mistake when the list is
      // scored.
      records.push_back(
          {Written(NegativeOf(random, person, kind), false, false).Text(), entities++, kind});
    }
  }
  // Spreads copies away from their originals. The entity and kind travel with each record, and its
  // place after this step is the number the batch's log is matched against, so the order must not
  // change later.
  std::shuffle(records.begin(), records.end(), random);
  return records;
}

std::string AsBlankLineList(const std::vector<QualityRecord>& records) {
  std::string list;
  for (std::size_t k = 0; k < records.size(); ++k) {
    // Each text already ends in a newline, so one more makes a single blank line between records,
    // with none before the first or after the last.
    if (k > 0) list += "\n";
    list += records[k].text;
  }
  return list;
}
