#pragma once

// The generator's realistic vocabulary: words with the frequencies of a national mailing list.
//   - surnames and first names of nine languages (bench/name_synthesis.h), about 320,000 and
//     20,000, each language's drawn by a Zipf law, the commonest US names at the head;
//   - about 45,000 street names with 16 street kinds, a direction now and then;
//   - house numbers 1 to 99999, most of three or four digits;
//   - about 20,000 cities in the 50 states, a city's share of the list by a Zipf law, and about
//     30,000 ZIP codes, a large city holding many;
//   - apartments, suites and units; companies (an invented brand or a surname and a kind).
// The pools are made once, from fixed seeds, the first time an address is asked for.
// A near duplicate carries one to three of the edits real lists have: a slip of the keyboard
// (a letter changed, doubled, dropped or two swapped, a digit of the house number), a spelling
// shortened or spelled out, a line in capitals, a line left out, two lines swapped, words added.

#include "bench/list_address.h"
#include "bench/list_random.h"

ListAddress MakeRealisticAddress(ListRandom& random);
ListAddress DistortRealistically(ListAddress address, ListRandom& random);
