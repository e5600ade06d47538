#pragma once

// Invented names in the sound of several languages, made from syllables: an onset, a vowel and
// a coda, two or three times, and often an ending the language puts on its names ("-ski",
// "-mann", "-ez"). Accented letters are written in UTF-8. Every language draws from a random
// stream of its own, so that its names never depend on how many of another's were made.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/list_random.h"

struct NameLanguage {
  const char* name;
  std::uint32_t share;  // how many addresses in a thousand carry its names
  std::vector<const char*> onsets, vowels, codas;
  std::vector<const char*> surnameEndings, givenEndings;
};

// English, Spanish, German, Italian, French, Polish, Czech, Swedish and Vietnamese.
const std::vector<NameLanguage>& NameLanguages();

enum class NameKind { kSurname, kGiven, kPlace };

// `count` distinct names of that kind in the language, in the order they were made. `taken`
// holds names already in use elsewhere, which are not made again; the new ones are added to it.
std::vector<std::string> SynthesiseNames(const NameLanguage& language, NameKind kind,
                                         std::size_t count, std::uint64_t seed,
                                         std::unordered_set<std::string>& taken);
