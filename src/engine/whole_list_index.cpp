#include "engine/whole_list_index.h"

#include <algorithm>

#include "engine/address_source.h"

WholeListIndex::WholeListIndex(const ExclusionList* excluded) : scratch(excluded), wordStarts{0} {}

bool WholeListIndex::Fetch(AddressSource& source, std::int32_t index, int& wordCount) {
  scratch.Free();
  if (!source.FetchWords(index, scratch, wordCount)) return false;
  KeepWordsOf(scratch.Root());
  wordStarts.push_back(static_cast<std::uint32_t>(words.size()));
  return true;
}

// The words of one address's index, each of them once.
void WholeListIndex::KeepWordsOf(const RbTreeNode* root) {
  walk.clear();
  if (root) walk.push_back(root);
  while (!walk.empty()) {
    const RbTreeNode* node = walk.back();
    walk.pop_back();
    const std::uint32_t number = numbers.NumberOf(node->Word());
    if (number >= frequency.size()) frequency.resize(number + 1, 0);
    ++frequency[number];
    words.push_back(number);
    if (node->GetLeft()) walk.push_back(node->GetLeft());
    if (node->GetRight()) walk.push_back(node->GetRight());
  }
}

// A counting sort by the number of addresses that have the word.
void WholeListIndex::RankWords() {
  scratch.Free();
  const std::uint32_t wordCount = numbers.Count();
  const std::uint32_t most =
      frequency.empty() ? 0 : *std::max_element(frequency.begin(), frequency.end());
  std::vector<std::uint32_t> firstOfFrequency(static_cast<std::size_t>(most) + 2, 0);
  for (std::uint32_t word = 0; word < wordCount; ++word) ++firstOfFrequency[frequency[word] + 1];
  for (std::size_t f = 1; f < firstOfFrequency.size(); ++f) {
    firstOfFrequency[f] += firstOfFrequency[f - 1];
  }
  rankOf.assign(wordCount, 0);
  for (std::uint32_t word = 0; word < wordCount; ++word) {
    rankOf[word] = firstOfFrequency[frequency[word]]++;
  }
  frequency = std::vector<std::uint32_t>();
  prefixRoom.assign(wordCount, 0);
  restUsed.assign(wordCount, 0);
  prefixLength.assign(static_cast<std::size_t>(AddressCount()), 0);
}

void WholeListIndex::OrderAddress(std::int32_t index, std::int32_t length) {
  std::uint32_t* first = words.data() + wordStarts[index];
  std::uint32_t* last = words.data() + wordStarts[index + 1];
  for (std::uint32_t* word = first; word != last; ++word) *word = rankOf[*word];
  std::sort(first, last);
  prefixLength[index] = static_cast<std::uint32_t>(length);
  for (std::uint32_t* word = first; word != last; ++word) {
    ++(word - first < length ? prefixRoom : restUsed)[*word];
  }
}

void WholeListIndex::MakeLists() {
  const std::size_t wordCount = prefixRoom.size();
  listStart.assign(wordCount + 1, 0);
  for (std::size_t word = 0; word < wordCount; ++word) {
    listStart[word + 1] = listStart[word] + prefixRoom[word] + restUsed[word];
  }
  postings.assign(listStart[wordCount], 0);
  prefixUsed.assign(wordCount, 0);
  restUsed.assign(wordCount, 0);
  seenFor.assign(static_cast<std::size_t>(AddressCount()), 0);
  rankOf = std::vector<std::uint32_t>();
}

void WholeListIndex::Enter(std::int32_t index) {
  const std::uint32_t start = wordStarts[index];
  const std::uint32_t end = wordStarts[index + 1];
  for (std::uint32_t k = start; k < end; ++k) {
    const std::uint32_t word = words[k];
    if (k - start < prefixLength[index]) {
      postings[listStart[word] + prefixUsed[word]++] = index;
    } else {
      postings[listStart[word] + prefixRoom[word] + restUsed[word]++] = index;
    }
  }
}

// Both word lists are in rank order: one merge, given up once the words left cannot bring the
// count to `needed`.
int WholeListIndex::SharedWords(std::int32_t a, std::int32_t b, int needed) const {
  const std::uint32_t* x = words.data() + wordStarts[a];
  const std::uint32_t* xEnd = words.data() + wordStarts[a + 1];
  const std::uint32_t* y = words.data() + wordStarts[b];
  const std::uint32_t* yEnd = words.data() + wordStarts[b + 1];
  int shared = 0;
  while (x != xEnd && y != yEnd) {
    if (shared + std::min(xEnd - x, yEnd - y) < needed) return shared;
    if (*x < *y) {
      ++x;
    } else if (*y < *x) {
      ++y;
    } else {
      ++shared;
      ++x;
      ++y;
    }
  }
  return shared;
}
