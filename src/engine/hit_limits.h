#pragma once

#include <cstdint>
#include <vector>

class AddressDirNodeDynaArray;

// What the threshold asks of a block's pairs: for every word count m, the fewest shared words
// whose ratio reaches it, so that a search compares counts instead of dividing for every pair.
// More words never lower the limit, so the limit of a pair is that of its smaller word count.
class HitLimits {
 public:
  // For the word counts of the block's `count` addresses and a threshold from 0 to 1.
  void Prepare(const AddressDirNodeDynaArray& directory, long count, double threshold);

  // The shared words a pair needs whose smaller word count is `fewer`.
  int Needed(int fewer) const { return byWordCount[fewer > 0 ? fewer : 0]; }
  // Whether every pair reaches the threshold, words or none.
  bool EveryPairMatches() const { return byWordCount[0] == 0; }

 private:
  std::vector<int> byWordCount;
};

// The fewest shared words of `words` whose ratio reaches the threshold, or words + 1 when none
// does.
int FewestHitsReaching(int words, double threshold);
