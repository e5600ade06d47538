#include "engine/matching_words.h"

#include <unordered_set>

#include "engine/exclusion_list.h"
#include "engine/words.h"

std::vector<std::string> StrToList(const std::string& text, const ExclusionList* excluded) {
  return StrToWordList(text, [excluded](const std::string& word) {
    return excluded && excluded->Contains(word);
  });
}

std::vector<std::string>* MatchingWords(const std::string* text1, const std::string* text2,
                                        std::vector<std::string>* words, float* ratio,
                                        const ExclusionList* excluded) {
  *ratio = 0;
  int counted = 0;
  int matched = 0;
  const std::vector<std::string> list1 = StrToList(*text1, excluded);
  const std::vector<std::string> list2 = StrToList(*text2, excluded);
  const bool firstIsShorter = list1.size() < list2.size();
  const std::vector<std::string>& outer = firstIsShorter ? list1 : list2;
  const std::vector<std::string>& inner = firstIsShorter ? list2 : list1;
  // Each list holds a word once, so a word of the outer list matches at most one of the inner.
  const std::unordered_set<std::string> innerWords(inner.begin(), inner.end());
  for (const std::string& word : outer) {
    ++counted;
    if (innerWords.count(word) == 0) continue;
    words->push_back(word);
    ++matched;
  }
  if (counted > 0) *ratio = static_cast<float>(matched) / counted;
  return words;
}
