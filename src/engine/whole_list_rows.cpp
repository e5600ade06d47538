#include "engine/whole_list_rows.h"

// The row's lists are merged as they are read, and entries whose words cannot hold as many
// shared words as the pair needs are passed over. Entries of the row's address and of those
// after it are left unread: the merge ends at the row.
void WholeListIndex::RowReader::StartRow(std::int32_t at) {
  if (rowHashes.empty()) rowHashes.assign(EntryLayout::kHashes / 64, 0);
  if (row >= 0) MarkRowWords(row, false);
  row = at;
  MarkRowWords(row, true);
  neededOfRow = index.neededOf[at];
  merge.Clear();
  // The keys are found first and their lists asked for all at once, so that their loads
  // overlap instead of following one another.
  rowKeys.clear();
  index.ForEachEnteredKey(at, [this](const KeyPlace& place) {
    const PackedLists& lists = index.ListsOf(place);
    lists.Prefetch(place.key);
    rowKeys.push_back({&lists, place});
  });
  for (const RowKey& key : rowKeys) {
    // Of the rest, the row needs only entries with as many words after the key as it needs
    // shared beyond it.
    const KeyPlace& place = key.place;
    key.lists->Parts(place.key, place.own, NeededBeyond(neededOfRow, place.keyWords),
                     RowRuns(place.keyWords, place.next));
  }
  const bool readsEveryone = index.ListedUnderAllWords(at);
  for (const std::uint32_t* word = index.FirstWord(at); word != index.EndOfWords(at); ++word) {
    index.fewNeeded.Parts(*word, false, 0, RowRuns(1, word + 1));
    if (readsEveryone) index.everyone.Parts(*word, false, 0, RowRuns(1, word + 1));
  }
  merge.Start(static_cast<std::uint32_t>(at));
  window.clear();
  nextInWindow = 0;
}

void WholeListIndex::RowReader::MarkRowWords(std::int32_t at, bool set) {
  for (const std::uint32_t* word = index.FirstWord(at); word != index.EndOfWords(at); ++word) {
    const std::uint16_t hash = EntryLayout::WordHash(*word);
    std::uint64_t& bits = rowHashes[hash / 64];
    bits = set ? bits | std::uint64_t{1} << (hash % 64) : 0;
  }
}

// The row's runs under a key of `keyWords` words followed by `next`, each tagged with what the
// row needs and holds beyond the key.
WholeListIndex::RowReader::RunAdder WholeListIndex::RowReader::RowRuns(std::uint32_t keyWords,
                                                                       const std::uint32_t* next) {
  const auto after = static_cast<std::uint32_t>(index.EndOfWords(row) - next);
  return {&merge, {NeededBeyond(neededOfRow, keyWords), after}};
}

std::int32_t WholeListIndex::RowReader::NextCandidate() {
  while (nextInWindow == window.size()) {
    if (!FillWindow()) return -1;
  }
  return static_cast<std::int32_t>(window[nextInWindow++]);
}

bool WholeListIndex::RowReader::FillWindow() {
  nextInWindow = 0;
  auto sharesEnough = [this](const std::uint32_t* at, const RowBeyondKey& beyond) {
    return SharesEnough(at, beyond);
  };
  return merge.NextWindow(sharesEnough, window);
}
