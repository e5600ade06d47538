#pragma once

#include <string>
#include <string_view>
#include <vector>

class AddressDirNodeDynaArray;
class AddressSource;
class BlockSearch;
class ExclusionList;
struct MatchingRules;

// The words two addresses of a block share and their share of the fewer words, as
// MatchingWords gives them for the compared texts: from the search where it keeps the words,
// else from the texts. It only reads the block and the search, so that it can be asked on any
// thread with a source and buffers of that thread's own.
struct PairWords {
  // The fields a table's addresses compare, read for the texts.
  struct Buffers {
    std::string fieldsA, fieldsB;
  };
  // Where the words' views point.
  enum class Views {
    kSearch,  // into the search's words: valid until the block ends
    kThread,  // into lists this thread keeps until its next call
  };

  // Appends to `words` the words addresses a and b share, whose display texts (or compared
  // fields) are `shownA` and `shownB`, and sets `ratio`.
  Views Find(AddressSource& source, long a, long b, std::string_view shownA,
             std::string_view shownB, Buffers& buffers, std::vector<std::string_view>& words,
             float& ratio) const;

  const AddressDirNodeDynaArray& directory;
  const BlockSearch& search;
  const MatchingRules& rules;
  const ExclusionList* excluded;
  bool hasFields, readsUtf8;  // of the source
};
