#include "engine/matching_words.h"

#include "engine/distinct_words.h"
#include "engine/exclusion_list.h"

namespace {

class ExcludedByList : public WordFilter {
 public:
  explicit ExcludedByList(const ExclusionList* excluded) : excluded(excluded) {}
  bool Excludes(std::string_view word) const override { return excluded->Contains(word); }

 private:
  const ExclusionList* excluded;
};

void TakeWords(DistinctWords& list, std::string_view text, const ExclusionList* excluded,
               bool utf8 = false) {
  const ExcludedByList filter(excluded);
  list.Take(text, excluded ? &filter : nullptr, utf8);
}

}  // namespace

std::vector<std::string> StrToList(const std::string& text, const ExclusionList* excluded) {
  DistinctWords list;
  TakeWords(list, text, excluded);
  return {list.Words().begin(), list.Words().end()};
}

void MatchingWordViews(std::string_view text1, std::string_view text2,
                       std::vector<std::string_view>& words, float& ratio,
                       const ExclusionList* excluded, bool utf8) {
  // Every removed address of a logged run may come here: the lists keep their room from one
  // pair to the next, one pair per thread, since several finders may run at once.
  thread_local DistinctWords list1;
  thread_local DistinctWords list2;
  TakeWords(list1, text1, excluded, utf8);
  TakeWords(list2, text2, excluded, utf8);
  const bool firstIsShorter = list1.Words().size() < list2.Words().size();
  const DistinctWords& outer = firstIsShorter ? list1 : list2;
  const DistinctWords& inner = firstIsShorter ? list2 : list1;
  // Each list holds a word once, so a word of the outer list matches at most one of the inner.
  words.reserve(words.size() + outer.Words().size());
  int matched = 0;
  const std::size_t counted = outer.Words().size();
  for (std::size_t i = 0; i < counted; ++i) {
    if (!inner.HoldsWordOf(outer, i)) continue;
    words.push_back(outer.Words()[i]);
    ++matched;
  }
  ratio = SharedRatio(matched, static_cast<int>(counted));
}

std::vector<std::string>* MatchingWords(const std::string* text1, const std::string* text2,
                                        std::vector<std::string>* words, float* ratio,
                                        const ExclusionList* excluded) {
  std::vector<std::string_view> views;
  MatchingWordViews(*text1, *text2, views, *ratio, excluded);
  words->insert(words->end(), views.begin(), views.end());
  return words;
}
