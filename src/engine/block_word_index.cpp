#include "engine/block_word_index.h"

#include "engine/exclusion_list.h"

int BlockWordIndex::Add(const std::string& word, int address) {
  if (IsExcluded(word)) return 0;
  return IndexWord(root, word, address);
}

bool BlockWordIndex::IsExcluded(const std::string& word) const {
  return excluded && excluded->Contains(word);
}

void BlockWordIndex::Free() {
  DelTree(root);
  root = nullptr;
}
