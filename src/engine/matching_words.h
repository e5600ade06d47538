#pragma once

#include <string>
#include <string_view>
#include <vector>

class ExclusionList;

// The distinct, non-excluded words of an address text, in the order of their first appearance.
std::vector<std::string> StrToList(const std::string& text, const ExclusionList* excluded);

// Appends to `words` the words that the two texts share, walking the shorter word list, and
// stores in `*ratio` their share of that list (0 when it is empty). Returns `words`.
std::vector<std::string>* MatchingWords(const std::string* text1, const std::string* text2,
                                        std::vector<std::string>* words, float* ratio,
                                        const ExclusionList* excluded);

// As MatchingWords, the words as views into lists this thread keeps until its next call. With
// `utf8` the texts are cut as a list read as UTF-8 is.
void MatchingWordViews(std::string_view text1, std::string_view text2,
                       std::vector<std::string_view>& words, float& ratio,
                       const ExclusionList* excluded, bool utf8 = false);

// The share of `matched` words in a word list of `counted`, as the log gives it; 0 for none.
inline float SharedRatio(int matched, int counted) {
  return counted > 0 ? static_cast<float>(matched) / counted : 0;
}
