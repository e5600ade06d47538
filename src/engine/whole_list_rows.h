#pragma once

#include <cstdint>
#include <vector>

#include "engine/ascending_merge.h"
#include "engine/whole_list_index.h"

// One reader's walk over the whole-list index for a row: the earlier addresses whose entries
// may reach the threshold with the row's address, in ascending order. A reader only reads the
// index, so that readers of the same index can search rows on several threads at once; each
// keeps the row's words and the merge of its lists.
class WholeListIndex::RowReader {
 public:
  explicit RowReader(const WholeListIndex& index) : index(index) {}

  // Starts the walk for address `row`; NextCandidate then hands each earlier address of the
  // index that may reach the threshold with it once, in ascending order, and -1 at the end. A
  // walk may be given up at any point.
  void StartRow(std::int32_t row);
  std::int32_t NextCandidate();
  // The entries read since the row's start, each a pair looked at.
  std::size_t ReadInRow() const { return merge.Read(); }

 private:
  // What a run's reader holds beyond the key: the shared words it needs beyond the key's and
  // the count of its words after the key.
  struct RowBeyondKey {
    std::uint32_t needed;
    std::uint32_t after;
  };
  // Whether the entry's words after the key may hold as many of the row's words as the pair
  // needs beyond the key's. Under the key of their first shared word (or first two) a pair shares
  // the key's words and, beyond them, no more than either has after the key, so an entry that
  // cannot reach the needed words that way is passed over before its words are read.
  bool SharesEnough(const std::uint32_t* at, const RowBeyondKey& beyond) const {
    const std::uint32_t needed = std::min(beyond.needed, EntryLayout::NeededBeyondKey(at));
    const std::uint32_t after = EntryLayout::WordsAfterKey(at);
    if (std::min(after, beyond.after) < needed) return false;
    if (needed == 0) return true;
    // The walk ends once the words left can no longer make up what is missing, or once enough
    // may be shared: most entries are told after a few of their words.
    std::uint32_t missesLeft = after - needed;
    std::uint32_t shared = 0;
    const unsigned char* hashes = EntryLayout::Hashes(at);
    for (std::uint32_t k = 0; k < after; ++k) {
      const std::uint16_t hash = EntryLayout::HashAt(hashes, k);
      if ((rowHashes[hash / 64] >> (hash % 64)) & 1) {
        if (++shared == needed) return true;
      } else if (missesLeft-- == 0) {
        return false;
      }
    }
    return false;
  }
  // Hands a list's parts to the row's merge, each tagged with what the row holds beyond the key.
  struct RunAdder {
    AscendingMerge<EntryLayout, RowBeyondKey>* merge;
    RowBeyondKey beyond;
    void operator()(const std::uint32_t* first, const std::uint32_t* end) const {
      merge->Add(first, end, beyond);
    }
  };
  RunAdder RowRuns(std::uint32_t keyWords, const std::uint32_t* next);
  void MarkRowWords(std::int32_t at, bool set);
  bool FillWindow();

  const WholeListIndex& index;
  // The address being searched: one bit for each word hash, set for the hashes of its words.
  std::vector<std::uint64_t> rowHashes;
  std::int32_t row = -1;
  std::uint32_t neededOfRow = 0;
  AscendingMerge<EntryLayout, RowBeyondKey> merge;  // the row's lists
  std::vector<std::uint32_t> window;                // the addresses of a window that share enough
  std::size_t nextInWindow = 0;
  struct RowKey {
    const PackedLists* lists;
    KeyPlace place;
  };
  std::vector<RowKey> rowKeys;  // the keys of the address being searched
};
