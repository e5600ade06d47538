#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class WordNumbers;
class WorkerPool;

// The spelling slips among a block's distinct words. Two words of at least five letters
// (characters, for a list read as UTF-8), neither made only of digits, are one edit apart when
// one letter inserted, deleted or replaced, or two neighbours swapped, makes one the other.
// Each word gets a representative: the most frequent word within one edit of it (itself when
// none is more frequent; among words as frequent, the one met first), and then that word's
// representative, until a word is its own. So a chain of slips (A one edit from B, B from C)
// ends at one word, and all of it is one shared word, also where A and C are two edits apart.
//
// The words within one edit are found through a symmetric-deletion index: every word and
// every form of it with one letter deleted are sorted by a hash; two words that share a form
// are compared letter by letter.
//
// The work is shared by the pool's workers, with the same result on any number of them.
std::vector<std::uint32_t> SlipRepresentatives(const WordNumbers& numbers,
                                               const std::vector<std::uint32_t>& frequency,
                                               WorkerPool& pool);
// On this thread alone.
std::vector<std::uint32_t> SlipRepresentatives(const WordNumbers& numbers,
                                               const std::vector<std::uint32_t>& frequency);

// Whether the two words are one edit apart, as above (letters counted as characters).
bool OneEditApart(std::string_view a, std::string_view b);

// Whether the word takes part in the slips: at least five letters, not made only of digits.
bool MaySlip(std::string_view word);

// A word made only of the digits 0 to 9.
bool IsNumberWord(std::string_view word);
