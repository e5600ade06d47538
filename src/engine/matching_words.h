#pragma once

#include <string>
#include <vector>

class ExclusionList;

// The distinct, non-excluded words of an address text, in the order of their first appearance.
std::vector<std::string> StrToList(const std::string& text, const ExclusionList* excluded);

// Appends to `words` the words that the two texts share, walking the shorter word list, and
// stores in `*ratio` their share of that list (0 when it is empty). Returns `words`.
std::vector<std::string>* MatchingWords(const std::string* text1, const std::string* text2,
                                        std::vector<std::string>* words, float* ratio,
                                        const ExclusionList* excluded);
