#include "engine/pair_words.h"

#include <algorithm>
#include <cstdint>

#include "engine/address_dir.h"
#include "engine/address_source.h"
#include "engine/block_search.h"
#include "engine/block_word_rules.h"
#include "engine/matching_words.h"
#include "engine/words.h"

namespace {

bool EndsInPunctuation(std::string_view text) { return !text.empty() && IsPunct(text.back()); }

}  // namespace

// The search's words are the words the source gave for each address, which are those of the
// compared text, except that a text whose last byte is punctuation has no word before it as a
// text (DistinctWords), while the source's word before it was ended by it. A table's compared
// fields each end in a line feed; a text list compares what is shown.
PairWords::Views PairWords::Find(AddressSource& source, long a, long b, std::string_view shownA,
                                 std::string_view shownB, Buffers& buffers,
                                 std::vector<std::string_view>& words, float& ratio) const {
  // Under the rules that look at the block's words as a whole only the search knows them.
  const bool asTheSourceGave = hasFields || BlockWordRules::Apply(rules) ||
                               (!EndsInPunctuation(shownA) && !EndsInPunctuation(shownB));
  if (asTheSourceGave && search.SharedWords(a, b, words)) {
    const int fewer = std::min(directory[static_cast<std::size_t>(a)].wordCount,
                               directory[static_cast<std::size_t>(b)].wordCount);
    ratio = SharedRatio(static_cast<int>(words.size()), fewer);
    return Views::kSearch;
  }
  std::string_view comparedA = shownA;
  std::string_view comparedB = shownB;
  if (hasFields) {
    const auto at = [](long i) { return static_cast<std::int32_t>(i); };
    source.FetchText(at(a), DbfFetchMode::DF_SELECTED_FIELDS, buffers.fieldsA);
    source.FetchText(at(b), DbfFetchMode::DF_SELECTED_FIELDS, buffers.fieldsB);
    comparedA = buffers.fieldsA;
    comparedB = buffers.fieldsB;
  }
  MatchingWordViews(comparedA, comparedB, words, ratio, excluded, readsUtf8);
  return Views::kThread;
}
