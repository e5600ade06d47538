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

void TakeWords(DistinctWords& list, const std::string& text, const ExclusionList* excluded) {
  const ExcludedByList filter(excluded);
  list.Take(text, excluded ? &filter : nullptr);
}

}  // namespace

std::vector<std::string> StrToList(const std::string& text, const ExclusionList* excluded) {
  DistinctWords list;
  TakeWords(list, text, excluded);
  return {list.Words().begin(), list.Words().end()};
}

std::vector<std::string>* MatchingWords(const std::string* text1, const std::string* text2,
                                        std::vector<std::string>* words, float* ratio,
                                        const ExclusionList* excluded) {
  // Every removed address of a logged run comes here: the lists keep their room from one pair to
  // the next, one pair per thread, since several finders may run at once.
  thread_local DistinctWords list1;
  thread_local DistinctWords list2;
  TakeWords(list1, *text1, excluded);
  TakeWords(list2, *text2, excluded);
  const bool firstIsShorter = list1.Words().size() < list2.Words().size();
  const DistinctWords& outer = firstIsShorter ? list1 : list2;
  const DistinctWords& inner = firstIsShorter ? list2 : list1;
  // Each list holds a word once, so a word of the outer list matches at most one of the inner.
  words->reserve(words->size() + outer.Words().size());
  int matched = 0;
  const std::size_t counted = outer.Words().size();
  for (std::size_t i = 0; i < counted; ++i) {
    if (!inner.HoldsWordOf(outer, i)) continue;
    words->emplace_back(outer.Words()[i]);
    ++matched;
  }
  *ratio = counted > 0 ? static_cast<float>(matched) / static_cast<int>(counted) : 0;
  return words;
}
