/*
 * Builds invented names from the sound tables of several languages. SynthesiseNames seeds one
 * random stream and calls MakeName until it has enough new names; MakeName joins syllables and
 * perhaps an ending, each drawn through Part. What a name becomes depends on every draw before it,
 * so adding, removing or reordering a draw or a table entry changes the names that follow. The
 * caller's set of taken names keeps results distinct across calls, which makes the order of those
 * calls matter as well.
 */
#include "bench/name_synthesis.h"

namespace {

// Each slot has the same chance, so a part listed twice is drawn twice as often. The list must not
// be empty.
const char* PickOf(ListRandom& random, const std::vector<const char*>& items) {
  return items[random.Below(static_cast<std::uint32_t>(items.size()))];
}

bool IsAscii(const char* part) {
  // In UTF-8 every byte of an accented letter is 0x80 or above, so one such byte settles it.
  for (; *part; ++part) {
    if (static_cast<unsigned char>(*part) >= 0x80) return false;
  }
  return true;
}

// A part of a syllable; one with an accented letter is kept only now and then, so that most
// names of a language that has them are spelled without (as most are in a real list).
const char* Part(ListRandom& random, const std::vector<const char*>& parts, bool asciiOnly) {
  // Draws again until a part is accepted. With 4 accented vowels among 10, a draw yields an
  // accented one that is kept with chance 0.4 x 0.2 = 0.08 and a plain one with 0.6, so about 12%
  // (0.08 / 0.68) of the results are accented. With asciiOnly the list needs at least one plain
  // part, or the loop would not end.
  const char* part = PickOf(random, parts);
  while (!IsAscii(part) && (asciiOnly || random.Percent(80))) part = PickOf(random, parts);
  return part;
}

// A syllable; the first of a name begins with an ASCII letter, so that it can be a capital.
// Places are spelled in ASCII, as the post office writes them.
std::string Syllable(const NameLanguage& language, NameKind kind, ListRandom& random, bool first) {
  const bool asciiOnly = kind == NameKind::kPlace;
  // The parts are added in separate statements, which fixes the order of the draws; within one
  // expression the compiler could choose it, and the names would differ between machines.
  std::string syllable = Part(random, language.onsets, first || asciiOnly);
  syllable += Part(random, language.vowels, asciiOnly);
  if (random.Percent(40)) syllable += Part(random, language.codas, asciiOnly);
  return syllable;
}

const std::vector<const char*>& EndingsOf(const NameLanguage& language, NameKind kind) {
  // Places share these endings whatever the language, so only their syllables differ between
  // languages.
  static const std::vector<const char*> kPlaceEndings = {"ville", "ton",  "field", "burg", "dale",
                                                         "wood",  "port", "ford",  "ham",  "view",
                                                         "dorf",  "berg", "stad",  "ice",  "ów",
                                                         "ano",   "ia",   "mont",  "sund", "ly"};
  if (kind == NameKind::kSurname) return language.surnameEndings;
  if (kind == NameKind::kGiven) return language.givenEndings;
  return kPlaceEndings;
}

std::string MakeName(const NameLanguage& language, NameKind kind, ListRandom& random) {
  // One or two syllables, with equal chances.
  const int syllables = 1 + static_cast<int>(random.Below(2));
  std::string name;
  for (int s = 0; s < syllables; ++s) name += Syllable(language, kind, random, s == 0);
  const std::vector<const char*>& endings = EndingsOf(language, kind);
  // A single syllable always takes an ending if the language has any, as it would be very short
  // alone: "b", "a", "n" and "son" give "Banson". Two syllables take one in 55% of cases. The test
  // for an empty list comes first because Part cannot draw from one; Vietnamese has no endings, so
  // its names are bare syllables.
  if (!endings.empty() && (syllables == 1 || random.Percent(55))) {
    name += Part(random, endings, kind == NameKind::kPlace);
  }
  // Enough for any name, because the first onset is always drawn as ASCII.
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

}  // namespace

// Returns the one table, built at the first call and kept for the program's life, so references
// into it stay valid.
const std::vector<NameLanguage>& NameLanguages() {
  // The repeated "b", "m" and "h" among the English onsets are weights: each fills 2 of the 27
  // slots, the others 1.
  static const std::vector<NameLanguage> languages = {
      {"English",
       420,
       {"b", "br", "c", "ch", "cl", "d",  "f", "g",  "gr", "h",  "j", "k", "l", "m",
        "n", "p",  "r", "s",  "sh", "st", "t", "th", "w",  "wh", "b", "m", "h"},
       {"a", "e", "i", "o", "u", "ea", "ee", "ow", "ay", "oo", "y"},
       {"n", "r", "l", "ll", "ck", "ss", "rd", "nd", "t", "m", "ng", "x"},
       {"son", "ton", "ley", "man", "er", "ford", "well", "wood", "field", "s", "by", "worth"},
       {"a", "y", "ie", "en", "on", "ley", "ette", "ard", "an"}},
      {"Spanish",
       150,
       {"b", "c", "ch", "d", "f",  "g", "j", "l", "ll", "m",
        "n", "ñ", "p",  "r", "rr", "s", "t", "v", "z",  "qu"},
       {"a", "e", "i", "o", "u", "á", "é", "í", "ó", "ia", "ue"},
       {"n", "r", "s", "l", "z"},
       {"ez", "es", "ado", "ero", "eda", "oza", "illo", "ón", "ía", "ar"},
       {"o", "a", "ita", "ito", "és", "ana", "ela", "ín"}},
      {"German",
       100,
       {"b", "d", "f", "g",   "h",  "k", "kr", "l", "m",  "n",
        "p", "r", "s", "sch", "st", "t", "w",  "z", "pf", "str"},
       {"a", "e", "i", "o", "u", "ä", "ö", "ü", "ei", "au", "ie"},
       {"n", "r", "l", "ch", "ck", "tz", "ss", "nd", "rt", "ß"},
       {"mann", "er", "berg", "hardt", "bach", "stein", "ler", "inger", "hof", "au"},
       {"a", "e", "ert", "old", "rich", "hild", "mut", "bert"}},
      {"Italian",
       80,
       {"b", "c", "d", "f", "g", "gi", "l", "m", "n", "p", "r", "s", "t", "v", "z", "sc"},
       {"a", "e", "i", "o", "u", "ia", "io"},
       {"n", "r", "l", "s"},
       {"ini", "elli", "etti", "one", "ucci", "ari", "esi", "otti", "ino", "ano"},
       {"o", "a", "ina", "ella", "ino", "ca", "ò"}},
      {"French",
       70,
       {"b", "c", "ch", "d", "f", "g", "j", "l", "m", "n", "p", "r", "s", "t", "v"},
       {"a", "e", "i", "o", "ou", "au", "é", "è", "ê", "ai", "eu"},
       {"n", "r", "l", "s", "t"},
       {"eau", "ier", "ard", "et", "ot", "ault", "in", "on", "é", "ère"},
       {"e", "ine", "ette", "ien", "é", "elle", "ic"}},
      {"Polish",
       70,
       {"b", "c", "cz", "d",  "g", "j", "k", "l", "ł", "m",  "n",
        "p", "r", "s",  "sz", "ś", "t", "w", "z", "ż", "dz", "rz"},
       {"a", "e", "i", "o", "u", "y", "ó", "ę", "ą"},
       {"n", "k", "r", "l", "sz", "cz", "ń", "j"},
       {"ski", "ska", "wicz", "czyk", "ak", "ek", "owski", "iński", "ała", "ik"},
       {"a", "usz", "ek", "ina", "ysław", "ota", "ia"}},
      {"Czech",
       40,
       {"b", "č", "d", "h", "ch", "j", "k", "l", "m", "n", "p", "r", "ř", "s", "š", "t", "v", "z",
        "ž"},
       {"a", "e", "i", "o", "u", "á", "é", "í", "ů", "y"},
       {"k", "l", "n", "r", "š", "c"},
       {"ová", "ek", "ík", "ák", "ický", "ec", "ka", "ský", "an"},
       {"a", "ek", "ka", "slav", "mír", "ie"}},
      {"Swedish",
       40,
       {"b", "bj", "d", "f", "g", "h", "j", "k", "l", "m", "n", "p", "r", "s", "sv", "t", "v"},
       {"a", "e", "i", "o", "u", "y", "å", "ä", "ö", "ø"},
       {"n", "r", "l", "k", "rk", "nd", "st"},
       {"sson", "sen", "berg", "ström", "lund", "gren", "qvist", "dahl", "holm"},
       {"a", "e", "id", "ar", "ik", "rid", "ta"}},
      {"Vietnamese",
       30,
       {"b", "c", "d", "đ", "gi", "h", "kh", "l", "m", "n", "ng", "nh", "ph", "qu", "t", "th", "tr",
        "v", "x"},
       {"a", "ă", "â", "e", "ê", "i", "o", "ô", "ơ", "u", "ư", "uy", "ươ", "ễ", "ạ"},
       {"n", "ng", "nh", "m", "c", "t"},
       {},
       {}},
  };
  return languages;
}

// The same seed gives the same names only if the taken set holds the same names at the start. The
// result can be shorter than count, so callers must go by its size.
std::vector<std::string> SynthesiseNames(const NameLanguage& language, NameKind kind,
                                         std::size_t count, std::uint64_t seed,
                                         std::unordered_set<std::string>& taken) {
  ListRandom random(seed);
  std::vector<std::string> names;
  names.reserve(count);
  // A language of few sounds runs out of short names; past that many tries it makes fewer.
  for (std::size_t tries = 0; names.size() < count && tries < count * 20; ++tries) {
    std::string name = MakeName(language, kind, random);
    // The insertion tests and records the name in one step. It stores a copy, so the name can
    // still be moved into the result below.
    if (name.size() < 2 || !taken.insert(name).second) continue;
    names.push_back(std::move(name));
  }
  return names;
}
