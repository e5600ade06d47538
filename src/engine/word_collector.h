#pragma once

#include <string_view>

// What an address source enters an address's words into as it reads them: a block's word
// index, or the whole-list search's store of every address's word numbers.
class WordCollector {
 public:
  virtual ~WordCollector() = default;
  // Enters the word for the address. 1 when it counts towards the address's word count (not
  // excluded, and new for this address), else 0.
  virtual int Add(std::string_view word, int address) = 0;
};
