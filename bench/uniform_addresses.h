#pragma once

// The generator's first vocabulary: a few dozen common US first names, surnames, streets and
// cities, drawn with equal chances. Its lists hold few distinct words, so that most addresses
// share many words with others: the "uniform list" of the benchmarks and the list of the tests.

#include <string>
#include <vector>

#include "bench/list_address.h"
#include "bench/list_random.h"

ListAddress MakeUniformAddress(ListRandom& random);
// A near duplicate: the address with one or two of the changes people make when they write
// the same address twice (a spelling shortened, a letter changed, lines swapped, words added,
// an initial for a name).
ListAddress DistortUniformly(ListAddress address, ListRandom& random);

// The vocabulary's names, the most common of a national list: the heads of the realistic pools.
std::vector<std::string> CommonFirstNames();
std::vector<std::string> CommonLastNames();
std::vector<std::string> CommonStreetNames();
